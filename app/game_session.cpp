#include "app/game_session.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include <unistd.h>

#include "app/app_delegate.h"
#include "app/automation/monkey.h"
#include "app/automation/script.h"
#include "app/automation/script_player.h"
#include "app/command_line.h"
#include "app/loop.h"
#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "scenes/scene_registry.h"
#include "app/signals.h"
#include "bridge/services.h"
#include "pf/backend.h"
#include "pf/pf.h"
#include "platform/backend/posix/posix_files.h"

namespace fs = std::filesystem;
using pf::backend::InputEvent;

namespace {

// One write a line, so that no other line (the signal watchdog's) can land inside it.
void complain(const std::string& message) {
    std::string line = "quorvel: " + message + "\n";
    std::fflush(stderr);
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

// Files the run writes its log and trace into; closed at the end.
struct OpenFile {
    std::FILE* f = nullptr;
    ~OpenFile() {
        if (f) std::fclose(f);
    }
};

bool openOutput(const std::string& path, OpenFile& file, const char* what) {
    if (path.empty()) return true;
    std::string error;
    int fd = pf::posix::openStream(path, error);
    file.f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file.f) {
        if (fd >= 0) ::close(fd);
        complain(std::string("cannot open the ") + what + " file " + path + (fd < 0 ? ": " + error : ""));
        return false;
    }
    return true;
}

// A run that a signal cut short says so, with the script line it was at (0: no script).
int interrupted(int line) {
    std::string at = line > 0 ? " at line " + std::to_string(line) : "";
    complain(std::string("the run was interrupted by ") + quorvel::signalName(quorvel::endingSignal()) + at +
             " before its end");
    return 3;
}

}  // namespace

struct GameSession::State {
    CommandLine cl;
    std::vector<ScriptCommand> script;
    OpenFile logFile, traceFile;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Loop> loop;
    std::unique_ptr<ScriptPlayer> player;
    // The state the scenes hand to each other, current for the whole run.
    GameState game;
    CurrentGameState currentGame{game};
    // The engine's state: the log and trace into the files above, the services, the host's
    // backend. It goes before the files are closed.
    pf::Runtime runtime;
    uint64_t seed = 0;  // the game's random draws', and the monkey's
    int status = 0;
    bool launched = false;
    bool finished = false;
};

GameSession::GameSession(std::unique_ptr<State> state) : s_(std::move(state)) {}

GameSession::~GameSession() { finish(); }

std::unique_ptr<GameSession> GameSession::start(const std::vector<std::string>& args, const std::string& executableDir,
                                                const HostMaker& makeHost, int& status) {
    quorvel::installSignalHandlers();
    auto s = std::make_unique<State>();
    CommandLine& cl = s->cl;
    std::string error;
    if (!parseCommandLine(args, cl, error)) {
        complain(error);
        status = 2;
        return nullptr;
    }
    if (cl.help) {
        std::fputs(usageText().c_str(), stdout);
        status = 0;
        return nullptr;
    }
    if (!cl.script.empty() && !loadScript(cl.script, s->script, error)) {
        complain(error);
        status = 2;
        return nullptr;
    }
    status = 1;

    // Where the game reads and writes.
    std::string assets = cl.assets;
    if (assets.empty()) {
        for (const std::string& dir : defaultAssetsDirs(executableDir))
            if (fs::is_directory(dir)) {
                assets = dir;
                break;
            }
        if (assets.empty()) {
            std::string looked;
            for (const std::string& dir : defaultAssetsDirs(executableDir))
                looked += (looked.empty() ? "" : ", ") + dir;
            complain("no assets folder (looked in " + looked + "); build them with `make build` or give --assets DIR");
            return nullptr;
        }
    } else if (std::error_code st; !fs::is_directory(assets, st)) {
        fs::file_status what = fs::status(assets, st);
        complain("the assets folder " + assets +
                 (!fs::exists(what)                                        ? " does not exist"
                  : fs::is_regular_file(what)                              ? " is a file, not a folder"
                  : fs::is_fifo(what)                                      ? " is a FIFO, not a folder"
                  : fs::is_character_file(what) || fs::is_block_file(what) ? " is a device, not a folder"
                                                                           : " is not a folder"));
        return nullptr;
    }
    std::error_code ec;
    fs::path assetsAbs = fs::absolute(assets, ec);
    pf::setAssetsDir(ec ? assets : assetsAbs.string());
    std::string saveDir = cl.saveDir.empty() ? defaultSaveDir() : cl.saveDir;
    fs::path saveAbs = fs::absolute(saveDir, ec);
    pf::setWritableDir(ec ? saveDir : saveAbs.string());

    if (!openOutput(cl.logFile, s->logFile, "log") || !openOutput(cl.traceFile, s->traceFile, "trace")) return nullptr;
    if (s->logFile.f) s->runtime.setLogFile(s->logFile.f);
    if (s->traceFile.f) s->runtime.setTraceFile(s->traceFile.f);
    // The photo's leftovers of a run killed while writing it.
    int stale = pf::posix::removeStaleTemporaries((fs::path(pf::writableDir()) / "Image_Save.png").string());
    if (stale > 0) pf::log("removed %d unfinished Image_Save.png left by an earlier run", stale);

    s->seed = cl.seed ? *cl.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    seedGameRandom(s->seed);

    std::unique_ptr<pf::JavaBridge> services = makeServices(cl.services);
    if (!services) {
        complain("the " + cl.services + " services are not available in this build");
        return nullptr;
    }
    s->runtime.setJavaBridge(std::move(services));
    std::unique_ptr<GameSession> run(new GameSession(std::move(s)));
    State& st = *run->s_;

    // The platform loads the game: the app-init hook makes the application object, which is
    // asked for its drawing-surface attributes before the surface exists.
    quorvel_app_init(nullptr);
    pf::Application* app = pf::Application::getInstance();
    if (!app) {
        complain("no application object");
        return nullptr;
    }
    app->initContextAttrs();

    st.host = makeHost(cl, error);
    if (!st.host) {
        complain("cannot start: " + error);
        return nullptr;
    }
    // Taken down after the scenes, their textures and sounds, before the services and the log.
    st.runtime.installBackend([&st] { st.host->install(); },
                              [&st] {
                                  st.host->uninstall();
                                  st.loop.reset();
                                  st.host.reset();
                              });

    status = 0;
    if (st.host->launchesInSteps()) return run;
    if (!run->launch()) status = 1;
    return run;
}

