/*
 * Runs one whole session of the game: it settles the options and folders, creates the application
 * object and the SDL platform, launches the game, drives it frame by frame and takes everything
 * down again. Window events and script commands end up in the same handler of the loop, so the
 * game cannot tell them apart. The order of the start matters: folders, log, random seed and
 * services are in place before the application object is made, and that object names its
 * drawing-surface attributes before the platform is created from them. The end runs the other way,
 * with the platform removed after the scenes, textures and audio that use it.
 */
#include "app/automation/game_run.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/app_delegate.h"
#include "app/automation/command_line.h"
#include "app/automation/dump.h"
#include "app/automation/script.h"
#include "app/game_random.h"
#include "app/scene_registry.h"
#include "bridge/services.h"
#include "pf/backend.h"
#include "pf/pf.h"
#include "platform/backend/sdl/sdl_platform.h"

namespace fs = std::filesystem;
using pf::backend::InputEvent;

namespace {

// Serves twice: as the time a fixed-step frame advances the game, and as the frame interval while
// the director has none of its own.
constexpr double kFixedStep = 1.0 / 60.0;

void complain(const std::string& message) { std::fprintf(stderr, "quorvel: %s\n", message.c_str()); }

// Files the run writes its log and trace into; closed at the end.
struct OpenFile {
    // Stays null when no file was asked for, and the destructor then closes nothing.
    std::FILE* f = nullptr;
    ~OpenFile() {
        if (f) std::fclose(f);
    }
};

// The frame loop and the one path every input takes: SDL's events and the script's alike.
class Loop {
public:
    // Both references are kept, not owned, so the platform and the application must outlive the
    // loop. Reading the clock here makes the first frame measure its time from the loop's creation
    // instead of from zero.
    Loop(pf::sdl::Platform& sdl, pf::Application& app, bool fixedStep, bool paced)
        : sdl_(sdl), app_(app), fixedStep_(fixedStep), paced_(paced), drawEveryFrame_(!sdl.headless()) {
        last_ = sdl_.window().now();
    }

    bool ended() const { return ended_; }

    // An event in window pixels, from the window system or from a script.
    void handle(const InputEvent& e) {
        pf::Director& d = pf::Director::get();
        switch (e.kind) {
            case InputEvent::PointerDown:
            case InputEvent::PointerMove:
            case InputEvent::PointerUp: {
                // The director takes the phase as a number: 0 for down, 1 for move, 2 for up.
                int phase = e.kind == InputEvent::PointerDown ? 0 : e.kind == InputEvent::PointerMove ? 1 : 2;
                pf::Vec2 p = pf::backend::windowToDesign(e.x, e.y, sdl_.window().pixelWidth(),
                                                         sdl_.window().pixelHeight(), designSize());
                d.queueTouch(e.pointer, p, phase);
                break;
            }
            case InputEvent::KeyUp: d.queueKeyReleased(e.key); break;
            // Touches and keys are queued with the director, but the two lifecycle events call the
            // application at once, outside any frame.
            case InputEvent::Background: app_.didEnterBackground(); break;
            case InputEvent::Foreground: app_.willEnterForeground(); break;
            // Only sets the flag; frame() looks at it after the window's events and returns before
            // the game runs again.
            case InputEvent::Quit: ended_ = true; break;
        }
    }

    // A script's touch at a design-space point, turned into window pixels like a real mouse.
    void pointer(InputEvent::Kind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.pointer = 0;
        // Fills e.x and e.y with window pixels, which handle() turns back into design units with
        // the same sizes. The detour makes a script's touch pass through the same conversion as a
        // mouse click.
        pf::backend::designToWindow({x, y}, sdl_.window().pixelWidth(), sdl_.window().pixelHeight(), designSize(),
                                    e.x, e.y);
        handle(e);
    }
    void lifecycle(InputEvent::Kind kind) {
        InputEvent e;
        e.kind = kind;
        handle(e);
    }
    // Sends a release only; the event switch has no case for a key going down.
    void key(int code) {
        InputEvent e;
        e.kind = InputEvent::KeyUp;
        e.key = code;
        handle(e);
    }

