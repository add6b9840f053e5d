// The four narrow interfaces between the engine's plain C++ core and a platform backend
// (platform/backend/sdl for desktop windows and headless runs, platform/backend/headless for
// engine tests with no drawing at all, platform/backend/web for the browser: WebGL, Web Audio,
// DOM events).
// Only backends include SDL or other system APIs. Scenes never include this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pf/types.h"

namespace pf::backend {

// ---- drawing --------------------------------------------------------------------------------

struct TextureHandle {
    virtual ~TextureHandle() = default;
    int width = 0;
    int height = 0;
    // A picture packed into a shared page (an atlas) names that page and where it lies in it, in
    // the page's 0..1 texture coordinates; the renderer draws it as part of the page, so pictures
    // of one page join one batch. Null: the picture is a texture of its own.
    TextureHandle* page = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Every pixel is fully opaque: drawn at full opacity with the usual blend it needs none.
    bool opaque = false;
    // The part of the picture that is stored, in its own 0..1 texture coordinates (v = 0 at the
    // top row): a picture with a transparent border keeps only the box of its pixels that are
    // not transparent black, with one pixel of border around it where there is one. Outside the
    // box every pixel is (0, 0, 0, 0), and nothing is drawn there: quads are cut to the box (see
    // fitQuad). u0..v1 above say where the box lies in what is drawn (the page, or 0..1 of a
    // texture of its own). width and height stay the whole picture's.
    float boxU0 = 0, boxV0 = 0, boxU1 = 1, boxV1 = 1;
    bool trimmed() const { return boxU0 > 0 || boxV0 > 0 || boxU1 < 1 || boxV1 < 1; }
    // Whether drawing it needs its texture coordinates mapped (packed or trimmed).
    bool mapped() const { return page != nullptr || trimmed(); }
};

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor
};
struct Blend {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const Blend& o) const { return src == o.src && dst == o.dst; }
};
// The source replaces what is below (One, Zero): how opaque pictures are drawn.
constexpr Blend kReplace{BlendFactor::One, BlendFactor::Zero};
// GL enum values as written in particle files (1 ONE, 770 SRC_ALPHA, ...); unknown -> nullopt-ish.
bool blendFactorFromGL(int gl, BlendFactor& out);
// Whether a transparent black source pixel leaves what is below as it is under this blend (its
// destination factor is then one): true for the usual blend, additive and premultiplied ones.
bool keepsBelowUnderClear(Blend blend);

// One corner of a textured quad. x, y in target units with y up: design units for the view
// (the backend maps them into the window by the view's fit, viewFit()), pixels for a render
// target. u, v in
// 0..1 with v = 0 at the top row of the picture. Colour modulates the texture (straight alpha).
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// Fits a quad of a picture (4 vertices: top-left, top-right, bottom-right, bottom-left, its uv
// running along its edges, as every quad the engine makes) onto what the texture stores: `out`
// gets the quad cut to the stored box (positions, colours and uv interpolated), its uv in the
// coordinates of what is drawn (the page, or the texture itself). Returns false when the quad
// covers none of the box. When `ring` is given, the parts of the quad around the box go there as
// quads of colour (0, 0, 0, 0), for a blend that is not keepsBelowUnderClear to be drawn
// untextured: a transparent black pixel still changes what is below under such a blend.
// `ringCount` gets their number (at most 4).
bool fitQuad(const TextureHandle& texture, const Vertex* quad, Vertex* out, Vertex* ring = nullptr,
             int* ringCount = nullptr);

// A picture decoded into memory, not yet a texture.
struct DecodedPicture {
    virtual ~DecodedPicture() = default;
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;  // the memory it holds
};

namespace detail {
class PicturePages;
}
class Drawing;

// A picture decoded a band of rows a turn (Drawing::beginDecode), for a frame thread that must
// not be kept busy long at a time (a browser page's start). It ends as decodePicture would have,
// with the same refusals told to the backend.
class DecodeInTurns {
public:
    ~DecodeInTurns();
    DecodeInTurns(const DecodeInTurns&) = delete;
    DecodeInTurns& operator=(const DecodeInTurns&) = delete;
    // Decodes the next band of about kTurnPixels pixels; false once there is nothing more to do.
    bool turn();
    // Once turn() is false: the decoded picture, ready to be uploaded; null when it was refused.
    std::shared_ptr<DecodedPicture> take();

