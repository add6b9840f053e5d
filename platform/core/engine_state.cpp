// Which engine state is in use: the runtimes' while one lives, else the process's own.
#include "platform/core/engine_state.h"

namespace pf::detail {
namespace {
// The runtimes' state while one holds it (set and cleared on the thread that makes and ends
// runtimes, while no worker of the state runs).
EngineState* running = nullptr;
std::weak_ptr<EngineState> held;

EngineState& unheld() {
    // A program that holds no runtime (a unit test of one part) still has an engine.
    static EngineState own;
    return own;
}
}  // namespace

EngineState& engine() { return running ? *running : unheld(); }

std::shared_ptr<EngineState> holdEngine() {
    if (std::shared_ptr<EngineState> state = held.lock()) return state;
    std::shared_ptr<EngineState> state(new EngineState, [](EngineState* s) {
        delete s;  // its members still reach it while they go
        running = nullptr;
    });
    running = state.get();
    held = state;
    return state;
}

}  // namespace pf::detail
