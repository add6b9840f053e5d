// quorvel in the browser: the page's canvas as the host, one game frame per animation frame.
// The page passes the command line (Module.arguments); the game's trace is handed to the page as
// it is written (Module.quorvelTrace), and the end of the run is told to it
// (Module.quorvelEnded(status)); so are what each frame cost (Module.quorvelFrameMs), when the
// first frame with a scene was drawn (Module.quorvelFirstFrameMs) and the game's clock
// (Module.quorvelGameTime, seconds). A phone held sideways shows "turn_me.png" and the game waits
// until it is upright again.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "pf/pf.h"
#include "platform/backend/web/web_platform.h"

namespace {

// clang-format off
EM_JS(void, quorvel_page_trace, (const char* line), {
    const text = UTF8ToString(line);
    (Module.quorvelTrace || (Module.quorvelTrace = [])).push(text);
    // The first scene on screen: the load time, in ms since the navigation began.
    if (!Module.quorvelFirstSceneMs && text.indexOf(' scene ') >= 0) Module.quorvelFirstSceneMs = performance.now();
});
// clang-format on

class PageHost : public GameHost {
public:
    explicit PageHost(std::unique_ptr<pf::web::Platform> web) : web_(std::move(web)) {}
    // The trace goes to the page from the run's own engine state, which is made with the run.
    void install() override {
        pf::setTraceObserver([](const std::string& line) { quorvel_page_trace(line.c_str()); });
        web_->install();
    }
    void uninstall() override { web_->uninstall(); }
    bool headless() const override { return false; }
    bool pacesFrames() const override { return true; }
    bool launchesInSteps() const override { return true; }

private:
    std::unique_ptr<pf::web::Platform> web_;
};

std::unique_ptr<GameHost> makePageHost(const CommandLine&, std::string& error) {
    auto web = pf::web::Platform::create("#canvas", pf::View::contextAttrs(), error);
    if (!web) return nullptr;
    return std::make_unique<PageHost>(std::move(web));
}

// The main-thread time of each of the last 600 frames, in ms (Module.quorvelFrameMs).
// clang-format off
EM_JS(void, quorvel_page_frame_ms, (double ms), {
    // The first frame drawn with a scene on screen, in ms since the navigation began.
    if (!Module.quorvelFirstFrameMs && Module.quorvelFirstSceneMs) Module.quorvelFirstFrameMs = performance.now();
    if (Module.quorvelFlushLog) Module.quorvelFlushLog();  // the frame's debug lines
    const f = Module.quorvelFrameMs || (Module.quorvelFrameMs = []);
    f.push(ms);
    if (f.length > 600) f.shift();
});
// clang-format on

// clang-format off
EM_JS(void, quorvel_page_time, (double seconds), { Module.quorvelGameTime = seconds; });
// clang-format on

// clang-format off
EM_JS(void, quorvel_page_ended, (int status), {
    if (Module.quorvelFlushLog) Module.quorvelFlushLog();
    Module.quorvelStatus = status;
    if (Module.quorvelEnded) Module.quorvelEnded(status);
});
// clang-format on

// A phone (its main pointer a finger) held sideways: wider than tall.
// clang-format off
EM_JS(int, quorvel_phone_sideways, (), {
    const finger = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return finger && window.innerWidth > window.innerHeight ? 1 : 0;
});
// clang-format on

std::unique_ptr<GameSession> run;

// The portrait game waits while a phone is held sideways, with a picture that asks to turn it.
void followOrientation() {
    const bool sideways = quorvel_phone_sideways() != 0;
    pf::Director& d = pf::Director::get();
    if (sideways != !d.standIn().empty()) d.setStandIn(sideways ? "turn_me.png" : "");
}

// The launch goes in turns of about this long, each its own task (one picture may take longer),
// so the page answers and draws its loading picture meanwhile; then the frames follow the
// animation frames.
constexpr double kLaunchTurnMs = 8.0;

void frame() {
    followOrientation();
    double start = emscripten_get_now();
    if (run && run->launching()) {
        bool more = true;
        while (more && run->launching() && emscripten_get_now() - start < kLaunchTurnMs) more = run->step();
        if (more && !run->launching()) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        if (more) return;
    }
    bool more = run && run->step();
    quorvel_page_frame_ms(emscripten_get_now() - start);
    quorvel_page_time(pf::Director::get().getTime());
    if (more) return;
    int status = run ? run->finish() : 1;
    run.reset();
    emscripten_cancel_main_loop();
    quorvel_page_ended(status);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = 0;
    run = GameSession::start(args, "/", makePageHost, status);
    if (!run) {
        quorvel_page_ended(status);
        return status;
    }
    emscripten_set_main_loop(frame, 0, false);
    if (run->launching()) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}