    static constexpr std::size_t kTurnPixels = 1u << 18;

private:
    friend class Drawing;
    DecodeInTurns(Drawing& drawing, const uint8_t* data, std::size_t size);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Drawing {
public:
    Drawing();
    virtual ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Pictures are made by the core for every backend, out of the two texture calls below: a
    // picture keeps only the box of its pixels that are not transparent black (see TextureHandle),
    // and one of at most kPackedSide a side shares a page of kPageSide with others, so their quads
    // join one batch. A backend overrides these only to do without pixels (engine tests).
    //
    // Decodes a picture file (PNG) into a texture; null if it cannot be decoded.
    virtual std::shared_ptr<TextureHandle> loadImage(const uint8_t* data, std::size_t size);
    // Loading ahead, for backends that can: decodePicture does loadImage's decoding and nothing
    // else, on any thread (null if the file cannot be decoded); upload then makes the texture on
    // the frame thread, as loadImage would have.
    virtual bool decodesAhead() const { return false; }
    virtual std::shared_ptr<DecodedPicture> decodePicture(const uint8_t* data, std::size_t size);
    virtual std::shared_ptr<TextureHandle> upload(DecodedPicture& picture);
    // Decoding in turns, for backends that decode as decodePicture above (with pixels) and whose
    // host launches in short turns: the file must stay until the decoding is done. Null when
    // there is no file.
    virtual bool decodesInTurns() const { return false; }
    std::unique_ptr<DecodeInTurns> beginDecode(const uint8_t* data, std::size_t size);
    static constexpr int kPackedSide = 512;
    static constexpr int kPageSide = 1024;
    // Pages alive (tests, benchmarks).
    int atlasPages() const;

    // What the core's pictures are made of. A texture of width x height RGBA pixels (straight
    // alpha, rows top first), `rgba` null for one whose pixels come later; null if it cannot be
    // made. Then a rectangle of its pixels replaced (false if it cannot be).
    virtual std::shared_ptr<TextureHandle> createTexture(int width, int height, const uint8_t* rgba) {
        (void)width, (void)height, (void)rgba;
        return nullptr;
    }
    virtual bool updateTexture(TextureHandle& texture, int x, int y, int width, int height, const uint8_t* rgba) {
        (void)texture, (void)x, (void)y, (void)width, (void)height, (void)rgba;
        return false;
    }
    // The largest side a texture may have; a larger picture is refused.
    virtual int maxTextureSide() const { return 8192; }
    // A picture file that cannot be decoded, with the reason (called where it was decoded).
    virtual void pictureRefused(const std::string& reason) { (void)reason; }
    // Backends that can lose every texture (a browser's WebGL context) keep each picture's file
    // with it; once they have made their textures again (empty), refillPictures() decodes each
    // live picture again into its place.
    virtual bool keepsSources() const { return false; }
    void refillPictures();

    // Renders one line of text; null if the font cannot be used.
    virtual std::shared_ptr<TextureHandle> renderText(const std::vector<uint8_t>& fontFile, int pointSize,
                                                      const std::string& text, Color4B color) = 0;
    // A texture that can be drawn into (cleared to transparent).
    virtual std::shared_ptr<TextureHandle> createTarget(int width, int height) = 0;
    // Where the next draws go: a target made by createTarget, or null for the view. Drawing into
    // a target does not flip y: row 0 of the target holds y = 0 (the bottom), so the target's
    // picture is stored upside down, as on GL.
    virtual void setTarget(TextureHandle* target) = 0;
    virtual void clear(Color4B color) = 0;
    // Quads of 4 vertices each: top-left, top-right, bottom-right, bottom-left in picture terms.
    // A null texture fills with the vertex colour.
    virtual void drawQuads(TextureHandle* texture, const Vertex* vertices, int quadCount, Blend blend) = 0;
    // Reads RGBA rows of a target (rows as stored: row 0 = y 0) or of the view (null: row 0 = top
    // of the window, opaque). False if it cannot.
    virtual bool readPixels(TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // While `on`, what is drawn into the view shows only inside `rect` (in the view's design
    // units); off, it shows wherever it lies. The renderer turns it on and off between batches.
    virtual void setClip(bool on, const Rect& rect) {
        (void)on;
        (void)rect;
    }
    // Shows the frame drawn into the view.
    virtual void present() = 0;
    // The next frame shown stays readable by readPixels(null) after it was presented (a
    // screenshot); backends that draw straight to the window read it back just before.
    virtual void keepNextFrame() {}

protected:
    // For drawQuads given a packed or trimmed picture itself (texture->mapped()): its quads fitted
    // onto what it keeps and drawn with its page, what lies around drawn as the renderer would.
    void drawFitted(const TextureHandle& texture, const Vertex* vertices, int quadCount, Blend blend);

private:
    friend class DecodeInTurns;
    // The most pixels a picture may have, and whether one of w x h fits a texture (told to the
    // backend when not).
    std::size_t largestPicture() const;
    bool fitsATexture(int w, int h);
    std::unique_ptr<detail::PicturePages> pages_;
};

// ---- audio ----------------------------------------------------------------------------------

// An effect decoded into memory, not yet one of the device's sounds.
struct DecodedSound {
    virtual ~DecodedSound() = default;
};

class Audio {
public:
    virtual ~Audio() = default;
    // Decoding ahead, for backends that can: decodeEffect does loadEffect's decoding and nothing
    // else, on any thread (null if undecodable); addEffect then gives it an id on the game's
    // thread, as loadEffect would have (< 0 if it cannot).
    virtual bool decodesAhead() const { return false; }
    virtual std::shared_ptr<DecodedSound> decodeEffect(const std::vector<uint8_t>& file) {
        (void)file;
        return nullptr;
    }
    virtual int addEffect(DecodedSound& sound) {
        (void)sound;
        return -1;
    }
    // Music: file bytes are read by the core; false if undecodable.
    virtual bool playMusic(const std::vector<uint8_t>& file, bool loop) = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    // Effects are decoded whole (music streams), so one may play at most this long: a longer one
    // is not decoded (null, or an id < 0) and the game goes on without it.
    static constexpr double kMaxEffectSeconds = 10.0;
    // How long an effect file plays, from its headers and frames without decoding it (any
    // thread); < 0 when it cannot be told.
    virtual double effectSeconds(const std::vector<uint8_t>& file) {
        (void)file;
        return -1;
    }
    // Effects: decode once, get an id (< 0 if undecodable); play by id.
    virtual int loadEffect(const std::vector<uint8_t>& file) = 0;
    virtual void playEffect(int id, bool loop) = 0;
    virtual void setEffectVolume(float v) = 0;
    virtual void stopAllEffects() = 0;
};

// ---- input and the window system ------------------------------------------------------------

struct InputEvent {
    enum Kind { PointerDown, PointerMove, PointerUp, KeyUp, Background, Foreground, Quit };
    Kind kind = Quit;
    int pointer = 0;     // pointer / finger id
    float x = 0, y = 0;  // window pixels, origin top-left
    int key = 0;         // pf::KeyCode for KeyUp
};

class Window {
public:
    virtual ~Window() = default;
    // Window size in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Drains pending events (non-blocking).
    virtual void poll(std::vector<InputEvent>& out) = 0;
    // Seconds since some fixed point.
    virtual double now() const = 0;
    virtual void sleep(double seconds) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
};

// The design size of the director's view: the space the view's quads and the scripts speak.
Size designSize();
// Where the director's view lies in a window (or drawing buffer) of width x height pixels.
ViewFit viewFit(int width, int height);

// Window pixels (origin top-left) -> design space (origin bottom-left, y up), by the view's fit.
Vec2 windowToDesign(float px, float py, int windowW, int windowH);
// The inverse, for scripts that speak design space.
void designToWindow(Vec2 p, int windowW, int windowH, float& px, float& py);

// ---- files ----------------------------------------------------------------------------------

class Files {
public:
    virtual ~Files() = default;
    // Reads a whole file by full path in one pass, at most `maxBytes` of it. False with the
    // reason in `error` (and `out` empty) when it is missing, is not a regular file (a folder, a
    // FIFO, a device: nothing is waited on), holds more than `maxBytes` (found while reading, so
    // a file that grows or lies about its size is cut off there) or cannot be read. Safe on any
    // thread (pictures are read ahead on worker threads).
    virtual bool read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error) = 0;
    // The reason `read` gives for a file that is not there (as opposed to one it refused).
    static const char* const kMissing;
    // Every file the game writes goes through here: afterwards the file is either the new
    // content whole or what was there before, never part of either (the folder is made if
    // missing). False with the reason in `error`. Called from the photo writer's thread where
    // there is one.
    virtual bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) = 0;
};

// The backends the running process uses (set by the app's main, or by tests).
struct Platform {
    Drawing* drawing = nullptr;
    Audio* audio = nullptr;
    Window* window = nullptr;
    Files* files = nullptr;
};
Platform& current();

}  // namespace pf::backend
