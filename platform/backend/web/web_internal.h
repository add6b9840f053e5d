// Inside the browser backend: the classes behind pf::web::Platform.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pf/backend.h"
#include "platform/backend/posix/posix_files.h"
#include "platform/backend/web/web_platform.h"

namespace pf::web {

// Diagnostics of the backend itself: "quorvel: ..." on the console.
void note(const std::string& message);

// A GL texture. What it was made from is kept, so it can be made again when the browser gives
// back a lost WebGL context: pixels come back empty for the core to fill again
// (refillPictures), a target comes back cleared.
struct WebTexture : backend::TextureHandle {
    enum Kind { Pixels, Text, Target };
    Kind kind = Pixels;
    GLuint texture = 0;
    GLuint framebuffer = 0;     // Target
    std::vector<uint8_t> font;  // Text
    int pointSize = 0;
    std::string text;
    Color4B color;
    unsigned generation = 0;  // the context it was made in
};

class WebDrawing : public backend::Drawing {
public:
    explicit WebDrawing(int context);
    ~WebDrawing() override;
    bool ready() const { return program_ != 0; }

    std::shared_ptr<backend::TextureHandle> createTexture(int width, int height, const uint8_t* rgba) override;
    bool updateTexture(backend::TextureHandle& texture, int x, int y, int width, int height,
                       const uint8_t* rgba) override;
    int maxTextureSide() const override { return maxTextureSide_; }
    void pictureRefused(const std::string& reason) override;
    bool keepsSources() const override { return true; }
    bool decodesInTurns() const override { return true; }
    std::shared_ptr<backend::TextureHandle> renderText(const std::vector<uint8_t>& fontFile, int pointSize,
                                                       const std::string& text, Color4B color) override;
    std::shared_ptr<backend::TextureHandle> createTarget(int width, int height) override;
    void setTarget(backend::TextureHandle* target) override;
    void clear(Color4B color) override;
    void drawQuads(backend::TextureHandle* texture, const backend::Vertex* vertices, int quadCount,
                   backend::Blend blend) override;
    bool readPixels(backend::TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) override;
    void setClip(bool on, const Rect& rect) override;
    void present() override;

    // The browser took the context away / gave it back.
    void contextLost();
    void contextRestored();
    bool lost() const { return lost_; }
    // The canvas's drawing-buffer size.
    int viewWidth() const;
    int viewHeight() const;

private:
    bool makeObjects();
    bool make(WebTexture& t, const uint8_t* rgba = nullptr);
    bool live(WebTexture* t);
    void remember(const std::shared_ptr<WebTexture>& t);
    void bindTarget();

    int context_;
    bool lost_ = false;
    unsigned generation_ = 1;
    GLuint program_ = 0, buffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint uScale_ = -1, uOffset_ = -1, uTexture_ = -1;
    WebTexture* target_ = nullptr;
    std::vector<std::weak_ptr<WebTexture>> textures_;  // to make again after a lost context
    std::size_t rememberedAtPrune_ = 0;
    std::vector<float> vertices_;
    int indexQuads_ = 0;
    unsigned blendSrc_ = 0, blendDst_ = 0;  // the blend last set (0: none yet)
    int maxTextureSide_ = 4096;             // the GPU's, at most 8192
};

class WebAudio : public backend::Audio {
public:
    WebAudio();
    bool playMusic(const std::vector<uint8_t>& file, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    int loadEffect(const std::vector<uint8_t>& file) override;
    void playEffect(int id, bool loop) override;
    void setEffectVolume(float v) override;
    void stopAllEffects() override;

private:
    int next_ = 1;
};

class WebWindow : public backend::Window {
public:
    WebWindow(const std::string& canvas, WebDrawing* drawing);
    ~WebWindow() override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    void poll(std::vector<backend::InputEvent>& out) override;
    double now() const override;
    void sleep(double seconds) override;
    void setClipboardText(const std::string& text) override;

    // The page's events as they arrive (between frames); poll() hands them out.
    void push(const backend::InputEvent& e) { queued_.push_back(e); }
    int touchPointer(int identifier, bool release);
    // Canvas CSS pixels -> drawing-buffer pixels.
    void toPixels(double cssX, double cssY, float& px, float& py) const;
    bool hidden = false;
    bool contextLost = false;  // the WebGL context is gone until the browser gives it back
    bool mouseDown = false;
    WebDrawing* drawing;

private:
    std::string canvas_;
    std::vector<backend::InputEvent> queued_;
    std::unordered_map<int, int> touches_;
    int nextTouch_ = 1;
};

// Files of the page: the POSIX calls over emscripten's file system; a write into the save
// folder is then synced to IndexedDB.
class WebFiles : public posix::PosixFiles {
public:
    bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) override;
};

}  // namespace pf::web
