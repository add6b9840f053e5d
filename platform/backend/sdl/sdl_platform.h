// The SDL2 backend: a real window (or SDL's offscreen video driver with no display) drawn through
// SDL's GL renderer, SDL_mixer sound (the dummy driver where there is no sound card), SDL_image
// pictures, SDL_ttf text and mouse / finger / key events. This header includes no SDL header, so
// the app and tests can create the backend without seeing SDL.
//
//   std::string error;
//   auto sdl = pf::sdl::Platform::create({/*headless*/ true}, error);
//   if (!sdl) { ...error... }
//   sdl->install();            // current() backends, the audio player's device, the renderer
//   ...
//   sdl->uninstall();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "pf/director.h"

namespace pf::sdl {

struct Options {
    // SDL_VIDEODRIVER=offscreen (GL through EGL, no display), SDL_AUDIODRIVER=dummy, 768 x 1024.
    bool headless = false;
    // Window size in pixels; 0 x 0 = 3:4, as large as fits 90% of the screen height.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    std::string title = "quorvel";
    // Asked of the GL surface (red, green, blue, alpha, depth, stencil bits).
    ContextAttrs context;
};

class Platform {
public:
    // Opens SDL, the window, the GL renderer and the audio device. Null with the reason in
    // `error` when the game cannot draw (no video driver, no GL renderer).
    static std::unique_ptr<Platform> create(const Options& options, std::string& error);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    backend::Drawing& drawing();
    backend::Audio& audio();
    backend::Window& window();
    backend::Files& files();

    // Makes these the current backends (pf::backend::current()), the audio player's device and
    // the director's renderer. uninstall() clears them again (before this object dies).
    void install();
    void uninstall();

    bool headless() const;
    // "opengl" or "opengles2".
    std::string rendererName() const;
    // True when no sound device could be opened and the dummy driver plays silently.
    bool silentAudio() const;
    // The window's icon from a picture file's bytes (PNG); false if it cannot be decoded.
    bool setWindowIcon(const std::vector<uint8_t>& picture);

    // A window-system event as SDL reports it, for tests of the input rules without SDL's
    // headers: what it becomes (nothing, one or more input events).
    struct RawEvent {
        enum Kind {
            MouseDown,
            MouseUp,
            MouseMotion,
            FingerDown,
            FingerMotion,
            FingerUp,
            KeyDown,
            KeyUp,
            Minimized,
            Restored,
            WillEnterBackground,
            DidEnterForeground,
            Close
        };
        enum Key { Escape, Backspace, AcBack, F11, Letter };
        Kind kind = MouseDown;
        // Mouse events made by a touch screen / finger events made by the mouse.
        bool synthetic = false;
        int button = 1;         // 1 left, 3 right
        bool leftHeld = false;  // motion: the left button is down
        float x = 0, y = 0;     // mouse: window units; finger: 0..1 of the window
        long long finger = 0;
        Key key = Letter;
    };
    void translate(const RawEvent& e, std::vector<backend::InputEvent>& out);

    struct Impl;

private:
    explicit Platform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::sdl
