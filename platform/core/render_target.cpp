// Off-screen rendering. saveToFile only asks: the photo writer (platform/core/photo_writer.h)
// reads the target's own texture back at the end of the frame (a target keeps its alpha, unlike
// the window) and writes it.
#include "pf/render_target.h"

#include <cmath>
#include <vector>

#include "pf/backend.h"
#include "pf/director.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "platform/core/engine_state.h"
#include "platform/core/photo_writer.h"
#include "platform/core/png_codec.h"

namespace pf {
namespace {

// Each side is checked against this on its own: 8192x8192 is accepted, 8193x1 is refused.
constexpr int kMaxTargetSide = 8192;

// Targets begun and not yet ended, innermost last. It runs in step with boundsStack, whose entry
// at the same index holds the renderer bounds that were in force before that target began, so the
// two must be pushed and popped together.
std::vector<backend::TextureHandle*>& targetStack() { return detail::engine().targets.targets; }
std::vector<Rect>& boundsStack() { return detail::engine().targets.bounds; }

// The photo's file name is a plain name inside the writable directory.
bool safeSaveName(const std::string& name) { return isSafeAssetPath(name) && name.back() != '/'; }

}  // namespace

RenderTarget* RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTargetSide || height > kMaxTargetSide) {
        log("render target %dx%d: bad size", width, height);
        return nullptr;
    }
    backend::Drawing* d = backend::current().drawing;
    std::shared_ptr<backend::TextureHandle> handle = d ? d->createTarget(width, height) : nullptr;
    if (!handle) {
        log("render target %dx%d: cannot be made", width, height);
        return nullptr;
    }
    auto* rt = new RenderTarget();
    rt->init();
    rt->width_ = width;
    rt->height_ = height;
    rt->texture_ = std::make_shared<Texture>(std::move(handle), width, height, std::string());
    rt->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    rt->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The caller gets an object it does not own and must retain it, or hand it to something that
    // does, to keep it past the next drain of the pool.
    rt->autorelease();
    return rt;
}

// Calls nest: a target may be begun while another is open, and each needs its own end(), innermost
// first.
void RenderTarget::begin() {
    backend::Drawing* d = backend::current().drawing;
    if (!d || !texture_) return;
    Renderer* r = Director::get().getRenderer();
    // Quads batched so far belong to the previous target; left in the batch, they would be drawn
    // into this texture after the switch.
    if (r) r->flush();
    targetStack().push_back(texture_->handle());
    boundsStack().push_back(r ? r->bounds() : Rect());
    // The renderer skips quads outside its bounds, so these must become the target's own
    // rectangle, or content outside the outer view would go missing from the picture.
    if (r) r->setBounds(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
    d->setTarget(texture_->handle());
    // Every begin() starts from transparent black, so nothing from an earlier pass is kept.
    d->clear(Color4B(0, 0, 0, 0));
}

void RenderTarget::end() {
    backend::Drawing* d = backend::current().drawing;
    auto& stack = targetStack();
    // Only the innermost open target can be ended. After A.begin() and B.begin(), A.end() changes
    // nothing until B.end() has run.
    if (!d || !texture_ || stack.empty() || stack.back() != texture_->handle()) return;
    Renderer* r = Director::get().getRenderer();
    // The last batched quads must be drawn while this texture is still the backend's target.
    if (r) r->flush();
    stack.pop_back();
    Rect before = boundsStack().empty() ? Rect() : boundsStack().back();
    if (!boundsStack().empty()) boundsStack().pop_back();
    if (r) r->setBounds(before);
    // The enclosing target is bound again without a clear, so what it already held stays; with
    // none open, null selects the window.
    d->setTarget(stack.empty() ? nullptr : stack.back());
}

void RenderTarget::draw(Renderer& r, const Affine& nodeToWorld, float opacity) {
    if (!texture_) return;
    // Never into itself.
    for (backend::TextureHandle* t : targetStack())
        if (t == texture_->handle()) return;
    // Rounding decides what is too faint to draw: opacity 0.001 gives 0.255, hence 0, and is
    // skipped, while 0.5 gives 128. Values above 1 are capped at 255 below.
    long a = std::lround(255.f * opacity);
    if (a <= 0) return;
    // Stored upside down: show it upright.
    r.quad(texture_->handle(), static_cast<float>(width_), static_cast<float>(height_), nodeToWorld,
           Color4B(255, 255, 255, static_cast<uint8_t>(a > 255 ? 255 : a)), 0, 1, 1, 0);
}

bool RenderTarget::saveToFile(const std::string& fileName) {
    if (!texture_) return false;
    if (!safeSaveName(fileName)) {
        detail::PhotoWriter::get().refuse(fileName, "not a plain file name");
        return false;
    }
    const std::string& dir = writableDir();
    // A separator is added only where needed: "photos" and "photos/" both give "photos/a.png", and
    // an empty directory leaves the bare name.
    std::string path = dir.empty() ? fileName : (dir.back() == '/' ? dir + fileName : dir + "/" + fileName);
    detail::PhotoWriter::get().ask(texture_, fileName, path);
    return true;
}

// Unlike saveToFile, this reads, encodes and writes before returning, so the result is the final
// outcome.
bool saveScreenshot(const std::string& path, std::string& error) {
    backend::Drawing* d = backend::current().drawing;
    backend::Files* files = backend::current().files;
    if (!d || !files) {
        error = "no drawing or no file system";
        return false;
    }
    std::vector<uint8_t> rgba, file;
    int w = 0, h = 0;
    // The buffer must hold four bytes a pixel, 24 for a 2x3 picture, or the encoder would read
    // past its end. Widening before multiplying keeps the product out of int range trouble.
    if (!d->readPixels(nullptr, rgba, w, h) || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        error = "cannot read the picture back";
        return false;
    }
    // The write is reached only after a successful encode, so a failed encode does not touch the
    // file at that path.
    return png::encode(rgba.data(), w, h, false, file, error) && files->write(path, file, error);
}

// Runtime::shutdown calls this first, while the textures and the backend needed for reading back
// still exist.
void flushPendingSaves() { detail::PhotoWriter::get().flush(); }

PhotoOutcome photoOutcome(const std::string& fileName) { return detail::PhotoWriter::get().outcome(fileName); }

const std::vector<std::string>& photoFailures() { return detail::PhotoWriter::get().failures(); }

}  // namespace pf
