// Opening SDL: video (a window, or the offscreen driver whose GL runs through EGL with no
// display), the GL renderer (OpenGL, else OpenGL ES 2; never the software renderer), images,
// fonts and sound.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "pf/audio.h"
#include "pf/renderer.h"
#include "platform/backend/sdl/sdl_internal.h"
#include "platform/core/png_codec.h"

namespace pf::sdl {

// Opens SDL step by step, hands the opened pieces to the rest of the game as its current backends,
// and closes them in a fixed order. Platform::create fills an Impl as it goes, so an early return
// leaves Impl's destructor to undo the steps that succeeded. install puts pointers to what Impl
// owns into backend::current(), the AudioPlayer and the Director, so the Platform has to outlive
// their use, and uninstall takes them out. translate builds an SDL_Event from a RawEvent and sends
// it down the same SdlWindow path as a real one.
void note(const std::string& message) { std::fprintf(stderr, "quorvel: %s\n", message.c_str()); }

// Null pointers and false flags mean "not opened yet", which lets the destructor run on an Impl
// that create abandoned half way.
struct Platform::Impl {
    bool headless = false;
    std::string rendererName;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawing> drawing;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<SdlWindow> windowEvents;
    posix::PosixFiles files;  // the bounded reader and the safe write
    std::unique_ptr<pf::Renderer> frontRenderer;
    bool sdlOpen = false, imgOpen = false, ttfOpen = false;

    // What uses the window and renderer goes first, and windowEvents before the drawing it points
    // to. The renderer goes before its window, and SDL_Quit comes last because the calls above
    // still need SDL. The resets are explicit because members are otherwise destroyed after this
    // body, when SDL is already closed.
    ~Impl() {
        windowEvents.reset();
        drawing.reset();
        audio.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttfOpen) TTF_Quit();
        if (imgOpen) IMG_Quit();
        if (sdlOpen) SDL_Quit();
    }
};

namespace {

// SDL uses these values when it creates a GL window, so they have to be set before
// SDL_CreateWindow; setting them later does not change a window that exists.
void askContext(const ContextAttrs& c) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, c.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, c.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, c.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil);
}

// 3:4, as large as fits 90% of the screen's height (and its width).
void defaultWindowSize(int& w, int& h) {
    // These sizes stand when SDL cannot tell the desktop's mode.
    w = 576;
    h = 768;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.h <= 0) return;
    // On a 1920 x 1080 desktop this gives h = 972 and w = 729, which fits. On a 1080 x 1920 one it
    // gives 1728 and 1296, wider than 972, so the width becomes 972 and the height 1296.
    h = static_cast<int>(mode.h * 0.9);
    w = h * 3 / 4;
    if (mode.w > 0 && w > mode.w * 0.9) {
        w = static_cast<int>(mode.w * 0.9);
        h = w * 4 / 3;
    }
}

// Position of a driver in the list this SDL was built with, which differs between builds. The
// caller has to check for -1 itself, because SDL_CreateRenderer takes -1 to mean "pick one for
// me".
int renderDriverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
    }
    return -1;
}

}  // namespace

Platform::Platform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// uninstall compares the installed pointers with those in impl_, so it runs here, while impl_ is
// still whole.
Platform::~Platform() { uninstall(); }

