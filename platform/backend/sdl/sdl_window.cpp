// The window and its events: mouse and fingers as single touches (each physical touch once),
// the back key, F11, minimise / restore and the app's background / foreground.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend/sdl/sdl_internal.h"

namespace pf::sdl {

using backend::InputEvent;

// Turns SDL's events into the game's InputEvents and keeps SDL's idea of the window's size in step
// with the X server's. poll drains the queue through translate and then, unless headless, runs
// followRealSize when the time in checkAt_ has come. The mouse is pointer 0, while a finger gets a
// number that fingers_ holds from touch to release; positions leave here in drawable pixels. Full
// screen is either SDL's own or a borderless window laid over the screen, and ownFullscreen_ tells
// which one toggleFullscreen has to undo.
SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SdlDrawing* drawing, bool headless)
    : window_(window), renderer_(renderer), drawing_(drawing), headless_(headless) {}

// Asks the renderer and not the window, whose size is in window units and can be smaller on a
// high-density screen. The result is 0 if SDL cannot tell.
int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindow::toWindowPixels(float wx, float wy, float& px, float& py) const {
    // Mouse positions come in window units; on a high-density screen the drawable has more
    // pixels than that.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int pw = pixelWidth(), ph = pixelHeight();
    // With a window 576 units wide and a drawable of 1152 pixels, 100 becomes 200. A window size
    // of 0 leaves the position unscaled instead of dividing by zero.
    px = ww > 0 ? wx * static_cast<float>(pw) / static_cast<float>(ww) : wx;
    py = wh > 0 ? wy * static_cast<float>(ph) / static_cast<float>(wh) : wy;
}

// Gives a finger the same number from its first event to its release. The release returns that
// number and then forgets it, so a later touch gets a new one even if SDL uses the finger id
// again.
int SdlWindow::fingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id;
    if (it == fingers_.end()) {
        id = nextFinger_++;
        // Starts over at 1, not 0, because 0 is the mouse's pointer.
        if (nextFinger_ > 1000000) nextFinger_ = 1;
        if (!release) fingers_[finger] = id;
    } else {
        id = it->second;
        if (release) fingers_.erase(it);
    }
    return id;
}

void SdlWindow::toggleFullscreen() {
    // Checked first because SDL's window flags do not show a full screen made by
    // enterOwnFullscreen.
    if (ownFullscreen_) {
        leaveOwnFullscreen();
    } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window_, 0);
    } else if (!x11::managerDoesFullscreen(window_)) {
        enterOwnFullscreen();
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (drawing_) drawing_->windowResized();
    // Leaves a window manager a tenth of a second to act before poll compares sizes.
    checkAt_ = now() + 0.1;
}

void SdlWindow::enterOwnFullscreen() {
    SDL_Rect screen;
    // SDL_GetWindowDisplayIndex returns a negative number on failure, and display 0 is used then.
    // Without bounds nothing has been changed yet, so returning here keeps the window as it is.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
    // The place and size are saved before the window is changed, for leaveOwnFullscreen to put
    // back.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    ownFullscreen_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
}

void SdlWindow::leaveOwnFullscreen() {
    ownFullscreen_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

// Acts when two checks in a row find the same real size and it differs from SDL's. If SDL says
// 1920 x 1080 and X says 576 x 768, the first check stores 576 x 768 and the second one corrects
// it. Where x11::realSize has no answer, nothing happens.
void SdlWindow::followRealSize() {
    int rw = 0, rh = 0;
    if (!x11::realSize(window_, rw, rh) || rw <= 0 || rh <= 0) return;
    int sw = 0, sh = 0;
    SDL_GetWindowSize(window_, &sw, &sh);
    if (rw == sw && rh == sh) {
        mismatchW_ = mismatchH_ = 0;
        return;
    }
    // A window manager may be about to grant what SDL asked for: act on a difference that lasts.
    if (rw != mismatchW_ || rh != mismatchH_) {
        mismatchW_ = rw;
        mismatchH_ = rh;
        return;
    }
    // Forgotten before acting, so the next correction again needs two matching checks.
    mismatchW_ = mismatchH_ = 0;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
        // Full screen was taken for granted and never came: no window manager granted it.
        SDL_SetWindowFullscreen(window_, 0);
        // Without a manager that does full screen, the borderless kind takes its place; with one,
        // the window stays windowed.
        if (!x11::managerDoesFullscreen(window_)) enterOwnFullscreen();
    } else {
        // Tells SDL the size the window already has, so that SDL's size and mouse positions agree
        // with the screen.
        SDL_SetWindowSize(window_, rw, rh);
    }
    if (drawing_) drawing_->windowResized();
}

