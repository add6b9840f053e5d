// Engine-private bookkeeping shared by the core's translation units: the node's fields the
// engine works on, the tree walks, and the scheduler's lists (platform/core/scheduler.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pf/node.h"
#include "platform/core/scheduler.h"

namespace pf {

struct Touch;

namespace detail {

// The node's private fields the engine's own code works on (the tree walks, the scheduler).
struct NodeAccess {
    static auto& actions(Node* n) { return n->actions_; }
    static bool& stepping(Node* n) { return n->steppingActions_; }
    static long& listIndex(Node* n) { return n->actionListIndex_; }
    static int& timerCount(Node* n) { return n->timerCount_; }
    static bool& stepped(Node* n) { return n->stepped_; }
    static bool& running(Node* n) { return n->running_; }
    static std::vector<Node*>& children(Node* n) { return n->children_; }
};

// Scene-graph helpers.
void enterTree(Node* node);
void exitTree(Node* node);
// Stops the actions and timers of a node and its whole subtree.
void cleanupTree(Node* node);
bool isInScene(const Node* node, const Node* scene);

}  // namespace detail
}  // namespace pf
