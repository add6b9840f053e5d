// Drawing on SDL's GL renderer: textured quads through SDL_RenderGeometry, custom blend modes,
// render-target textures and read-back.
#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/backend/sdl/sdl_internal.h"
#include "platform/core/png_codec.h"

namespace pf::sdl {

namespace {
SDL_BlendFactor toSdl(backend::BlendFactor f) {
    using F = backend::BlendFactor;
    switch (f) {
        case F::Zero: return SDL_BLENDFACTOR_ZERO;
        case F::One: return SDL_BLENDFACTOR_ONE;
        case F::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case F::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case F::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case F::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case F::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case F::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case F::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case F::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    // Not reached for the ten factors above; a value outside them blends at full strength.
    return SDL_BLENDFACTOR_ONE;
}

// A surface in RGBA byte order (straight alpha), or null.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // The input is freed even when the conversion failed, so a caller gives its surface away and
    // owns only what comes back.
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

// A handle without a texture (empty text) has nothing to release. When deferred, ownership of the
// raw texture passes to the graveyard, and releaseDeferred() destroys it later.
SdlTexture::~SdlTexture() {
    if (!texture || !life || !life->alive) return;
    if (life->deferred)
        life->graveyard.push_back(texture);
    else
        SDL_DestroyTexture(texture);
}

SdlDrawing::SdlDrawing(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), life_(std::make_shared<TextureLife>()) {
#ifdef __GLIBC__
    // Decoded pictures are made on worker threads and freed on this one; with a fixed threshold
    // their buffers are always mapped on their own and go back to the system when freed, instead
    // of staying in the workers' heaps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Read once: showing or hiding the window later does not change whether every frame is kept.
    keepEvery_ = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    updateViewSize();
}

SdlDrawing::~SdlDrawing() {
    for (auto& [key, list] : fonts_)
        for (auto& f : list)
            if (f->font) TTF_CloseFont(f->font);
    // The queued textures are destroyed here, while the renderer still exists. Handles that
    // outlive this object share life_ and see the cleared flag when they are released.
    life_->deferred = false;
    releaseDeferred();
    // The renderer (destroyed after us) takes the remaining textures with it.
    life_->alive = false;
}

void SdlDrawing::updateViewSize() {
    int w = 0, h = 0;
    // On failure or an empty size the last good view size stays, so the view keeps a usable size
    // through such moments.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    viewW_ = w;
    viewH_ = h;
}

void SdlDrawing::windowResized() {
    // With a target bound, SDL reports the target's size as the output size. The resize is left
    // for setTarget(null), which measures again.
    if (!target_) updateViewSize();
}

void SdlDrawing::setProbe(FrameProbe* probe) {
    probe_ = probe;
    life_->deferred = probe != nullptr;
    if (!probe) releaseDeferred();
}

void SdlDrawing::releaseDeferred() {
    // Each queued pointer dies here, so a probe must be through with the draws it recorded.
    // Deferral itself stays as it was, and with a probe set later releases queue up again.
    std::vector<SDL_Texture*> dead;
    dead.swap(life_->graveyard);
    for (SDL_Texture* t : dead) SDL_DestroyTexture(t);
}

void SdlDrawing::finish() {
    using GlFinish = void (*)(void);
    static auto glFinish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    // SDL batches its draws. They must be handed to the GL first, or glFinish would wait for work
    // that does not yet include them.
    SDL_RenderFlush(renderer_);
    if (glFinish) glFinish();
}

// Takes ownership of the texture, which may be null, and ties it to this renderer's life through
// life_, without which the handle's destructor destroys nothing.
std::shared_ptr<SdlTexture> SdlDrawing::wrap(SDL_Texture* texture, int width, int height) {
    auto t = std::make_shared<SdlTexture>();
    t->texture = texture;
    t->life = life_;
    t->width = width;
    t->height = height;
    return t;
}

std::shared_ptr<backend::TextureHandle> SdlDrawing::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::shared_ptr<SdlTexture> t = wrap(tex, width, height);
    // With null pixels the content stays undefined until updateTexture() fills it. If the upload
    // fails, dropping the handle also destroys the texture.
    if (rgba && !updateTexture(*t, 0, 0, width, height, rgba)) return nullptr;
    return t;
}

bool SdlDrawing::updateTexture(backend::TextureHandle& texture, int x, int y, int width, int height,
                               const uint8_t* rgba) {
    auto* t = dynamic_cast<SdlTexture*>(&texture);
    if (!t || !t->texture || t->isTarget || !rgba) return false;
    SDL_Rect at{x, y, width, height};
    // The rows in rgba are tightly packed, four bytes a pixel, whatever the width of the whole
    // texture.
    if (SDL_UpdateTexture(t->texture, &at, rgba, width * 4) != 0) return false;
    // Warms at the centre of the changed area, as a fraction of the whole texture: a 64x32 patch
    // at (128, 0) of a 512x256 page gives u = 160/512 = 0.3125 and v = 16/256 = 0.0625.
    warm(t->texture, (static_cast<float>(x) + static_cast<float>(width) / 2) / static_cast<float>(t->width),
         (static_cast<float>(y) + static_cast<float>(height) / 2) / static_cast<float>(t->height));
    return true;
}

// The GL does part of the work of a new texture (or of new pixels in a page) at its first draw;
// one pixel of it drawn fully transparent now, into the view that the next frame clears, moves
// that work off the frame that first shows it.
void SdlDrawing::warm(SDL_Texture* texture, float u, float v) {
    // Skipped while a target is bound, as the pixel would go there, and once the view holds part
    // of a frame. Warming does not set drawnSincePresent_, so many uploads in a row can each be
    // warmed before the first real draw.
    if (!texture || target_ || drawnSincePresent_) return;
    SDL_Vertex q[3] = {{{0.f, 0.f}, {255, 255, 255, 0}, {u, v}},
                       {{1.f, 0.f}, {255, 255, 255, 0}, {u, v}},
                       {{0.f, 1.f}, {255, 255, 255, 0}, {u, v}}};
    // Blending makes zero alpha leave the view untouched; replacing would write the pixel. The
    // mode left on the texture does not matter, since submit() sets it again for each draw.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, q, 3, nullptr, 0);
}

TTF_Font* SdlDrawing::font(const std::vector<uint8_t>& file, int pointSize) {
    // SDL takes the length as an int, hence the upper limit.
    if (file.empty() || pointSize <= 0 || file.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    std::size_t hash =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    // The hash and size only pick a list; the full byte comparison below decides, so two files
    // with the same hash still get their own fonts.
    auto& list = fonts_[{hash, pointSize}];
    for (auto& f : list)
        if (f->bytes == file) return f->font;
    auto f = std::make_unique<Font>();
    // The copy is made before the font is opened because the stream reads from it, not from the
    // caller's buffer. These bytes must stay unchanged until TTF_CloseFont.
    f->bytes = file;
    SDL_RWops* rw = SDL_RWFromConstMem(f->bytes.data(), static_cast<int>(f->bytes.size()));
    f->font = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    TTF_Font* out = f->font;
    list.push_back(std::move(f));  // a broken font is remembered as null
    return out;
}

std::shared_ptr<backend::TextureHandle> SdlDrawing::renderText(const std::vector<uint8_t>& fontFile, int pointSize,
                                                               const std::string& text, Color4B color) {
    TTF_Font* f = font(fontFile, pointSize);
    if (!f) return nullptr;
    // Width 0 but the font's real height, so an empty line still measures as a line; drawQuads()
    // skips the null texture.
    if (text.empty()) return wrap(nullptr, 0, TTF_FontHeight(f));  // nothing to draw
    SDL_Surface* s = toRgba(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a}));
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    // The size is read before the surface is freed, and the surface is freed before the texture is
    // checked, so a failure leaves nothing behind.
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return wrap(tex, w, h);
}

std::shared_ptr<backend::TextureHandle> SdlDrawing::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto t = wrap(tex, width, height);
    t->isTarget = true;
    // A new target has undefined content, so it is cleared to transparent. The earlier target is
    // put back, which lets a target be created in the middle of drawing into another.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, tex);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, before);
    return t;
}