void SdlWindow::goBackground(std::vector<InputEvent>& out) {
    // Minimising and SDL_APP_WILLENTERBACKGROUND both lead here; the flag lets one Background
    // event through until goForeground clears it.
    if (background_) return;
    background_ = true;
    InputEvent e;
    e.kind = InputEvent::Background;
    out.push_back(e);
}

void SdlWindow::goForeground(std::vector<InputEvent>& out) {
    // A window shown for the first time also comes here, and gives no event because it was not in
    // the background.
    if (!background_) return;
    background_ = false;
    InputEvent e;
    e.kind = InputEvent::Foreground;
    out.push_back(e);
}

// Appends at most one InputEvent for an SDL event, and none for those the game does not use.
void SdlWindow::translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (ev.type) {
        case SDL_QUIT:
            e.kind = InputEvent::Quit;
            out.push_back(e);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL also sends SDL_QUIT when its last window is closed, so one click can
                    // give two Quit events.
                    e.kind = InputEvent::Quit;
                    out.push_back(e);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: goBackground(out); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    goForeground(out);
                    if (drawing_) drawing_->windowResized();
                    checkAt_ = 0;  // at the next poll
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    if (drawing_) drawing_->windowResized();
                    checkAt_ = 0;
                    break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: goBackground(out); break;
        case SDL_APP_DIDENTERFOREGROUND: goForeground(out); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen also makes mouse events: the finger event is the one we take.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown : InputEvent::PointerUp;
            e.pointer = 0;
            toWindowPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), e.x, e.y);
            out.push_back(e);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts while the left button is held; plain hovering gives nothing.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
            e.kind = InputEvent::PointerMove;
            e.pointer = 0;
            toWindowPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), e.x, e.y);
            out.push_back(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // With SDL_MOUSE_TOUCH_EVENTS a mouse also makes finger events: the mouse event is
            // the one we take.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            auto it = fingers_.find(ev.tfinger.fingerId);
            if (ev.type != SDL_FINGERDOWN && it == fingers_.end()) break;  // a touch we never saw begin
            e.kind = ev.type == SDL_FINGERDOWN ? InputEvent::PointerDown
                     : ev.type == SDL_FINGERUP ? InputEvent::PointerUp
                                               : InputEvent::PointerMove;
            e.pointer = fingerPointer(ev.tfinger.fingerId, ev.type == SDL_FINGERUP);
            // Finger positions run from 0 to 1 across the window, so 0.5 on a drawable 1152 pixels
            // wide is 576.
            e.x = ev.tfinger.x * static_cast<float>(pixelWidth());
            e.y = ev.tfinger.y * static_cast<float>(pixelHeight());
            out.push_back(e);
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F11 would flip the window back and forth.
            if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat && !headless_) toggleFullscreen();
            break;
        case SDL_KEYUP:
            // F11 was handled on the way down, so the game does not get its release as
            // KeyCode::Other.
            if (ev.key.keysym.sym == SDLK_F11) break;
            e.kind = InputEvent::KeyUp;
            switch (ev.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: e.key = KeyCode::Back; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: e.key = KeyCode::Enter; break;
                default: e.key = KeyCode::Other; break;
            }
            out.push_back(e);
            break;
        default: break;
    }
}

void SdlWindow::poll(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) translate(ev, out);
    // The window's real size, now and then and soon after every size, full-screen and show event.
    if (headless_) return;
    const double t = now();
    if (t < checkAt_) return;
    // Set before the check, so that sizes are compared about five times a second unless an event
    // resets checkAt_ to 0, which is always in the past.
    checkAt_ = t + 0.2;
    followRealSize();
}

// Seconds from an arbitrary start: good for differences and deadlines, not a time of day.
double SdlWindow::now() const {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void SdlWindow::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SdlWindow::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace pf::sdl
