// The frame loop and the one path every input takes: the window system's events and a script's
// or the monkey's alike. It speaks only to the backend's interfaces (pf::backend::current()).
#pragma once

#include <string>
#include <vector>

#include "pf/backend.h"

namespace pf {
class Application;
}

class Loop {
public:
    // `fixedStep`: every frame advances the game clock by exactly 1/60 s; `paced`: a frame waits
    // for its time (a window at its frame rate); `drawEveryFrame`: a window, else a frame is
    // drawn only when something needs the picture.
    Loop(pf::Application& app, bool fixedStep, bool paced, bool drawEveryFrame);

    bool ended() const { return ended_; }

    // An event in window pixels, from the window system or from a script.
    void handle(const pf::backend::InputEvent& e);
    // A script's touch at a design-space point, turned into window pixels like a real mouse.
    void pointer(pf::backend::InputEvent::Kind kind, float x, float y);
    void lifecycle(pf::backend::InputEvent::Kind kind);
    void key(int code);

    // One frame: the window's events, the game's frame (drawn when asked or in a window), then
    // the pause that keeps a window at its frame rate. False once the run is over.
    bool frame(bool draw = false);
    // A frame drawn and kept, written as a PNG at `path` (true with nothing written when the run
    // ended first).
    bool screenshot(const std::string& path, std::string& error);

private:
    static pf::backend::Window& window() { return *pf::backend::current().window; }

    pf::Application& app_;
    bool fixedStep_;
    bool paced_;
    bool drawEveryFrame_;
    bool ended_ = false;
    double last_ = 0;
    std::vector<pf::backend::InputEvent> events_;
};
