/*
 * Steps the game one frame at a time and brings input to the director or the application. frame()
 * polls the window, gives each event to handle(), works out how much game time has passed and runs
 * the director. pointer(), lifecycle() and key() build an event themselves and enter by the same
 * handle(). ended_ ties it together: a quit event, an ending signal or the director's quit request
 * sets it, nothing clears it, and frame() then returns false before it polls.
 */
#include "app/loop.h"

#include <algorithm>

#include "app/signals.h"
#include "pf/pf.h"

using pf::backend::InputEvent;

namespace {
constexpr double kFixedStep = 1.0 / 60.0;
}  // namespace

Loop::Loop(pf::Application& app, bool fixedStep, bool paced, bool drawEveryFrame)
    : app_(app), fixedStep_(fixedStep), paced_(paced), drawEveryFrame_(drawEveryFrame) {
    last_ = window().now();
}

void Loop::handle(const InputEvent& e) {
    pf::Director& d = pf::Director::get();
    switch (e.kind) {
        case InputEvent::PointerDown:
        case InputEvent::PointerMove:
        case InputEvent::PointerUp: {
            int phase = e.kind == InputEvent::PointerDown ? 0 : e.kind == InputEvent::PointerMove ? 1 : 2;
            d.queueWindowTouch(e.pointer, e.x, e.y, window().pixelWidth(), window().pixelHeight(), phase);
            break;
        }
        case InputEvent::KeyUp: d.queueKeyReleased(e.key); break;
        case InputEvent::Background: app_.didEnterBackground(); break;
        case InputEvent::Foreground: app_.willEnterForeground(); break;
        case InputEvent::Quit: ended_ = true; break;
    }
}

void Loop::pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.pointer = 0;
    pf::backend::designToWindow({x, y}, window().pixelWidth(), window().pixelHeight(), e.x, e.y);
    handle(e);
}

void Loop::lifecycle(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    handle(e);
}

void Loop::key(int code) {
    InputEvent e;
    e.kind = InputEvent::KeyUp;
    e.key = code;
    handle(e);
}

bool Loop::frame(bool draw) {
    if (quorvel::endingSignal()) ended_ = true;
    if (ended_) return false;
    events_.clear();
    window().poll(events_);
    for (const InputEvent& e : events_) handle(e);
    if (ended_) return false;

    pf::Director& d = pf::Director::get();
    double interval = d.getAnimationInterval() > 0 ? d.getAnimationInterval() : kFixedStep;
    if (paced_) {
        double wait = last_ + interval - window().now();
        if (wait > 0) window().sleep(wait);
        if (!d.isAnimating()) window().sleep(0.05);  // in the background: idle
    }
    double now = window().now();
    // The upper bound keeps a long gap from becoming a jump: at an interval of 1/60 s, a 0.1 s gap
    // still advances the game by about 0.0167 s. A clock reading behind last_ gives 0.
    double dt = fixedStep_ ? kFixedStep : std::min(std::max(now - last_, 0.0), interval);
    last_ = now;
    d.frame(dt, draw || drawEveryFrame_);
    if (d.quitRequested()) ended_ = true;
    return !ended_;
}

bool Loop::screenshot(const std::string& path, std::string& error) {
    // Asked for before the frame is drawn, because saveScreenshot() runs only once frame() has
    // returned.
    if (pf::backend::Drawing* d = pf::backend::current().drawing) d->keepNextFrame();
    if (!frame(true)) return true;  // the run ended first: nothing to take
    return pf::saveScreenshot(path, error);
}