bool GameSession::launch() {
    State& st = *s_;
    st.launched = true;
    pf::Application* app = pf::Application::getInstance();
    if (!app->didFinishLaunching()) {
        complain("the launch failed");
        finish();  // the run ends at once, with status 1
        st.status = 1;
        return false;
    }
    // (the browser may still be fetching its assets: then the first scene waits with a ring)
    const CommandLine& cl = st.cl;
    if (!cl.startClass.empty()) goToScene(cl.startClass);
    // Scripts in a window are paced so they can be watched; headless scripts run flat out.
    bool paced = !st.host->pacesFrames() && (!st.host->headless() || st.script.empty()) && !cl.monkey();
    st.loop = std::make_unique<Loop>(*app, cl.usesFixedStep(), paced, !st.host->headless());
    if (!cl.script.empty()) st.player = std::make_unique<ScriptPlayer>(st.script);
    return true;
}

bool GameSession::launching() const { return !s_->launched && !s_->finished; }

bool GameSession::step() {
    if (launching()) {
        if (!pf::TextureCache::get().makeFirstSceneAhead()) launch();
        return !s_->finished;
    }
    if (s_->finished || !s_->loop) return false;
    if (s_->player) return s_->player->step(*s_->loop);
    if (s_->cl.monkey()) {  // the monkey plays its events to the end in one go
        Loop& loop = *s_->loop;
        MonkeyHost host{[&](InputEvent::Kind k, float x, float y) { loop.pointer(k, x, y); },
                        [&](int code) { loop.key(code); }, [&](InputEvent::Kind k) { loop.lifecycle(k); },
                        [&] { return loop.frame(); }};
        MonkeyOptions monkey;
        monkey.events = s_->cl.monkeyEvents;
        monkey.seed = s_->seed;  // one seed repeats the whole run
        s_->status = runMonkey(host, monkey, stdout);
        return false;
    }
    return s_->loop->frame();
}

int GameSession::finish() {
    State& s = *s_;
    if (s.finished) return s.status;
    s.finished = true;
    if (s.player) {
        s.status = s.player->status();
        // A script whose photo could not be written has failed, with the reason.
        pf::flushPendingSaves();
        for (const std::string& failure : pf::photoFailures()) {
            complain("the photo was not saved: " + failure);
            s.status = 1;
        }
    }
    if (quorvel::endingSignal() && (s.player || s.cl.monkey())) s.status = interrupted(s.player ? s.player->line() : 0);
    // A photo still being written is finished first; then the scenes go before their textures.
    s.runtime.shutdown();
    s.loop.reset();
    s.host.reset();
    if (int sig = quorvel::endingSignal(); sig && s.status != 3)
        complain(std::string("ended by ") + quorvel::signalName(sig));
    quorvel::clearEndingSignal();  // the run has ended in time: the watchdog stands down
    std::fflush(stdout);
    return s.status;
}

int runGame(const std::vector<std::string>& args, const std::string& executableDir, const HostMaker& makeHost) {
    int status = 0;
    std::unique_ptr<GameSession> run = GameSession::start(args, executableDir, makeHost, status);
    if (!run) return status;
    while (run->step()) {}
    return run->finish();
}
