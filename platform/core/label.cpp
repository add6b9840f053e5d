// Text labels: one line rendered by the drawing backend with the font file's bytes.
#include "pf/label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "pf/backend.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "platform/core/engine_state.h"

namespace pf {
namespace {
void reportMissingFont(const std::string& name) {
    if (detail::engine().fonts.reported.insert(name).second) log("missing font: %s", name.c_str());
}
std::shared_ptr<std::vector<uint8_t>> fontBytes(const std::string& name) {
    auto& files = detail::engine().fonts.files;
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!readAsset(name, *bytes) || bytes->empty()) bytes.reset();
    files[name] = bytes;
    return bytes;
}
}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float pointSize) {
    auto* l = new Label();
    l->init();
    l->setAnchorPoint({0.5f, 0.5f});
    l->text_ = text;
    l->font_ = fontFile;
    l->size_ = pointSize;
    l->rebuild();
    l->autorelease();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_ && (texture_ || text.empty())) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color4B c) {
    color_ = c;
    rebuild();
}

void Label::rebuild() {
    texture_.reset();
    auto bytes = fontBytes(font_);
    if (!bytes) {
        reportMissingFont(font_);
        setContentSize(Size());
        return;
    }
    backend::Drawing* d = backend::current().drawing;
    if (text_.empty() || !d) {
        setContentSize(Size());
        return;
    }
    // Rasterised at the view's pixels: `rasterScale_` pixels a design unit, the label's size in
    // design units whatever that is.
    int points = std::max(1, static_cast<int>(std::lround(size_ * rasterScale_)));
    auto handle = d->renderText(*bytes, points, text_, color_);
    if (!handle) {
        reportMissingFont(font_);
        setContentSize(Size());
        return;
    }
    texture_ = std::make_shared<Texture>(handle, handle->width, handle->height, font_);
    const float perUnit = static_cast<float>(points) / std::max(1.f, size_);
    setContentSize(Size(static_cast<float>(handle->width) / perUnit, static_cast<float>(handle->height) / perUnit));
}

float Label::rasterScaleFor(float pixelScale) {
    // Never below one pixel a unit (a small window shows the text a little softer instead),
    // at most four. (draw() keeps what it has while the view's scale is within 2 % of it.)
    return std::clamp(pixelScale, 1.f, 4.f);
}

void Label::draw(Renderer& r, const Affine& nodeToWorld, float opacity) {
    // In the view (a frame whose area is set; not a render target) the text follows the pixels.
    if (r.area().size.width > 0) {
        const float want = rasterScaleFor(r.pixelScale());
        if (std::fabs(want - rasterScale_) > 0.02f * rasterScale_) {
            rasterScale_ = want;
            if (!text_.empty()) rebuild();
        }
    }
    if (!texture_) return;
    uint8_t a = static_cast<uint8_t>(std::lround(255.f * opacity));
    if (a == 0) return;
    Size cs = getContentSize();
    r.quad(texture_->handle(), cs.width, cs.height, nodeToWorld, Color4B(255, 255, 255, a));
}

}  // namespace pf
