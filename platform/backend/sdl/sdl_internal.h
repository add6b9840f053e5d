// Inside the SDL backend: the classes behind pf::sdl::Platform. Only platform/backend/sdl
// includes SDL headers.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pf/backend.h"
#include "platform/backend/posix/posix_files.h"
#include "platform/backend/sdl/sdl_platform.h"

namespace pf::sdl {

// Diagnostics of the backend itself (not the game's debug log): "quorvel: ..." on stderr.
void note(const std::string& message);

// What the drawing knows of the renderer's life, shared with every texture: once the renderer is
// gone (it destroys its textures itself) a texture still held by a cache does nothing on
// release; while `deferred` (a frame probe replays this frame's draws) released textures wait in
// `graveyard` until the probe is done with them.
struct TextureLife {
    bool alive = true;
    bool deferred = false;
    std::vector<SDL_Texture*> graveyard;
};

// A texture of the GL renderer (a picture's, a page of pictures, a line of text or a target).
struct SdlTexture : backend::TextureHandle {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<TextureLife> life;
    bool isTarget = false;
    ~SdlTexture() override;
};

// The draws of a frame into the window, as SDL is given them (window pixels): for benchmarks
// that replay them through plain SDL calls.
class FrameProbe {
public:
    virtual ~FrameProbe() = default;
    virtual void cleared(SDL_Color colour) = 0;
    virtual void drawn(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) = 0;
};

class SdlDrawing : public backend::Drawing {
public:
    SdlDrawing(SDL_Window* window, SDL_Renderer* renderer);
    ~SdlDrawing() override;
    bool ready() const { return viewW_ > 0 && viewH_ > 0; }

    bool decodesAhead() const override { return true; }
    std::shared_ptr<backend::TextureHandle> createTexture(int width, int height, const uint8_t* rgba) override;
    bool updateTexture(backend::TextureHandle& texture, int x, int y, int width, int height,
                       const uint8_t* rgba) override;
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

    // The window's drawable size changed: the view follows it.
    void windowResized();
    // The next frame shown is kept for readPixels(null) after it was presented (a screenshot).
    // A hidden window (headless runs) keeps every frame it shows.
    void keepNextFrame() override { keepNext_ = true; }
    // Benchmarks: every draw into the window goes to the probe too; released textures live on
    // until releaseDeferred().
    void setProbe(FrameProbe* probe);
    void releaseDeferred();
    // Waits until the GL has drawn everything asked so far (glFinish), for benchmarks.
    void finish();
    SDL_Renderer* renderer() const { return renderer_; }

private:
    std::shared_ptr<SdlTexture> wrap(SDL_Texture* texture, int width, int height);
    void updateViewSize();
    // Draws one pixel of a texture, unseen, so the GL has done its first-draw work (see .cpp).
    void warm(SDL_Texture* texture, float u, float v);
    // Draws quads whose uv speak `texture` itself (null: the vertex colour).
    void submit(SDL_Texture* texture, const backend::Vertex* vertices, int quadCount, backend::Blend blend);
    TTF_Font* font(const std::vector<uint8_t>& file, int pointSize);
    SDL_BlendMode blendMode(backend::Blend blend);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::shared_ptr<TextureLife> life_;
    // The view is the window's back buffer, drawn straight into; what a frame showed can be read
    // back before it is presented (kept when asked, or always in a hidden window).
    int viewW_ = 0, viewH_ = 0;
    bool keepEvery_ = false;
    bool keepNext_ = false;
    bool drawnSincePresent_ = false;
    std::vector<uint8_t> presented_;
    int presentedW_ = 0, presentedH_ = 0;
    SdlTexture* target_ = nullptr;
    FrameProbe* probe_ = nullptr;
    struct Font {
        std::vector<uint8_t> bytes;  // TTF reads from them while the font is open
        TTF_Font* font = nullptr;
    };
    std::map<std::pair<std::size_t, int>, std::vector<std::unique_ptr<Font>>> fonts_;
    std::map<std::pair<int, int>, SDL_BlendMode> blendModes_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

class SdlAudio : public backend::Audio {
public:
    // Opens the sound device; with none, the dummy driver (silent). `headless`: always dummy.
    explicit SdlAudio(bool headless);
    ~SdlAudio() override;
    bool silent() const { return silent_; }

    bool playMusic(const std::vector<uint8_t>& file, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    int loadEffect(const std::vector<uint8_t>& file) override;
    bool decodesAhead() const override { return open_; }
    std::shared_ptr<backend::DecodedSound> decodeEffect(const std::vector<uint8_t>& file) override;
    double effectSeconds(const std::vector<uint8_t>& file) override;
    int addEffect(backend::DecodedSound& sound) override;
    void playEffect(int id, bool loop) override;
    void setEffectVolume(float v) override;
    void stopAllEffects() override;

private:
    bool open_ = false;
    bool silent_ = false;
    std::vector<uint8_t> musicBytes_;  // SDL_mixer streams music from them
    Mix_Music* music_ = nullptr;
    std::vector<Mix_Chunk*> effects_;
};

namespace x11 {
// The window's size as the X server has it; false when the window is not an X window.
bool realSize(SDL_Window* window, int& width, int& height);
// Whether a window manager runs that makes a window full screen when asked (true when the
// window is not an X window: SDL's own full screen is trusted there).
bool managerDoesFullscreen(SDL_Window* window);
}  // namespace x11

class SdlWindow : public backend::Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SdlDrawing* drawing, bool headless);
    int pixelWidth() const override;
    int pixelHeight() const override;
    void poll(std::vector<backend::InputEvent>& out) override;
    double now() const override;
    void sleep(double seconds) override;
    void setClipboardText(const std::string& text) override;

    // One SDL event into our input events (exposed for tests of the touch rules).
    void translate(const SDL_Event& e, std::vector<backend::InputEvent>& out);
    // Full screen on or off, as F11 does it.
    void toggleFullscreen();

private:
    void toWindowPixels(float wx, float wy, float& px, float& py) const;
    int fingerPointer(SDL_FingerID finger, bool release);
    // Full screen without a window manager to grant it: the window itself, borderless, made as
    // large as its screen; and back to its place and size.
    void enterOwnFullscreen();
    void leaveOwnFullscreen();
    // Brings SDL's idea of the window's size (which the picture and the touch mapping follow)
    // back to the window's real size when the two have differed for two checks in a row.
    void followRealSize();
    void goBackground(std::vector<backend::InputEvent>& out);
    void goForeground(std::vector<backend::InputEvent>& out);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlDrawing* drawing_;
    bool headless_;
    bool background_ = false;
    bool ownFullscreen_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};
    double checkAt_ = 0;
    int mismatchW_ = 0, mismatchH_ = 0;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace pf::sdl