    // One frame: the window's events, the game's frame (drawn when asked or in a window), then
    // the pause that keeps a window at its frame rate. False once the run is over.
    bool frame(bool draw = false) {
        if (ended_) return false;
        // The vector is a member so its storage is reused; clearing it keeps the last frame's
        // events from being handled twice.
        events_.clear();
        sdl_.window().poll(events_);
        for (const InputEvent& e : events_) handle(e);
        if (ended_) return false;

        pf::Director& d = pf::Director::get();
        // An interval of zero would clamp dt to 0 below and stop game time in a real-time run, so
        // 1/60 s takes its place.
        double interval = d.getAnimationInterval() > 0 ? d.getAnimationInterval() : kFixedStep;
        if (paced_) {
            // Sleeps for what is left of the interval since the last frame began. With last_ at
            // 10.000 s, an interval of 0.017 s and the clock at 10.010 s, the wait is 0.007 s; a
            // late frame gives a negative wait and no sleep.
            double wait = last_ + interval - sdl_.window().now();
            if (wait > 0) sdl_.window().sleep(wait);
            if (!d.isAnimating()) sdl_.window().sleep(0.05);  // in the background: idle
        }
        double now = sdl_.window().now();
        // A fixed step ignores the clock, so a script gives the same frame times however fast the
        // machine is. Otherwise the elapsed time is held between 0 and one interval: after a stall
        // of half a second the game advances by one interval only, slowing down instead of
        // jumping.
        double dt = fixedStep_ ? kFixedStep : std::min(std::max(now - last_, 0.0), interval);
        // Taken after the sleep, so the next wait and the next dt both count from the start of
        // this frame.
        last_ = now;
        d.frame(dt, draw || drawEveryFrame_);
        // A quit asked for by the game ends the run after the frame that asked, not in the middle
        // of it.
        if (d.quitRequested()) ended_ = true;
        return !ended_;
    }

    // Runs one extra frame with drawing forced, because headless frames are otherwise not drawn
    // and there would be no current picture to read. A screenshot therefore moves the game on by
    // one frame.
    bool screenshot(const std::string& path, std::string& error) {
        if (!frame(true)) return true;  // the run ended first: nothing to take
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!sdl_.drawing().readPixels(nullptr, rgba, w, h)) {
            error = "cannot read the picture back";
            return false;
        }
        std::error_code ec;
        // A bare file name has no parent folder, so nothing is created for it. A folder that
        // cannot be made is not reported here; the caller sees the error of the PNG write instead.
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        return pf::sdl::writePng(path, rgba, w, h, error);
    }

private:
    // Before a view exists this falls back to the same 768 x 1024 that the launch sets as the
    // design resolution.
    static pf::Size designSize() {
        pf::View* v = pf::Director::get().getView();
        return v ? v->getDesignResolutionSize() : pf::Size(768, 1024);
    }

    pf::sdl::Platform& sdl_;
    pf::Application& app_;
    bool fixedStep_;
    bool paced_;
    bool drawEveryFrame_;
    bool ended_ = false;
    double last_ = 0;
    std::vector<InputEvent> events_;
};

