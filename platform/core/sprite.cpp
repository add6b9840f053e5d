// The texture cache and sprites.
#include "pf/sprite.h"

#include <cmath>

#include "pf/backend.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "platform/core/load_ahead.h"
#include "platform/core/picture_loader.h"

namespace pf {

Texture::Texture(std::shared_ptr<backend::TextureHandle> handle, int width, int height, std::string name)
    : handle_(std::move(handle)), width_(width), height_(height), name_(std::move(name)) {}

TextureCache& TextureCache::get() {
    static TextureCache c;
    return c;
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;  // no picture asked for (a button without a pressed one)
    detail::LoadAhead::get().asked(fileName);
    auto hit = cache_.find(fileName);
    if (hit != cache_.end()) {
        hit->second.lastUsed = generation_;
        hit->second.ahead = false;
        return hit->second.texture;
    }
    if (missing_.count(fileName)) return nullptr;
    std::shared_ptr<backend::TextureHandle> handle;
    backend::Drawing* d = backend::current().drawing;
    if (std::shared_ptr<backend::DecodedPicture> ahead = detail::PictureLoader::get().take(fileName)) {
        if (d) handle = d->upload(*ahead);
        if (handle) ++filesRead_;
    }
    std::vector<uint8_t> bytes;
    if (!handle && readAsset(fileName, bytes)) {
        ++filesRead_;
        if (d) {
            ++decodes_;
            handle = d->loadImage(bytes.data(), bytes.size());
        }
    }
    if (!handle) {
        missing_[fileName] = true;
        log("missing picture: %s", fileName.c_str());
        trace("missing picture %s", fileName.c_str());
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(handle, handle->width, handle->height, fileName);
    cache_[fileName] = Entry{tex, generation_};
    return tex;
}

TexturePtr TextureCache::addImageData(const std::string& key, const unsigned char* data, std::size_t size) {
    auto hit = cache_.find(key);
    if (hit != cache_.end()) {
        hit->second.lastUsed = generation_;
        return hit->second.texture;
    }
    if (missing_.count(key)) return nullptr;
    backend::Drawing* d = backend::current().drawing;
    if (!d || !data || size == 0) return nullptr;
    ++decodes_;
    auto handle = d->loadImage(data, size);
    if (!handle) {
        missing_[key] = true;
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(handle, handle->width, handle->height, key);
    cache_[key] = Entry{tex, generation_};
    return tex;
}

std::size_t TextureCache::loadedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, entry] : cache_)
        if (const TexturePtr& tex = entry.texture)
            bytes += static_cast<std::size_t>(tex->width()) * static_cast<std::size_t>(tex->height()) * 4;
    return bytes;
}

bool TextureCache::isCached(const std::string& fileName) const { return cache_.count(fileName) != 0; }
bool TextureCache::isMissing(const std::string& fileName) const { return missing_.count(fileName) != 0; }

TextureCache::Ahead TextureCache::uploadAhead(const std::string& fileName, std::size_t& bytes) {
    bytes = 0;
    if (cache_.count(fileName) || missing_.count(fileName)) return Ahead::Gone;
    backend::Drawing* d = backend::current().drawing;
    std::shared_ptr<backend::DecodedPicture> ahead = detail::PictureLoader::get().takeOrDecode(fileName, d);
    std::shared_ptr<backend::TextureHandle> handle = ahead && d ? d->upload(*ahead) : nullptr;
    if (!handle) return Ahead::Gone;  // asked for in its turn, it is loaded (or found missing) then
    ++filesRead_;
    bytes = ahead->bytes;
    cache_[fileName] =
        Entry{std::make_shared<Texture>(handle, handle->width, handle->height, fileName), generation_, true};
    return Ahead::Uploaded;
}

void TextureCache::frameEnded() { detail::LoadAhead::get().uploadSlice(*this); }

void TextureCache::sceneChanged(const std::string& scene) {
    // What no scene asked for during two changes goes (nodes still showing it keep it), and so
    // does what was made ahead and not asked for while this scene was built: it was for another
    // that did not come. This goes first, so that what may come next is loaded ahead even if it
    // was among it.
    ++generation_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.ahead || it->second.lastUsed + 2 <= generation_)
            it = cache_.erase(it);
        else
            ++it;
    }
    detail::LoadAhead::get().started(scene, *this);
}

void TextureCache::clear() {
    detail::PictureLoader::get().stop();
    detail::LoadAhead::get().reset();
    cache_.clear();
    missing_.clear();
    filesRead_ = 0;
    decodes_ = 0;
}

// ---- Sprite ---------------------------------------------------------------------------------
Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::init() { return true; }

Sprite* Sprite::create(const std::string& pictureFile) {
    Sprite* s = new Sprite();
    s->init();
    s->setPicture(pictureFile);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(TexturePtr texture) {
    Sprite* s = new Sprite();
    s->init();
    s->setTexture(std::move(texture));
    s->autorelease();
    return s;
}

std::string Sprite::pictureName() const { return picture_; }

void Sprite::setPicture(const std::string& pictureFile) {
    picture_ = pictureFile;
    texture_ = TextureCache::get().addImage(pictureFile);
    setContentSize(texture_ ? Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()))
                            : Size());
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    picture_ = texture_ ? texture_->name() : std::string();
    setContentSize(texture_ ? Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()))
                            : Size());
}

void Sprite::draw(Renderer& r, const Affine& nodeToWorld, float opacity) {
    if (!texture_) return;
    uint8_t a = static_cast<uint8_t>(std::lround(255.f * opacity));
    if (a == 0) return;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    Size cs = getContentSize();
    r.quad(texture_->handle(), cs.width, cs.height, nodeToWorld, Color4B(255, 255, 255, a), u0, v0, u1, v1);
}

}  // namespace pf
