// The texture cache and sprites.
#include "pf/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "pf/backend.h"
#include "pf/director.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "platform/core/engine_state.h"
#include "platform/core/file_records.h"
#include "platform/core/load_ahead.h"
#include "platform/core/picture_loader.h"
#include "platform/core/png_codec.h"

namespace pf {

Texture::Texture(std::shared_ptr<backend::TextureHandle> handle, int width, int height, std::string name)
    : handle_(std::move(handle)), width_(width), height_(height), name_(std::move(name)) {}

TextureCache& TextureCache::get() { return detail::engine().textures; }

namespace {
std::size_t pictureBytes(int width, int height) {
    return static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0) * 4;
}

using Hold = std::lock_guard<std::mutex>;
detail::FileRecords& records() { return detail::engine().records; }

// The frame a held picture was last drawn on, or made on if it has not been drawn since.
uint64_t lastSeen(const detail::FileRecord& r) { return std::max(r.texture->lastDrawn(), r.madeOn); }

// The pixels' bytes of the pictures held (the records' lock held).
std::size_t heldBytes(const detail::FileRecords& rs) {
    std::size_t bytes = 0;
    for (const auto& [name, r] : rs.records)
        if (const TexturePtr& tex = r.texture) bytes += pictureBytes(tex->width(), tex->height());
    return bytes;
}

// Why a picture file that was read could not be decoded, for the log.
std::string whyUndecodable(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (png::decode(bytes.data(), bytes.size(), rgba, w, h, error)) return "the drawing backend refused it";
    return error;
}
}  // namespace

bool TextureCache::makeRoom(std::size_t bytes, const std::string& fileName, bool report, uint64_t before) {
    std::vector<TexturePtr> letGo;  // freed once the records are let go
    {
        detail::FileRecords& rs = records();
        Hold hold(rs.lock);
        std::size_t held = heldBytes(rs);
        if (held + bytes <= kBudgetBytes) return true;
        // Pictures only the cache holds, the least recently seen (then asked for) first. Pictures
        // packed into one shared page go together, as recently seen as the page's latest, so that
        // pages are let go whole rather than each kept by the one picture left in it; those of a
        // page that a node shows a picture of go last (letting them go frees no page).
        std::unordered_map<const backend::TextureHandle*, uint64_t> pageSeen;
        std::unordered_set<const backend::TextureHandle*> pageShown;
        for (const auto& [name, r] : rs.records) {
            const backend::TextureHandle* page = r.texture ? r.texture->handle()->page : nullptr;
            if (!page) continue;
            pageSeen[page] = std::max(pageSeen[page], lastSeen(r));
            if (r.texture.use_count() > 1) pageShown.insert(page);
        }
        auto order = [&](const detail::FileRecord& r) {
            const backend::TextureHandle* page = r.texture->handle()->page;
            return std::make_tuple(page && pageShown.count(page), page ? pageSeen[page] : lastSeen(r),
                                   reinterpret_cast<std::uintptr_t>(page), r.lastUsed);
        };
        std::vector<detail::FileRecords::Map::iterator> idle;
        for (auto it = rs.records.begin(); it != rs.records.end(); ++it)
            if (it->second.texture && it->second.texture.use_count() == 1 && lastSeen(it->second) < before)
                idle.push_back(it);
        std::sort(idle.begin(), idle.end(),
                  [&](const auto& a, const auto& b) { return order(a->second) < order(b->second); });
        for (auto it : idle) {
            if (held + bytes <= kBudgetBytes) break;
            held -= pictureBytes(it->second.texture->width(), it->second.texture->height());
            letGo.push_back(std::move(it->second.texture));
            it->second.cached = false;
            rs.forgetIfEmpty(it);  // the other iterators stay valid
        }
        if (held + bytes <= kBudgetBytes) return true;
    }
    if (report && overBudgetLogged_ != generation_) {
        overBudgetLogged_ = generation_;
        log("pictures over budget: %s needs more than %zu MB (%s not loaded)", scene_.c_str(), kBudgetBytes >> 20,
            fileName.c_str());
    }
    return false;
}

