// The no-GL backend.
#include "platform/backend/headless/headless.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "pf/audio.h"
#include "pf/backend.h"
#include "pf/director.h"
#include "pf/renderer.h"
#include "platform/backend/posix/posix_files.h"
#include "platform/core/png_codec.h"

namespace pf::headless {
namespace {

// Lives outside Installed, so the totals can still be read after uninstall(); install() sets them
// back to zero.
Counters counts;

// PNG stores lengths with the high byte first: 00 00 00 0D gives 13. Each byte is widened before
// its shift, because a byte of 0x80 or more shifted by 24 as an int would reach the sign bit.
uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Width and height from the IHDR chunk; false unless the data is a whole PNG (signature, IHDR
// first, chunks that fit, IEND at the end).
bool pngSize(const uint8_t* data, std::size_t size, int& w, int& h) {
    std::string error;
    int width = 0, height = 0;
    if (!png::readHeader(data, size, width, height, error)) return false;
    // The first chunk starts after the eight-byte signature.
    std::size_t at = 8;
    bool end = false;
    // A chunk takes at least 12 bytes (length, type, checksum). This test also keeps the
    // subtraction below from wrapping round.
    while (at + 12 <= size) {
        uint32_t len = be32(data + at);
        // The length is compared with what is left rather than added to the position, so a huge
        // value cannot overflow. With 57 bytes, a chunk at 33 may hold 57 - 33 - 12 = 12 bytes; 13
        // is refused.
        if (len > size - at - 12) return false;  // chunk runs past the end: truncated
        end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += 12 + len;
        if (end) break;
    }
    if (!end) return false;
    // The outputs are written only here, so a refused picture leaves the caller's values as they
    // were.
    w = width;
    h = height;
    return true;
}

bool looksLikeFont(const std::vector<uint8_t>& f) {
    if (f.size() < 12) return false;
    // Compared as four raw bytes: the first entry begins with a zero byte, which a string
    // comparison would take for its end.
    static const char* magics[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
    for (const char* m : magics)
        if (std::memcmp(f.data(), m, 4) == 0) return true;
    return false;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "né" is three bytes and gives
// 2.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct NullTexture : backend::TextureHandle {};

class NullDrawing : public backend::Drawing {
public:
    std::shared_ptr<backend::TextureHandle> loadImage(const uint8_t* data, std::size_t size) override {
        int w = 0, h = 0;
        if (!pngSize(data, size, w, h)) return nullptr;
        auto t = std::make_shared<NullTexture>();
        t->width = w;
        t->height = h;
        return t;
    }
    // Made ahead (a launch in steps) the same way: the size only.
    std::shared_ptr<backend::DecodedPicture> decodePicture(const uint8_t* data, std::size_t size) override {
        int w = 0, h = 0;
        if (!pngSize(data, size, w, h)) return nullptr;
        auto p = std::make_shared<backend::DecodedPicture>();
        p->width = w;
        p->height = h;
        return p;
    }
    std::shared_ptr<backend::TextureHandle> upload(backend::DecodedPicture& picture) override {
        auto t = std::make_shared<NullTexture>();
        t->width = picture.width;
        t->height = picture.height;
        return t;
    }
    std::shared_ptr<backend::TextureHandle> renderText(const std::vector<uint8_t>& font, int pointSize,
                                                       const std::string& text, Color4B) override {
        if (!looksLikeFont(font) || pointSize <= 0) return nullptr;
        auto t = std::make_shared<NullTexture>();
        // Every code point counts as 0.55 of the point size, rounded up in total: three characters
        // at 15 points give 24.75, so 25. Empty text gives a texture of width 0, not a failure.
        t->width = static_cast<int>(std::ceil(0.55 * pointSize * static_cast<double>(codePoints(text))));
        t->height = pointSize;
        return t;
    }
    std::shared_ptr<backend::TextureHandle> createTarget(int width, int height) override {
        if (width <= 0 || height <= 0) return nullptr;
        ++counts.targets;
        auto t = std::make_shared<NullTexture>();
        t->width = width;
        t->height = height;
        return t;
    }
    void setTarget(backend::TextureHandle* target) override { target_ = target; }
    void clear(Color4B) override { ++counts.clears; }
    void drawQuads(backend::TextureHandle*, const backend::Vertex*, int quadCount, backend::Blend) override {
        ++counts.drawCalls;
        counts.quads += quadCount;
    }
    // No pixels are kept, so the result is all zeros at four bytes a pixel, whatever was drawn: a
    // 2 by 3 target gives 24 bytes. A null target stands for the window and takes the design size.
    bool readPixels(backend::TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) override {
        Size view = backend::designSize();
        width = target ? target->width : static_cast<int>(view.width);
        height = target ? target->height : static_cast<int>(view.height);
        rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        return true;
    }
    void present() override { ++counts.presents; }

private:
    backend::TextureHandle* target_ = nullptr;
};

// Sounds are "decoded" when they look like a sound file (Ogg, WAVE, MP3, FLAC); no sound plays.
bool looksLikeSound(const std::vector<uint8_t>& f) {
    if (f.size() < 4) return false;
    if (!std::memcmp(f.data(), "OggS", 4) || !std::memcmp(f.data(), "RIFF", 4) || !std::memcmp(f.data(), "fLaC", 4) ||
        !std::memcmp(f.data(), "ID3", 3))
        return true;
    // An MP3 without an ID3 tag starts with a frame header, whose first eleven bits are set: FF FB
    // passes, since FB & E0 is E0.
    return f[0] == 0xFF && (f[1] & 0xE0) == 0xE0;
}

class NullAudio : public backend::Audio {
public:
    bool playMusic(const std::vector<uint8_t>& file, bool) override { return looksLikeSound(file); }
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    // Ids count up from 1 and -1 means refused. Nothing is remembered about the file, so loading
    // it twice gives two ids.
    int loadEffect(const std::vector<uint8_t>& file) override { return looksLikeSound(file) ? next_++ : -1; }
    void playEffect(int, bool) override {}
    void setEffectVolume(float) override {}
    void stopAllEffects() override {}

private:
    int next_ = 1;
};

class NullWindow : public backend::Window {
public:
    // One pixel per design unit.
    int pixelWidth() const override { return static_cast<int>(backend::designSize().width); }
    int pixelHeight() const override { return static_cast<int>(backend::designSize().height); }
    void poll(std::vector<backend::InputEvent>&) override {}
    double now() const override { return clock_; }
    // Returns at once and moves the clock that now() reads; nothing else moves it, so time in a
    // test depends only on the sleeps asked for. Zero or negative values are ignored, so it never
    // runs backwards.
    void sleep(double seconds) override {
        if (seconds > 0) clock_ += seconds;
    }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }

private:
    double clock_ = 0;
    std::string clipboard_;
};

// The renderer is built with the address of the drawing, so the drawing must be declared before
// it; members are destroyed in reverse, so the renderer also goes first.
struct Installed {
    NullDrawing drawing;
    NullAudio audio;
    NullWindow window;
    posix::PosixFiles files;  // the bounded reader and the safe write
    Renderer renderer{&drawing};
};
std::unique_ptr<Installed> installed;

}  // namespace

// May be called again: the same objects stay in place, so pointers handed out earlier remain good,
// and only the counters start afresh. A view the director already has is kept.
void install() {
    if (!installed) installed = std::make_unique<Installed>();
    backend::Platform& p = backend::current();
    p.drawing = &installed->drawing;
    p.audio = &installed->audio;
    p.window = &installed->window;
    p.files = &installed->files;
    Director& d = Director::get();
    d.setRenderer(&installed->renderer);
    if (!d.getView()) {
        d.setView(View::create("quorvel"));  // the default design size
    }
    AudioPlayer::get().setBackend(&installed->audio);
    counts = Counters{};
}

// The director, the audio player and the platform let go of their pointers before the objects are
// destroyed. The renderer is taken away only if it is still this one; the audio backend and the
// platform are cleared in any case. Without an install this does nothing.
void uninstall() {
    if (!installed) return;
    if (Director::get().getRenderer() == &installed->renderer) Director::get().setRenderer(nullptr);
    AudioPlayer::get().setBackend(nullptr);
    backend::current() = backend::Platform{};
    installed.reset();
}

// A reference to the running totals, not a snapshot: copy it to compare before and after.
const Counters& counters() { return counts; }
void resetCounters() { counts = Counters{}; }

}  // namespace pf::headless
