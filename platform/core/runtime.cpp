// The engine's set-up and its one tear-down.
#include "pf/runtime.h"

#include "pf/audio.h"
#include "pf/director.h"
#include "pf/java_bridge.h"
#include "pf/log.h"
#include "pf/particle.h"
#include "pf/ref.h"
#include "pf/render_target.h"
#include "pf/sprite.h"
#include "platform/core/engine_state.h"

namespace pf {

Runtime::Runtime() : state_(detail::holdEngine()) {}

Runtime::~Runtime() { shutdown(); }

// The flag, like those in the setters below, records that the hook was set through this object, so
// shutdown() resets only such hooks.
void Runtime::setLogFile(std::FILE* f) {
    pf::setLogFile(f);
    logFile_ = true;
}

void Runtime::setTraceFile(std::FILE* f) {
    pf::setTraceFile(f);
    traceFile_ = true;
}

void Runtime::setLogObserver(std::function<void(const std::string&)> fn) {
    pf::setLogObserver(std::move(fn));
    logObserver_ = true;
}

void Runtime::setTraceObserver(std::function<void(const std::string&)> fn) {
    pf::setTraceObserver(std::move(fn));
    traceObserver_ = true;
}

void Runtime::setJavaBridge(std::unique_ptr<JavaBridge> bridge) {
    pf::setJavaBridge(std::move(bridge));
    bridge_ = true;
}

void Runtime::installBackend(std::function<void()> install, std::function<void()> uninstall) {
    if (install) install();
    // An empty uninstall becomes a function that does nothing, so uninstall_ is callable after
    // this.
    uninstall_ = uninstall ? std::move(uninstall) : [] {};
}

void Runtime::shutdown() {
    if (down_) return;
    // Set before any work, so a nested call, or the destructor after an explicit shutdown, returns
    // at once.
    down_ = true;
    flushPendingSaves();
    Director::get().reset();
    // Objects freed here may hold textures, so they go before the cache is cleared and before the
    // backend is uninstalled.
    drainAutoreleasePool();
    TextureCache::get().clear();
    ParticleSystem::forgetLoadedFiles();
    AudioPlayer::get().reset();
    if (uninstall_) {
        std::function<void()> uninstall = std::move(uninstall_);
        // Emptied before the call, so the member no longer holds the callback while it runs.
        uninstall_ = nullptr;
        uninstall();
    }
    // Hooks are removed last, so that whatever the steps above log or trace still reaches them.
    if (bridge_) pf::setJavaBridge(nullptr);
    if (logObserver_) pf::setLogObserver(nullptr);
    if (traceObserver_) pf::setTraceObserver(nullptr);
    if (logFile_) pf::setLogFile(nullptr);
    if (traceFile_) pf::setTraceFile(nullptr);
}

}  // namespace pf