TexturePtr TextureCache::keep(const std::string& fileName, std::shared_ptr<backend::TextureHandle> handle) {
    auto tex = std::make_shared<Texture>(handle, handle->width, handle->height, fileName);
    const uint64_t frame = Director::get().getFrameCount();
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    detail::FileRecord& r = rs.of(fileName);
    r.cached = true;
    r.texture = tex;
    r.lastUsed = generation_;
    r.madeOn = frame;
    return tex;
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;  // no picture asked for (a button without a pressed one)
    detail::LoadAhead::get().asked(fileName);
    if (TexturePtr held; found(fileName, held)) return held;  // null: missing
    std::shared_ptr<backend::TextureHandle> handle;
    backend::Drawing* d = backend::current().drawing;
    if (std::shared_ptr<backend::DecodedPicture> ahead = detail::PictureLoader::get().take(fileName)) {
        if (!makeRoom(pictureBytes(ahead->width, ahead->height), fileName, true)) return nullptr;
        if (d) handle = d->upload(*ahead);
        if (handle) ++filesRead_;
    }
    std::vector<uint8_t> bytes;
    std::string why;  // a file read that could not be decoded: why
    if (!handle && readAsset(fileName, bytes)) {
        ++filesRead_;
        // Its size from its header, before anything is decoded.
        int w = 0, h = 0;
        std::string headerError;
        if (png::readHeader(bytes.data(), bytes.size(), w, h, headerError) &&
            !makeRoom(pictureBytes(w, h), fileName, true))
            return nullptr;
        if (d) {
            ++decodes_;
            handle = d->loadImage(bytes.data(), bytes.size());
            if (!handle) why = whyUndecodable(bytes);
        }
    }
    if (!handle) {
        lost(fileName, why);
        return nullptr;
    }
    return keep(fileName, std::move(handle));
}

void TextureCache::lost(const std::string& fileName, const std::string& why) {
    missing(fileName);
    if (!why.empty()) log("picture %s not decoded: %s", fileName.c_str(), why.c_str());
    log("missing picture: %s", fileName.c_str());
    trace("missing picture %s", fileName.c_str());
}

TexturePtr TextureCache::addImageData(const std::string& key, const unsigned char* data, std::size_t size) {
    if (TexturePtr held; found(key, held)) return held;
    backend::Drawing* d = backend::current().drawing;
    if (!d || !data || size == 0) return nullptr;
    int w = 0, h = 0;
    std::string headerError;
    if (png::readHeader(data, size, w, h, headerError) && !makeRoom(pictureBytes(w, h), key, true)) return nullptr;
    ++decodes_;
    auto handle = d->loadImage(data, size);
    if (!handle) {
        missing(key);
        return nullptr;
    }
    return keep(key, std::move(handle));
}

bool TextureCache::found(const std::string& fileName, TexturePtr& texture) {
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    detail::FileRecord* r = rs.find(fileName);
    if (!r || !r->cached) return false;
    if (r->texture) r->lastUsed = generation_;
    texture = r->texture;
    return true;
}

void TextureCache::missing(const std::string& fileName) {
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    detail::FileRecord& r = rs.of(fileName);
    r.cached = true;
    r.texture = nullptr;
}

std::size_t TextureCache::loadedBytes() const {
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    return heldBytes(rs);
}

std::size_t TextureCache::loadedCount() const {
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    std::size_t n = 0;
    for (const auto& [name, r] : rs.records) n += r.texture != nullptr;
    return n;
}

bool TextureCache::isCached(const std::string& fileName) const {
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    const detail::FileRecord* r = rs.find(fileName);
    return r && r->texture;
}
bool TextureCache::isMissing(const std::string& fileName) const {
    detail::FileRecords& rs = records();
    Hold hold(rs.lock);
    const detail::FileRecord* r = rs.find(fileName);
    return r && r->cached && !r->texture;
}

TextureCache::Ahead TextureCache::uploadAhead(const std::string& fileName, std::size_t& bytes) {
    bytes = 0;
    if (isCached(fileName) || isMissing(fileName)) return Ahead::Gone;
    backend::Drawing* d = backend::current().drawing;
    std::shared_ptr<backend::DecodedPicture> ahead = detail::PictureLoader::get().takeOrDecode(fileName, d);
    // Made ahead only while there is room besides what this scene has seen and what was made
    // ahead since it started (what is not is loaded when asked for).
    if (!ahead || !makeRoom(pictureBytes(ahead->width, ahead->height), fileName, false, sceneFrame_))
        return Ahead::Gone;
    std::shared_ptr<backend::TextureHandle> handle = d ? d->upload(*ahead) : nullptr;
    if (!handle) return Ahead::Gone;  // asked for in its turn, it is loaded (or found missing) then
    ++filesRead_;
    bytes = ahead->bytes;
    keep(fileName, std::move(handle));
    return Ahead::Uploaded;
}