void SdlDrawing::setTarget(backend::TextureHandle* target) {
    auto* t = dynamic_cast<SdlTexture*>(target);
    // Null passes and returns to the view. A handle that is not a usable target is ignored, and
    // the current target stays bound.
    if (target && (!t || !t->isTarget || !t->texture)) return;
    // A plain pointer, not a share in ownership: the caller keeps the target alive until another
    // one, or null, is set.
    target_ = t;
    SDL_SetRenderTarget(renderer_, t ? t->texture : nullptr);
    if (!t) updateViewSize();
}

void SdlDrawing::clear(Color4B c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (!target_) {
        drawnSincePresent_ = true;
        if (probe_) probe_->cleared(SDL_Color{c.r, c.g, c.b, c.a});
    }
}

void SdlDrawing::setClip(bool on, const Rect& rect) {
    if (target_) return;  // the view's alone
    if (!on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    ViewFit fit = backend::viewFit(viewW_, viewH_);
    // Window y runs down, so the rectangle's top left (min x, max y) gives the clip's origin.
    Vec2 a = fit.toWindow({rect.getMinX(), rect.getMaxY()}), b = fit.toWindow({rect.getMaxX(), rect.getMinY()});
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    // Each edge is rounded by itself and the size is their difference, so neighbouring clips meet
    // without a gap: edges at 10.4 and 20.6 become 10 and 21, width 11, where rounding the width
    // 10.2 would give 10.
    SDL_Rect clip{x0, y0, std::max(0, static_cast<int>(std::lround(b.x)) - x0),
                  std::max(0, static_cast<int>(std::lround(b.y)) - y0)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

SDL_BlendMode SdlDrawing::blendMode(backend::Blend blend) {
    // The default blend and plain replacement have ready-made SDL modes; other pairs are composed
    // once and then found in blendModes_.
    if (blend == backend::Blend{}) return SDL_BLENDMODE_BLEND;
    if (blend == backend::kReplace) return SDL_BLENDMODE_NONE;
    auto key = std::make_pair(static_cast<int>(blend.src), static_cast<int>(blend.dst));
    auto it = blendModes_.find(key);
    if (it != blendModes_.end()) return it->second;
    // Colour as asked; alpha accumulates as coverage (a source-alpha factor counts as one), so
    // a target keeps a meaningful alpha channel.
    SDL_BlendFactor src = toSdl(blend.src), dst = toSdl(blend.dst);
    // For example, with SrcAlpha and One, a source alpha of 0.5 over a stored 0.25 gives 0.5 +
    // 0.25 = 0.75; keeping the source-alpha factor would give 0.25 + 0.25 = 0.5.
    SDL_BlendFactor srcA = blend.src == backend::BlendFactor::SrcAlpha ? SDL_BLENDFACTOR_ONE : src;
    SDL_BlendMode mode =
        SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, srcA, dst, SDL_BLENDOPERATION_ADD);
    blendModes_[key] = mode;
    return mode;
}

void SdlDrawing::drawQuads(backend::TextureHandle* texture, const backend::Vertex* v, int quadCount,
                           backend::Blend blend) {
    if (!v || quadCount <= 0) return;
    SDL_Texture* tex = nullptr;
    if (texture && texture->mapped()) {  // a packed or trimmed picture drawn by itself
        drawFitted(*texture, v, quadCount, blend);
        return;
    }
    if (texture) {
        auto* t = dynamic_cast<SdlTexture*>(texture);
        if (!t || !t->texture) return;  // an empty picture (no text, a lost texture) draws nothing
        if (t == target_) return;       // a target cannot be drawn into itself
        tex = t->texture;
    }
    // tex is null here only when the caller passed no texture: the quads then show their vertex
    // colours alone.
    submit(tex, v, quadCount, blend);
}

void SdlDrawing::submit(SDL_Texture* tex, const backend::Vertex* v, int quadCount, backend::Blend blend) {
    // The view speaks design units (placed in the window by the view's fit, y up); a target
    // speaks its own pixels, unflipped, so its picture is stored upside down.
    float scale = 1.f, x0 = 0.f, y0 = 0.f;
    bool flip = target_ == nullptr;
    if (flip) {
        ViewFit fit = backend::viewFit(viewW_, viewH_);
        if (fit.scale <= 0) return;
        scale = fit.scale;
        // x0 and y0 are where design point (0, 0) lands in the window. With scale 2, left 10 and a
        // shown area starting at x = -50, x0 is 110, and a vertex at -50 lands on 110 - 100 = 10.
        // With top 0 and a shown top of 300, y0 is 600, so y = 300 lands on row 0.
        x0 = static_cast<float>(fit.left) - fit.shown.getMinX() * scale;
        y0 = static_cast<float>(fit.top) + fit.shown.getMaxY() * scale;
    }
    std::size_t n = static_cast<std::size_t>(quadCount) * 4;
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const backend::Vertex& in = v[i];
        SDL_Vertex& out = vertices_[i];
        out.position.x = flip ? x0 + in.x * scale : in.x;
        out.position.y = flip ? y0 - in.y * scale : in.y;
        out.color = SDL_Color{in.r, in.g, in.b, in.a};
        out.tex_coord.x = in.u;
        out.tex_coord.y = in.v;
    }
    std::size_t ni = static_cast<std::size_t>(quadCount) * 6;
    // The indices depend only on a quad's number, so the list just grows and old entries stay
    // valid. Going from 10 quads to 25 adds numbers 10 to 24; quad 10 gets 40, 41, 42, 40, 42, 43.
    // The two triangles share the diagonal from corner 0 to corner 2, so the four vertices must go
    // round the quad in order.
    if (indices_.size() < ni) {
        std::size_t from = indices_.size() / 6;
        indices_.resize(ni);
        for (std::size_t q = from; q < static_cast<std::size_t>(quadCount); ++q) {
            int b = static_cast<int>(q * 4);
            int* idx = &indices_[q * 6];
            idx[0] = b;
            idx[1] = b + 1;
            idx[2] = b + 2;
            idx[3] = b;
            idx[4] = b + 2;
            idx[5] = b + 3;
        }
    }
    SDL_BlendMode mode = blendMode(blend);
    // SDL takes the mode from the texture for textured geometry and from the renderer otherwise.
    // It is set for each draw because earlier calls leave their own mode behind.
    if (tex)
        SDL_SetTextureBlendMode(tex, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    // The count is ni, not the list's size, which may still be that of a larger earlier draw.
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(n), indices_.data(), static_cast<int>(ni));
    if (!target_) {
        drawnSincePresent_ = true;
        // The probe sees the arrays that the next submit() overwrites, so it must copy what it
        // wants to keep.
        if (probe_)
            probe_->drawn(tex, mode, vertices_.data(), static_cast<int>(n), indices_.data(), static_cast<int>(ni));
    }
}

bool SdlDrawing::readPixels(backend::TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    if (target) {
        auto* t = dynamic_cast<SdlTexture*>(target);
        if (!t || !t->isTarget || !t->texture || t->width <= 0 || t->height <= 0) return false;
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, t->texture);
        // The cast comes first so that the product is computed in size_t rather than int. Rows
        // come back as stored, the first being the target's y = 0.
        rgba.assign(static_cast<std::size_t>(t->width) * t->height * 4, 0);
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), t->width * 4) == 0;
        SDL_SetRenderTarget(renderer_, before);
        if (!ok) return false;
        width = t->width;
        height = t->height;
        return true;
    }
    // The view: the frame being drawn, read from the back buffer, or the last one shown if it
    // was kept.
    if (!drawnSincePresent_) {
        // Empty until present() has kept a frame. A copy then stays until a later kept frame
        // replaces it or reading one fails.
        if (presented_.empty()) return false;
        rgba = presented_;
        width = presentedW_;
        height = presentedH_;
        return true;
    }
    int w = viewW_, h = viewH_;
    if (w <= 0 || h <= 0) return false;
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    if (target_) SDL_SetRenderTarget(renderer_, target_->texture);
    if (!ok) return false;
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // what the window shows is opaque
    width = w;
    height = h;
    return true;
}

void SdlDrawing::present() {
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    // Read before SDL_RenderPresent, after which the back buffer's content is no longer defined.
    // drawnSincePresent_ must be true here: it sends readPixels() to the back buffer instead of to
    // presented_, which is also its output.
    if ((keepEvery_ || keepNext_) && drawnSincePresent_) {
        // A failed read may already have overwritten the old copy, so it is dropped rather than
        // served as a picture.
        if (!readPixels(nullptr, presented_, presentedW_, presentedH_)) presented_.clear();
    }
    // The request covers this one call, even if nothing was drawn and so nothing kept.
    keepNext_ = false;
    SDL_RenderPresent(renderer_);
    // From here until the next draw or clear of the view, warm() may use the view and
    // readPixels(null) answers from the kept copy.
    drawnSincePresent_ = false;
    if (target_) SDL_SetRenderTarget(renderer_, target_->texture);
}

}  // namespace pf::sdl