// Plays the script; 0 when it ran to its end (or to quit), 1 when a file could not be written.
int play(Loop& loop, const std::vector<ScriptCommand>& script) {
    for (const ScriptCommand& c : script) {
        // Checked before each command, so closing the window during a script skips the rest and
        // still counts as a normal end.
        if (loop.ended()) break;
        switch (c.kind) {
            case ScriptCommand::Frames:
                // The body is empty because frame() does the work in the condition; it returns
                // false once the run is over, which stops the count early.
                for (long i = 0; i < c.frames && loop.frame(); ++i) {
                }
                break;
            case ScriptCommand::Down:
            case ScriptCommand::Move:
            case ScriptCommand::Up:
                // Each of the three is followed by one frame, so the game runs between two pointer
                // commands in a row.
                loop.pointer(c.kind == ScriptCommand::Down   ? InputEvent::PointerDown
                             : c.kind == ScriptCommand::Move ? InputEvent::PointerMove
                                                             : InputEvent::PointerUp,
                             c.x1, c.y1);
                loop.frame();
                break;
            case ScriptCommand::Tap:
                // Press and release go into separate frames, so a tap lasts one whole frame.
                loop.pointer(InputEvent::PointerDown, c.x1, c.y1);
                loop.frame();
                loop.pointer(InputEvent::PointerUp, c.x1, c.y1);
                loop.frame();
                break;
            case ScriptCommand::Drag: {
                loop.pointer(InputEvent::PointerDown, c.x1, c.y1);
                loop.frame();
                // The next move to send, kept across frames so that no move is repeated. When
                // there are more moves than frames, several can fall due in one frame and are sent
                // together before it runs.
                long next = 1;
                for (long f = 1; f <= c.frames && !loop.ended(); ++f) {
                    for (; next <= c.moves && dragMoveFrame(next, c.moves, c.frames) <= f; ++next) {
                        // The fraction runs from 1/moves up to 1. Four moves from x 100 to x 300
                        // land on 150, 200, 250 and 300. With no moves the loop is not entered, so
                        // there is no division by zero.
                        float t = static_cast<float>(next) / static_cast<float>(c.moves);
                        loop.pointer(InputEvent::PointerMove, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
                    }
                    loop.frame();
                }
                loop.pointer(InputEvent::PointerUp, c.x2, c.y2);
                loop.frame();
                break;
            }
            case ScriptCommand::Key:
                loop.key(c.key);
                loop.frame();
                break;
            // Takes effect at once and runs no frame; a script that wants time in the background
            // must ask for frames itself.
            case ScriptCommand::Background: loop.lifecycle(InputEvent::Background); break;
            case ScriptCommand::Foreground: loop.lifecycle(InputEvent::Foreground); break;
            case ScriptCommand::Screenshot: {
                std::string error;
                if (!loop.screenshot(c.file, error)) {
                    complain("line " + std::to_string(c.line) + ": cannot write the screenshot " + c.file + ": " + error);
                    return 1;
                }
                break;
            }
            // Unlike a screenshot, a dump runs no frame and shows the scene as the last one left
            // it.
            case ScriptCommand::Dump: {
                std::string error;
                if (!writeDump(c.file, error)) {
                    complain("line " + std::to_string(c.line) + ": cannot write the dump " + c.file + ": " + error);
                    return 1;
                }
                break;
            }
            case ScriptCommand::Quit: return 0;
        }
    }
    return 0;
}

// An empty path means the output was not asked for: that is a success with file.f left null, which
// the caller tests before hooking it up. An existing file is emptied.
bool openOutput(const std::string& path, OpenFile& file, const char* what) {
    if (path.empty()) return true;
    file.f = std::fopen(path.c_str(), "w");
    if (!file.f) {
        complain(std::string("cannot open the ") + what + " file " + path);
        return false;
    }
    return true;
}

}  // namespace

