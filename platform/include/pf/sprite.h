// Pictures: the texture cache and sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "pf/node.h"

namespace pf {

namespace backend {
struct TextureHandle;
}

// A picture on the drawing backend. Shared by every sprite that shows it.
class Texture {
public:
    Texture(std::shared_ptr<backend::TextureHandle> handle, int width, int height, std::string name);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    backend::TextureHandle* handle() const { return handle_.get(); }
    // The frame it was last drawn on (the cache lets go of the least recently drawn first).
    void drawnOn(uint64_t frame) { lastDrawn_ = frame; }
    uint64_t lastDrawn() const { return lastDrawn_; }

private:
    std::shared_ptr<backend::TextureHandle> handle_;
    int width_;
    int height_;
    std::string name_;
    uint64_t lastDrawn_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// Loads each picture once by file name from the assets folder (PNG with alpha). A missing or
// unreadable file gives null and is logged once as "missing picture: NAME" (and traced as
// "missing picture NAME"), after "picture NAME not decoded: REASON" for a file read that could
// not be decoded; later requests for it give null again without a new line. A picture stays
// held across scene changes, one made ahead for a scene that did not come too (that scene may
// come later), until the budget needs its room: a scene that comes again finds its pictures
// without reading or decoding them again.
//
// Memory: the pictures held are kept within kBudgetBytes (4 bytes a pixel of each picture's
// size). A picture that would go past it first makes room by letting go of pictures no node
// shows, the least recently drawn (or made, for one not drawn since) first, the pictures packed
// into one shared page together (as recent as the page's latest, and last those of a page that a
// node still shows a picture of), so that pages go whole; if that is not enough
// (the scene itself shows more than the budget holds) it is not loaded (null, tried again when
// asked again) and the scene is logged once, "pictures over budget: SCENE needs more than N MB
// (NAME not loaded)". A picture made ahead makes room only from pictures neither drawn nor made
// since the current scene started, so what is made ahead never pushes out what this scene shows
// or what was made ahead beside it (what does not fit is loaded when asked for). Its size is
// read from the file's header before it is decoded, so nothing over the budget is ever decoded.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    static TextureCache& get();
    TexturePtr addImage(const std::string& fileName);
    // Decodes a picture from memory (an embedded particle texture); null when undecodable. A key
    // that failed is remembered like a missing file and not decoded again.
    TexturePtr addImageData(const std::string& key, const unsigned char* data, std::size_t size);
    bool isCached(const std::string& fileName) const;
    // Number of files actually read from disk since start (for tests of load-once).
    int filesRead() const { return filesRead_; }
    // A name (or key) that could not be read or decoded: asking again gives null at once.
    bool isMissing(const std::string& fileName) const;
    // The director started a scene (its trace name): the pictures of the scenes that may come
    // next that are not held are loaded ahead (see platform/core/load_ahead.h) with drawing
    // backends that can decode ahead.
    void sceneChanged(const std::string& scene);
    // The director's end of frame: a slice of what was loaded ahead becomes textures.
    void frameEnded();
    // A picture loaded ahead becomes a texture in the cache now (decoded here if the workers have
    // not got to it, so the textures are made in the same order however fast they are); Gone
    // when it cannot be (it is then loaded, or reported missing, when asked for).
    enum class Ahead { Uploaded, Gone };
    Ahead uploadAhead(const std::string& fileName, std::size_t& bytes);
    // Before the first scene is built: the next of the pictures the recorded first scene asks for
    // (the load-ahead's file) is loaded now, as if the scene asked for it (one missing or broken
    // is named now, once), so that a host which must not be kept busy long at a time (a browser
    // page) can spread the launch over several turns. With a drawing backend that decodesInTurns,
    // a picture of more than DecodeInTurns::kTurnPixels pixels takes several calls: reading its
    // file, its decoding a band of rows a call, then its upload, then letting go of its rows.
    // False once none is left, or once a scene has started.
    bool makeFirstSceneAhead();
    // Pictures held (tests, benchmarks).
    std::size_t size() const { return loadedCount(); }
    // Pictures handed to the decoder since start (for tests of load-once).
    int decodes() const { return decodes_; }
    // Pictures held, and their pixels' bytes (4 a pixel).
    std::size_t loadedCount() const;
    std::size_t loadedBytes() const;
    void clear();

    static constexpr std::size_t kBudgetBytes = 96u << 20;

private:
    // What the cache holds of each file name (a picture, or that it is missing) is in that name's
    // record of the engine's (platform/core/file_records.h), beside what the rest of the engine
    // remembers of it.
    //
    // Room for a picture of `bytes` within the budget, letting go of pictures no node shows that
    // were last seen before frame `before`; false (logged once a scene, when `report`) when there
    // is none.
    bool makeRoom(std::size_t bytes, const std::string& fileName, bool report, uint64_t before = ~uint64_t{0});
    TexturePtr keep(const std::string& fileName, std::shared_ptr<backend::TextureHandle> handle);
    // True when the cache knows `fileName`: `texture` its picture (null: missing), asked for now.
    bool found(const std::string& fileName, TexturePtr& texture);
    // Remembers `fileName` as missing.
    void missing(const std::string& fileName);
    uint64_t generation_ = 0;
    uint64_t sceneFrame_ = 0;                   // the frame the current scene started on
    uint64_t overBudgetLogged_ = ~uint64_t{0};  // the scene change count it was last logged at
    std::string scene_;
    int filesRead_ = 0;
    int decodes_ = 0;
    std::size_t firstAhead_ = 0;  // how far makeFirstSceneAhead has gone through its list
    // The picture makeFirstSceneAhead is making in turns, if any.
    struct InTurns;
    std::unique_ptr<InTurns> inTurns_;
    bool startInTurns(const std::string& fileName);
    void turnAhead();
    void lostInTurns();
    // A picture that could not be made: remembered as missing and reported, with why it was not
    // decoded when it was read.
    void lost(const std::string& fileName, const std::string& why);
};

// A node that shows a picture. Its content size is the picture's size; a sprite whose picture is
// missing is an empty node of size 0 (nothing drawn, no substitute art).
class Sprite : public Node {
public:
    static Sprite* create(const std::string& pictureFile);
    static Sprite* createWithTexture(TexturePtr texture);
    Sprite();
    bool init() override;
    const char* typeName() const override { return "Sprite"; }
    std::string pictureName() const override;

    // Changes the picture through the texture cache. Position, anchor, scale, rotation, z-order,
    // visibility and opacity stay; the content size becomes the new picture's size.
    void setPicture(const std::string& pictureFile);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }

    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    bool isFlippedX() const { return flipX_; }

    void draw(Renderer& r, const Affine& nodeToWorld, float opacity) override;

private:
    TexturePtr texture_;
    std::string picture_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace pf
