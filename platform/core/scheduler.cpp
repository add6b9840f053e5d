// The scheduler: the engine's per-frame lists (running actions, pending timers, stepped nodes)
// and the frame counter they are armed against.
#include "platform/core/scheduler.h"

#include <algorithm>

#include "pf/action.h"
#include "pf/director.h"
#include "platform/core/engine_internal.h"
#include "platform/core/engine_state.h"

namespace pf {
namespace detail {

uint64_t currentFrame() { return Director::get().getFrameCount(); }

// ---- timers ---------------------------------------------------------------------------------
namespace {
std::vector<Timer>& timers() { return engine().scheduler.timers; }
constexpr double kEpsilon = 1e-6;
}  // namespace

void scheduleTimer(Node* node, const std::string& key, float delay, std::function<void(float)> fn) {
    if (hasTimer(node, key)) return;  // a pending timer keeps its first delay
    Timer t{node, key, std::max(0.0, static_cast<double>(delay)), 0, currentFrame(), std::move(fn)};
    timers().push_back(std::move(t));
    ++NodeAccess::timerCount(node);
}

void cancelTimer(Node* node, const std::string& key) {
    for (Timer& t : timers())
        if (t.alive && t.node == node && t.key == key) {
            t.alive = false;
            --NodeAccess::timerCount(node);
        }
}

bool hasTimer(const Node* node, const std::string& key) {
    for (const Timer& t : timers())
        if (t.alive && t.node == node && t.key == key) return true;
    return false;
}

void cancelTimersOf(Node* node) {
    if (NodeAccess::timerCount(node) == 0) return;
    for (Timer& t : timers())
        if (t.alive && t.node == node) t.alive = false;
    NodeAccess::timerCount(node) = 0;
}

static void compactTimers() {
    auto& v = timers();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Timer& t) { return !t.alive; }), v.end());
}

void fireDueTimers(double dt, uint64_t frame, const std::function<void()>& afterEach) {
    auto& v = timers();
    // Count this frame for every timer armed before it; remember which are due, in arming order.
    std::vector<size_t> due;
    for (size_t i = 0; i < v.size(); ++i) {
        Timer& t = v[i];
        if (!t.alive || t.armedFrame >= frame) continue;
        t.elapsed += dt;
        if (t.elapsed + kEpsilon >= t.delay) due.push_back(i);
    }
    for (size_t i : due) {
        // A callback may cancel later timers, destroy their nodes or arm new ones (appended, so
        // the indices of the due ones stay valid while nothing is erased).
        Timer& t = timers()[i];
        if (!t.alive) continue;
        t.alive = false;
        Node* node = t.node;
        --NodeAccess::timerCount(node);
        std::function<void(float)> fn = std::move(t.fn);
        float elapsed = static_cast<float>(t.elapsed);
        node->retain();
        fn(elapsed);
        node->release();
        if (afterEach) afterEach();
    }
    compactTimers();
}

void clearTimers() {
    for (Timer& t : timers())
        if (t.alive) NodeAccess::timerCount(t.node) = 0;
    timers().clear();
}

// ---- actions --------------------------------------------------------------------------------
namespace {
std::vector<Node*>& actionNodes() { return engine().scheduler.actionNodes; }
}  // namespace

void joinActionList(Node* node) {
    long& idx = NodeAccess::listIndex(node);
    if (idx >= 0) return;
    idx = static_cast<long>(actionNodes().size());
    actionNodes().push_back(node);
}

void leaveActionList(Node* node) {
    long& idx = NodeAccess::listIndex(node);
    if (idx < 0) return;
    // (a node kept past its runtime's end finds another list, where it has no place)
    auto& v = actionNodes();
    const auto at = static_cast<size_t>(idx);
    if (at < v.size() && v[at] == node) v[at] = nullptr;  // compacted after the step
    idx = -1;
}

static void compactActionNodes() {
    auto& v = actionNodes();
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r]) continue;
        v[w] = v[r];
        NodeAccess::listIndex(v[w]) = static_cast<long>(w);
        ++w;
    }
    v.resize(w);
}

static void stepNodeActions(Node* node, double dt, uint64_t frame) {
    auto& list = NodeAccess::actions(node);
    NodeAccess::stepping(node) = true;
    // Index loop: an action's callback may start new actions on this node (appended, stepped
    // from the next frame on) or stop them all (marked dead, freed after the loop).
    for (size_t i = 0; i < list.size(); ++i) {
        auto* e = list[i].get();
        if (e->dead || e->startFrame >= frame) continue;
        double left = e->action->step(dt);
        if (left >= 0 || e->action->isDone()) e->dead = true;
    }
    NodeAccess::stepping(node) = false;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->dead; }), list.end());
    if (list.empty()) leaveActionList(node);
}

void stepActions(double dt, uint64_t frame) {
    auto& v = actionNodes();
    size_t n = v.size();  // nodes that join during the step wait for the next frame anyway
    for (size_t i = 0; i < n; ++i) {
        Node* node = actionNodes()[i];
        if (!node) continue;
        node->retain();  // a callback that removes the node must not delete it under our feet
        stepNodeActions(node, dt, frame);
        node->release();
    }
    compactActionNodes();
}

void clearActionList() {
    for (Node* n : actionNodes())
        if (n) {
            NodeAccess::listIndex(n) = -1;
            NodeAccess::actions(n).clear();
        }
    actionNodes().clear();
}

// ---- stepped nodes --------------------------------------------------------------------------
namespace {
std::vector<Stepped>& steppedNodes() { return engine().scheduler.stepped; }
}  // namespace

void joinSteps(Node* node, std::function<void(double)> step) {
    if (!node) return;
    if (NodeAccess::stepped(node)) {
        for (Stepped& s : steppedNodes())
            if (s.node == node) {
                s.step = std::move(step);
                break;
            }
        return;
    }
    NodeAccess::stepped(node) = true;
    steppedNodes().push_back({node, std::move(step)});
}

void leaveSteps(Node* node) {
    if (!node || !NodeAccess::stepped(node)) return;
    NodeAccess::stepped(node) = false;
    for (Stepped& s : steppedNodes())
        if (s.node == node) s.node = nullptr;
}

void runSteps(double dt) {
    size_t n = steppedNodes().size();
    for (size_t i = 0; i < n; ++i) {
        Node* node = steppedNodes()[i].node;
        if (!node) continue;
        std::function<void(double)> fn = steppedNodes()[i].step;  // copy: the list may grow
        node->retain();
        fn(dt);
        node->release();
    }
    auto& v = steppedNodes();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Stepped& s) { return !s.node; }), v.end());
}

void clearSteps() {
    for (Stepped& s : steppedNodes())
        if (s.node) NodeAccess::stepped(s.node) = false;
    steppedNodes().clear();
}

}  // namespace detail
}  // namespace pf