// A large picture made ahead in turns: its file, its decoding, then what was decoded (let go a
// turn after its upload).
struct TextureCache::InTurns {
    std::string name;
    std::vector<uint8_t> file;
    std::unique_ptr<backend::DecodeInTurns> decoding;
    std::shared_ptr<backend::DecodedPicture> decoded;
    bool large = false;  // more than one band: made over several calls
    bool uploaded = false;
};

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

bool TextureCache::makeFirstSceneAhead() {
    if (!scene_.empty()) return false;
    if (inTurns_) {
        turnAhead();
        return true;
    }
    const std::vector<std::string>& list = detail::LoadAhead::get().firstScenePictures();
    while (firstAhead_ < list.size()) {
        const std::string& name = list[firstAhead_++];
        if (isCached(name) || isMissing(name)) continue;
        // As the scene asks for it: one missing or broken is named now, once. A picture of one
        // band is made in this call, from the file already read.
        if (!startInTurns(name))
            addImage(name);
        else if (!inTurns_->large)
            while (inTurns_) turnAhead();
        return true;
    }
    return false;
}

bool TextureCache::startInTurns(const std::string& fileName) {
    backend::Drawing* d = backend::current().drawing;
    if (!d || !d->decodesInTurns()) return false;
    auto job = std::make_unique<InTurns>();
    int w = 0, h = 0;
    std::string headerError;
    // A file that cannot be read, or a picture with no room, is left to addImage, which reports it.
    if (!readAsset(fileName, job->file) || !png::readHeader(job->file.data(), job->file.size(), w, h, headerError) ||
        !makeRoom(pictureBytes(w, h), fileName, false))
        return false;
    detail::LoadAhead::get().asked(fileName);
    job->name = fileName;
    job->large = pictureBytes(w, h) / 4 > backend::DecodeInTurns::kTurnPixels;
    job->decoding = d->beginDecode(job->file.data(), job->file.size());
    if (!job->decoding) return false;
    ++filesRead_;
    ++decodes_;
    inTurns_ = std::move(job);
    return true;
}

void TextureCache::lostInTurns() {
    std::string name = inTurns_->name, why = whyUndecodable(inTurns_->file);
    inTurns_.reset();
    lost(name, why);
}

void TextureCache::turnAhead() {
    InTurns& job = *inTurns_;
    if (job.decoding) {
        if (job.decoding->turn()) return;
        job.decoded = job.decoding->take();
        job.decoding.reset();
        if (!job.decoded) lostInTurns();
        return;
    }
    if (job.uploaded) {
        inTurns_.reset();  // the decoded rows go in a turn of their own
        return;
    }
    backend::Drawing* d = backend::current().drawing;
    std::shared_ptr<backend::TextureHandle> handle = d ? d->upload(*job.decoded) : nullptr;
    if (!handle) {
        lostInTurns();
        return;
    }
    keep(job.name, std::move(handle));
    job.uploaded = true;
}

void TextureCache::frameEnded() { detail::LoadAhead::get().uploadSlice(*this); }

void TextureCache::sceneChanged(const std::string& scene) {
    // Everything held stays (it goes only when the budget needs its room), so what may come next
    // and is held already is neither read nor decoded again.
    ++generation_;
    scene_ = scene;
    sceneFrame_ = Director::get().getFrameCount();
    detail::LoadAhead::get().started(scene, *this);
}

void TextureCache::clear() {
    detail::PictureLoader::get().stop();
    detail::LoadAhead::get().reset();
    std::vector<TexturePtr> letGo;  // freed once the records are let go
    {
        detail::FileRecords& rs = records();
        Hold hold(rs.lock);
        for (auto it = rs.records.begin(); it != rs.records.end();) {
            detail::FileRecord& r = it->second;
            if (r.cached) letGo.push_back(std::move(r.texture));
            r.cached = false;
            it = rs.forgetIfEmpty(it);
        }
    }
    overBudgetLogged_ = ~uint64_t{0};
    scene_.clear();
    sceneFrame_ = 0;
    filesRead_ = 0;
    decodes_ = 0;
    firstAhead_ = 0;
    inTurns_.reset();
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
    texture_->drawnOn(Director::get().getFrameCount());
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    Size cs = getContentSize();
    r.quad(texture_->handle(), cs.width, cs.height, nodeToWorld, Color4B(255, 255, 255, a), u0, v0, u1, v1);
}

}  // namespace pf
