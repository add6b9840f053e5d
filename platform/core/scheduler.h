// The scheduler: the engine's per-frame lists of pending one-shot timers, nodes with running
// actions and nodes stepped every frame (particle systems). The director runs them at steps 3
// and 4 of its frame and clears them at reset; nodes join and leave them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pf/action.h"
#include "pf/node.h"

namespace pf {

// A running action and the frame it was started in (it is first stepped in the next one).
struct Node::ActionEntry {
    ActionPtr action;
    uint64_t startFrame = 0;
    bool dead = false;
};

namespace detail {

// The lists themselves, kept in the engine's state (platform/core/engine_state.h).
struct Timer {
    Node* node;
    std::string key;
    double delay;
    double elapsed = 0;
    uint64_t armedFrame;
    std::function<void(float)> fn;
    bool alive = true;
};
struct Stepped {
    Node* node;
    std::function<void(double)> step;
};
struct SchedulerLists {
    std::vector<Timer> timers;       // in the order armed
    std::vector<Node*> actionNodes;  // a node's place is its listIndex; null once it left
    std::vector<Stepped> stepped;
};

// Director's frame counter as seen by timers and actions armed now: something started while
// frame F runs is first stepped in frame F + 1.
uint64_t currentFrame();

// ---- timers ---------------------------------------------------------------------------------
void scheduleTimer(Node* node, const std::string& key, float delay, std::function<void(float)> fn);
void cancelTimer(Node* node, const std::string& key);
bool hasTimer(const Node* node, const std::string& key);
void cancelTimersOf(Node* node);
// `afterEach` (may be empty) runs after every timer that fired, before the next one.
void fireDueTimers(double dt, uint64_t frame, const std::function<void()>& afterEach = {});
void clearTimers();

// ---- actions --------------------------------------------------------------------------------
// Nodes that have at least one running action; a node leaves the list once its last action
// finished, so finished actions cost nothing.
void joinActionList(Node* node);
void leaveActionList(Node* node);
void stepActions(double dt, uint64_t frame);
void clearActionList();

// ---- nodes stepped every frame (particle systems) ---------------------------------------------
void joinSteps(Node* node, std::function<void(double)> step);
void leaveSteps(Node* node);
void runSteps(double dt);
void clearSteps();

}  // namespace detail
}  // namespace pf