int runGame(const std::vector<std::string>& args, const std::string& executableDir) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(args, cl, error)) {
        complain(error);
        return 2;
    }
    if (cl.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    std::vector<ScriptCommand> script;
    // The script is read in full before anything is started, so a mistake in it ends the run with
    // status 2 and nothing to take down.
    if (!cl.script.empty() && !loadScript(cl.script, script, error)) {
        complain(error);
        return 2;
    }

    // Where the game reads and writes.
    std::string assets = cl.assets;
    if (assets.empty()) {
        // The first default folder that exists wins. A folder given on the command line gets no
        // such search and must exist.
        for (const std::string& dir : defaultAssetsDirs(executableDir))
            if (fs::is_directory(dir)) {
                assets = dir;
                break;
            }
        if (assets.empty()) {
            std::string looked;
            for (const std::string& dir : defaultAssetsDirs(executableDir)) looked += (looked.empty() ? "" : ", ") + dir;
            complain("no assets folder (looked in " + looked + "); build them with `make build` or give --assets DIR");
            return 1;
        }
    } else if (!fs::is_directory(assets)) {
        complain("the assets folder " + assets + " does not exist");
        return 1;
    }
    std::error_code ec;
    // Made absolute so that a later change of working directory cannot move it; if that fails, the
    // path is used as it was given. The save folder below is treated the same way.
    fs::path assetsAbs = fs::absolute(assets, ec);
    pf::setAssetsDir(ec ? assets : assetsAbs.string());
    std::string saveDir = cl.saveDir.empty() ? defaultSaveDir() : cl.saveDir;
    fs::path saveAbs = fs::absolute(saveDir, ec);
    pf::setWritableDir(ec ? saveDir : saveAbs.string());

    OpenFile logFile, traceFile;
    if (!openOutput(cl.logFile, logFile, "log") || !openOutput(cl.traceFile, traceFile, "trace")) return 1;
    if (logFile.f) pf::setLogFile(logFile.f);
    if (traceFile.f) pf::setTraceFile(traceFile.f);
    // Declared after the two files, so it is destroyed before them on every return from here on:
    // the log and trace hooks are cleared while their files are still open.
    struct Unhook {
        ~Unhook() {
            pf::setLogFile(nullptr);
            pf::setTraceFile(nullptr);
        }
    } unhook;

    // Without a given seed, two 32-bit random draws fill the upper and lower halves of a 64-bit
    // one.
    seedGameRandom(cl.seed ? *cl.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());

    std::unique_ptr<pf::JavaBridge> services = makeServices(cl.services);
    if (!services) {
        complain("the " + cl.services + " services are not available in this build");
        return 1;
    }
    pf::setJavaBridge(std::move(services));

    // The platform loads the game: the app-init hook makes the application object, which is
    // asked for its drawing-surface attributes before the surface exists.
    quorvel_app_init(nullptr);
    // The hook returns nothing, so the object it created is fetched from the class itself.
    pf::Application* app = pf::Application::getInstance();
    if (!app) {
        complain("no application object");
        return 1;
    }
    app->initContextAttrs();

    pf::sdl::Options options;
    options.headless = cl.headless;
    options.width = cl.windowWidth;
    options.height = cl.windowHeight;
    options.fullscreen = cl.fullscreen;
    // Reads what initContextAttrs() has just stored, so that call has to come first.
    options.context = pf::View::contextAttrs();
    std::unique_ptr<pf::sdl::Platform> sdl = pf::sdl::Platform::create(options, error);
    if (!sdl) {
        complain("cannot start: " + error);
        return 1;
    }
    sdl->install();
    std::vector<uint8_t> icon;
    // A missing icon is no error; the window simply keeps the one it has.
    if (!sdl->headless() && pf::readAsset("icon.png", icon)) sdl->setWindowIcon(icon);

    int status = 0;
    // A failed launch does not return here: the platform is already installed, so it goes through
    // the same clean-up as a normal end.
    if (!app->didFinishLaunching()) {
        complain("the launch failed");
        status = 1;
    } else {
        // The launch has already started the main menu; a start class on the command line takes
        // its place.
        if (!cl.startClass.empty()) pf::Director::get().replaceScene(findSceneFactory(cl.startClass)());
        // Scripts in a window are paced so they can be watched; headless scripts run flat out.
        bool paced = !sdl->headless() || script.empty();
        // A headless run with no commands is paced too, as its open-ended loop would otherwise
        // take a whole processor core. The choice below tests the script's path, not its commands,
        // so an empty script file ends the run at once.
        Loop loop(*sdl, *app, cl.usesFixedStep(), paced);
        if (!cl.script.empty())
            status = play(loop, script);
        else
            while (loop.frame()) {
            }
    }

    // A photo still being written is finished first; then the scenes go before their textures.
    pf::flushPendingSaves();
    pf::Director::get().reset();
    pf::TextureCache::get().clear();
    pf::AudioPlayer::get().reset();
    // Uninstalled before it is destroyed, so that the engine is not left holding a platform that
    // is gone.
    sdl->uninstall();
    sdl.reset();
    pf::setJavaBridge(nullptr);
    std::fflush(stdout);
    return status;
}
