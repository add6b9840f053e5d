// The engine's state from a host's set-up to its shutdown: the one place that knows in which
// order it is made and taken down. The game's run, every test fixture and every benchmark holds
// one and calls shutdown() (or lets it go out of scope) instead of a list of its own.
//
// The engine's state is one object that the runtime makes and owns (platform/core/engine_state.h):
// the director (the scenes, the input dispatcher, the end-of-frame hooks), the scheduler's
// timers, actions and stepped nodes, the autorelease pool, the texture cache (with what it loads
// ahead and the workers decoding it), the particle files and fonts read, the audio player (with
// its effects' worker), the photo writer, the current backend, the Java bridge, the folders, and
// the log and trace. Every X::get() of the engine reaches its part of that object; a runtime made
// while another lives shares the other's, and the state goes with the last of them, so each run
// starts from a state of its own. A host chooses what goes in (which backend, which log file,
// which services); the runtime takes it out again.
//
// Set-up, in the game's order (a test fixture may install the backend first: none of the three
// needs another):
//   1. the log and trace: where their lines go and who hears them, so the start is logged;
//   2. the services behind javaBridge();
//   3. the backend: its install makes its interfaces current (pf::backend::current()), gives the
//      audio player its device and the director its renderer.
// Then the host launches the app or runs its scene, and steps frames. The folders the game reads
// and writes (setAssetsDir, setWritableDir) and the view are the host's to set, once its runtime
// is made (set before, they would go into no run's state); shutdown leaves them as they are.
//
//   pf::Runtime runtime;
//   runtime.setLogFile(file);
//   runtime.installBackend(pf::headless::install, pf::headless::uninstall);
//   ...
//   runtime.shutdown();
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "pf/java_bridge.h"

namespace pf {

namespace detail {
struct EngineState;
}

class Runtime {
public:
    // Makes the engine's state, or shares it with the runtime already alive (a game run inside
    // a test): every X::get() of the engine reaches it until the last runtime holding it ends.
    Runtime();
    // Shuts down if shutdown() has not run, then lets go of the state (the last runtime's end
    // takes it down member by member: platform/core/engine_state.h).
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // 1. The log's lines into `f` (null: stderr), the trace's (null: none), and the observers
    // that hear each line. What is set here is put back at shutdown.
    void setLogFile(std::FILE* f);
    void setTraceFile(std::FILE* f);
    void setLogObserver(std::function<void(const std::string&)> fn);
    void setTraceObserver(std::function<void(const std::string&)> fn);

    // 2. The services behind javaBridge(); the none bridge again at shutdown.
    void setJavaBridge(std::unique_ptr<JavaBridge> bridge);

    // 3. Runs `install` now and `uninstall` at shutdown, once nothing the engine holds still
    // uses the backend (the host may end the backend itself there too).
    void installBackend(std::function<void()> install, std::function<void()> uninstall);
    bool backendInstalled() const { return static_cast<bool>(uninstall_); }

    // The one tear-down, in this order:
    //   1. a photo still being written is finished (the backend's files are still there);
    //   2. the scenes go, with their timers, actions and stepped nodes, the queued input, the
    //      touches under way and the end-of-frame hooks (Director::reset), and the frame clock;
    //   3. the autorelease pool is drained;
    //   4. the textures go: the cache, the pictures loaded ahead and the workers decoding them;
    //   5. the particle files read are forgotten;
    //   6. the audio player forgets its sounds and sets both volumes back to full;
    //   7. the backend is uninstalled (if installBackend was called);
    //   8. the none bridge is put back (if setJavaBridge was called);
    //   9. the log and trace lines go back to stderr and nowhere, and their observers are
    //      dropped (what was set here).
    // Steps 1 to 6 always run; a second shutdown does nothing.
    void shutdown();
    bool isShutDown() const { return down_; }

private:
    bool down_ = false;
    bool logFile_ = false, traceFile_ = false, logObserver_ = false, traceObserver_ = false;
    bool bridge_ = false;
    std::function<void()> uninstall_;
    std::shared_ptr<detail::EngineState> state_;
};

}  // namespace pf
