// Engine-private bookkeeping shared by the core's translation units: the per-frame lists of
// running actions, pending timers and stepped nodes, and the input dispatcher.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pf/node.h"

namespace pf {

struct Touch;

namespace detail {

// Director's frame counter as seen by timers and actions armed now: something started while
// frame F runs is first stepped in frame F + 1.
uint64_t currentFrame();

// ---- timers ---------------------------------------------------------------------------------
void scheduleTimer(Node* node, const std::string& key, float delay, std::function<void(float)> fn);
void cancelTimer(Node* node, const std::string& key);
bool hasTimer(const Node* node, const std::string& key);
void cancelTimersOf(Node* node);
void fireDueTimers(double dt, uint64_t frame);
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

// Scene-graph helpers.
void enterTree(Node* node);
void exitTree(Node* node);
// Stops the actions and timers of a node and its whole subtree.
void cleanupTree(Node* node);
bool isInScene(const Node* node, const Node* scene);

}  // namespace detail
}  // namespace pf