std::unique_ptr<Platform> Platform::create(const Options& o, std::string& error) {
    auto p = std::make_unique<Impl>();
    p->headless = o.headless;
    if (o.headless) {
        // SDL_Init chooses its drivers from the environment, so both variables are set before it.
        // The last argument, 1, replaces a value the user has already set.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Naming the render driver below would turn SDL's batching of draw calls off; we never call
    // GL behind SDL's back, so batching stays on.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Makes Android's back button arrive as the key SDLK_AC_BACK, which SdlWindow::translate turns
    // into KeyCode::Back, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open the video driver: ") + SDL_GetError();
        return nullptr;
    }
    p->sdlOpen = true;
    // IMG_Init returns the formats that are ready, hence the test of the PNG bit. A failure does
    // not stop create.
    p->imgOpen = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    // Missing text support is reported and the game goes on; ttfOpen stays false so that TTF_Quit
    // is not called for it.
    if (TTF_Init() != 0) {
        note(std::string("no text rendering: ") + SDL_GetError());
    } else {
        p->ttfOpen = true;
    }

    int w = o.width, h = o.height;
    // One missing side replaces both: 800 x 0 becomes 768 x 1024 when headless and the default
    // window size otherwise, not a window 800 wide.
    if (o.headless && (w <= 0 || h <= 0)) {
        w = 768;
        h = 1024;
    } else if (w <= 0 || h <= 0) {
        defaultWindowSize(w, h);
    }
    // Full screen comes once the window is there, the way F11 makes it (a window manager may
    // be missing to grant SDL's own).
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.headless) flags |= SDL_WINDOW_HIDDEN;

    askContext(o.context);
    p->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!p->window) {
        // Some drivers offer no surface with these exact bits: take what they have.
        SDL_GL_ResetAttributes();
        p->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!p->window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }

    std::string reasons;
    // The first driver that gives a renderer wins. reasons gathers one entry for each that fails,
    // joined by "; ", so the final error explains both attempts.
    for (const char* driver : {"opengl", "opengles2"}) {
        int index = renderDriverIndex(driver);
        if (index < 0) {
            reasons += std::string(reasons.empty() ? "" : "; ") + driver + ": not built into SDL";
            continue;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        p->renderer = SDL_CreateRenderer(p->window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (p->renderer) {
            p->rendererName = driver;
            break;
        }
        reasons += std::string(reasons.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    if (!p->renderer) {
        error = "no GL renderer (" + reasons + ")";
        return nullptr;
    }

    // Made before windowEvents and frontRenderer, which are both given a raw pointer to it.
    p->drawing = std::make_unique<SdlDrawing>(p->window, p->renderer);
    if (!p->drawing->ready()) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    p->drawing->clear(Color4B(0, 0, 0, 255));
    p->audio = std::make_unique<SdlAudio>(o.headless);
    p->windowEvents = std::make_unique<SdlWindow>(p->window, p->renderer, p->drawing.get(), o.headless);
    if (o.fullscreen && !o.headless) p->windowEvents->toggleFullscreen();
    p->frontRenderer = std::make_unique<pf::Renderer>(p->drawing.get());
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Platform>(new Platform(std::move(p)));
}

// The references below stay valid as long as this Platform lives. They need no null check, since
// create hands out a Platform after all of these objects exist.
backend::Drawing& Platform::drawing() { return *impl_->drawing; }
backend::Audio& Platform::audio() { return *impl_->audio; }
backend::Window& Platform::window() { return *impl_->windowEvents; }
backend::Files& Platform::files() { return impl_->files; }
bool Platform::headless() const { return impl_->headless; }
std::string Platform::rendererName() const { return impl_->rendererName; }
bool Platform::silentAudio() const { return impl_->audio->silent(); }

bool Platform::setWindowIcon(const std::vector<uint8_t>& picture) {
    if (picture.empty() || !impl_->window) return false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!png::decode(picture.data(), picture.size(), rgba, w, h, error)) return false;
    // The surface borrows rgba's memory instead of copying it, so rgba has to live until
    // SDL_FreeSurface. SDL_SetWindowIcon takes its own copy, which is why the surface can go right
    // after it.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return false;
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Platform::translate(const RawEvent& r, std::vector<backend::InputEvent>& out) {
    // Zeroed so that fields not set below have a known value: key.repeat stays 0, for instance, so
    // an F11 press counts as a first press.
    SDL_Event e{};
    using K = RawEvent::Kind;
    switch (r.kind) {
        case K::MouseDown:
        case K::MouseUp:
            e.type = r.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            // SDL_TOUCH_MOUSEID marks a mouse event that a touch made; SdlWindow::translate drops
            // those.
            e.button.which = r.synthetic ? SDL_TOUCH_MOUSEID : 0;
            e.button.button = static_cast<Uint8>(r.button);
            e.button.x = static_cast<Sint32>(r.x);
            e.button.y = static_cast<Sint32>(r.y);
            break;
        case K::MouseMotion:
            e.type = SDL_MOUSEMOTION;
            e.motion.which = r.synthetic ? SDL_TOUCH_MOUSEID : 0;
            e.motion.state = r.leftHeld ? SDL_BUTTON_LMASK : 0;
            e.motion.x = static_cast<Sint32>(r.x);
            e.motion.y = static_cast<Sint32>(r.y);
            break;
        case K::FingerDown:
        case K::FingerMotion:
        case K::FingerUp:
            e.type = r.kind == K::FingerDown ? SDL_FINGERDOWN : r.kind == K::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
            // The reverse case: SDL_MOUSE_TOUCHID marks a finger event that the mouse made, which
            // is dropped, while another touch id passes.
            e.tfinger.touchId = r.synthetic ? SDL_MOUSE_TOUCHID : 7;
            e.tfinger.fingerId = r.finger;
            e.tfinger.x = r.x;
            e.tfinger.y = r.y;
            break;
        case K::KeyDown:
        case K::KeyUp: {
            e.type = r.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            // Indexed by RawEvent::Key, so the order has to match that enum: F11 is 3 there and
            // SDLK_F11 is entry 3 here.
            static const SDL_Keycode keys[] = {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_F11, SDLK_a};
            e.key.keysym.sym = keys[r.key];
            break;
        }
        case K::Minimized:
        case K::Restored:
        case K::Close:
            e.type = SDL_WINDOWEVENT;
            e.window.event = r.kind == K::Minimized  ? SDL_WINDOWEVENT_MINIMIZED
                             : r.kind == K::Restored ? SDL_WINDOWEVENT_RESTORED
                                                     : SDL_WINDOWEVENT_CLOSE;
            break;
        case K::WillEnterBackground: e.type = SDL_APP_WILLENTERBACKGROUND; break;
        case K::DidEnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    }
    impl_->windowEvents->translate(e, out);
}

void Platform::install() {
    auto& c = backend::current();
    c.drawing = impl_->drawing.get();
    c.audio = impl_->audio.get();
    c.window = impl_->windowEvents.get();
    c.files = &impl_->files;
    AudioPlayer::get().setBackend(impl_->audio.get());
    Director::get().setRenderer(impl_->frontRenderer.get());
}

void Platform::uninstall() {
    if (!impl_) return;
    auto& c = backend::current();
    // Clears the backends if they are still this Platform's; when another one has been installed
    // since, its backends stay. A second call, such as the destructor's after an explicit one,
    // finds nothing of its own here.
    if (c.drawing == impl_->drawing.get()) c = backend::Platform{};
    AudioPlayer::get().setBackend(nullptr);
    if (Director::get().getRenderer() == impl_->frontRenderer.get()) Director::get().setRenderer(nullptr);
}

}  // namespace pf::sdl
