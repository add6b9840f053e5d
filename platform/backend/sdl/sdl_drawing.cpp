// Drawing on SDL's GL renderer: textured quads through SDL_RenderGeometry, custom blend modes,
// render-target textures and read-back.
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/backend/sdl/sdl_internal.h"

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
    return SDL_BLENDFACTOR_ONE;
}

// A surface in RGBA byte order (straight alpha), or null.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

SdlTexture::~SdlTexture() {
    if (texture && alive && *alive) SDL_DestroyTexture(texture);
}

SdlDrawing::SdlDrawing(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), alive_(std::make_shared<bool>(true)) {
    makeView();
}

SdlDrawing::~SdlDrawing() {
    for (auto& [key, list] : fonts_)
        for (auto& f : list)
            if (f->font) TTF_CloseFont(f->font);
    if (view_) SDL_DestroyTexture(view_);
    // The renderer (destroyed after us) takes the remaining textures with it.
    *alive_ = false;
}

bool SdlDrawing::makeView() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return view_ != nullptr;
    if (view_ && w == viewW_ && h == viewH_) return true;
    SDL_Texture* view = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!view) {
        note(std::string("cannot create the view's picture: ") + SDL_GetError());
        return view_ != nullptr;
    }
    if (view_) SDL_DestroyTexture(view_);
    view_ = view;
    viewW_ = w;
    viewH_ = h;
    if (!target_) SDL_SetRenderTarget(renderer_, view_);
    return true;
}

void SdlDrawing::windowResized() { makeView(); }

std::shared_ptr<SdlTexture> SdlDrawing::wrap(SDL_Texture* texture, int width, int height) {
    auto t = std::make_shared<SdlTexture>();
    t->texture = texture;
    t->alive = alive_;
    t->width = width;
    t->height = height;
    return t;
}

std::shared_ptr<backend::TextureHandle> SdlDrawing::loadImage(const uint8_t* data, std::size_t size) {
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_Surface* s = toRgba(IMG_Load_RW(rw, 1));
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return wrap(tex, w, h);
}

TTF_Font* SdlDrawing::font(const std::vector<uint8_t>& file, int pointSize) {
    if (file.empty() || pointSize <= 0 || file.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    std::size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    auto& list = fonts_[{hash, pointSize}];
    for (auto& f : list)
        if (f->bytes == file) return f->font;
    auto f = std::make_unique<Font>();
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
    if (text.empty()) return wrap(nullptr, 0, TTF_FontHeight(f));  // nothing to draw
    SDL_Surface* s = toRgba(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a}));
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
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
    if (target && (!t || !t->isTarget || !t->texture)) return;
    target_ = t;
    SDL_SetRenderTarget(renderer_, t ? t->texture : view_);
}

void SdlDrawing::clear(Color4B c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlDrawing::blendMode(backend::Blend blend) {
    if (blend == backend::Blend{}) return SDL_BLENDMODE_BLEND;
    auto key = std::make_pair(static_cast<int>(blend.src), static_cast<int>(blend.dst));
    auto it = blendModes_.find(key);
    if (it != blendModes_.end()) return it->second;
    // Colour as asked; alpha accumulates as coverage (a source-alpha factor counts as one), so
    // a target keeps a meaningful alpha channel.
    SDL_BlendFactor src = toSdl(blend.src), dst = toSdl(blend.dst);
    SDL_BlendFactor srcA = blend.src == backend::BlendFactor::SrcAlpha ? SDL_BLENDFACTOR_ONE : src;
    SDL_BlendMode mode = SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, srcA, dst, SDL_BLENDOPERATION_ADD);
    blendModes_[key] = mode;
    return mode;
}

void SdlDrawing::drawQuads(backend::TextureHandle* texture, const backend::Vertex* v, int quadCount,
                           backend::Blend blend) {
    if (!v || quadCount <= 0) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        auto* t = dynamic_cast<SdlTexture*>(texture);
        if (!t || !t->texture) return;  // an empty picture (no text, a lost texture) draws nothing
        if (t == target_) return;       // a target cannot be drawn into itself
        tex = t->texture;
    }
    // The view speaks design units (stretched onto the window, y up); a target speaks its own
    // pixels, unflipped, so its picture is stored upside down.
    float sx = 1.f, sy = 1.f, designH = 0.f;
    bool flip = target_ == nullptr;
    if (flip) {
        Size design = backend::designSize();
        if (design.width <= 0 || design.height <= 0) return;
        sx = static_cast<float>(viewW_) / design.width;
        sy = static_cast<float>(viewH_) / design.height;
        designH = design.height;
    }
    std::size_t n = static_cast<std::size_t>(quadCount) * 4;
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const backend::Vertex& in = v[i];
        SDL_Vertex& out = vertices_[i];
        out.position.x = in.x * sx;
        out.position.y = flip ? (designH - in.y) * sy : in.y;
        out.color = SDL_Color{in.r, in.g, in.b, in.a};
        out.tex_coord.x = in.u;
        out.tex_coord.y = in.v;
    }
    std::size_t ni = static_cast<std::size_t>(quadCount) * 6;
    if (indices_.size() < ni) {
        std::size_t from = indices_.size() / 6;
        indices_.resize(ni);
        for (std::size_t q = from; q < static_cast<std::size_t>(quadCount); ++q) {
            int b = static_cast<int>(q * 4);
            int* idx = &indices_[q * 6];
            idx[0] = b; idx[1] = b + 1; idx[2] = b + 2;
            idx[3] = b; idx[4] = b + 2; idx[5] = b + 3;
        }
    }
    SDL_BlendMode mode = blendMode(blend);
    if (tex)
        SDL_SetTextureBlendMode(tex, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(n), indices_.data(), static_cast<int>(ni));
}

bool SdlDrawing::readPixels(backend::TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    SDL_Texture* tex = view_;
    int w = viewW_, h = viewH_;
    if (target) {
        auto* t = dynamic_cast<SdlTexture*>(target);
        if (!t || !t->isTarget || !t->texture) return false;
        tex = t->texture;
        w = t->width;
        h = t->height;
    }
    if (!tex || w <= 0 || h <= 0) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, tex);
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, before);
    if (!ok) return false;
    if (!target)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // what the window shows is opaque
    width = w;
    height = h;
    return true;
}

void SdlDrawing::present() {
    if (!view_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, view_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_ ? target_->texture : view_);
}

}  // namespace pf::sdl
