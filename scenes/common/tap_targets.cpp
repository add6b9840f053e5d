/*
 * Decides which of the targets collected for one tap get to act. run compares them by what is
 * drawn under the finger and then by drawing order, which drawnOver finds by listing the whole
 * tree from its root.
 */
#include "scenes/common/tap_targets.h"

#include <algorithm>

#include "scenes/common/scene_nodes.h"

namespace {

// The node's place in the drawing of its tree: children below 0 first, then the node, then the
// others, each in their own drawing order.
void drawingOrder(const pf::Node* n, std::vector<const pf::Node*>& out) {
    const std::vector<pf::Node*> kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawingOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) drawingOrder(kids[i], out);
}

const pf::Node* rootOf(const pf::Node* n) {
    while (n && n->getParent()) n = n->getParent();
    return n;
}

}  // namespace

bool TapTargets::drawnOver(const pf::Node* a, const pf::Node* b) {
    if (!a || !b || a == b) return false;
    const pf::Node* root = rootOf(a);
    if (root != rootOf(b)) return false;
    std::vector<const pf::Node*> order;
    drawingOrder(root, order);
    auto ia = std::find(order.begin(), order.end(), a);
    auto ib = std::find(order.begin(), order.end(), b);
    // Both nodes share a root, so both are in the list, and the later one is drawn on top.
    return ia > ib;
}

void TapTargets::run() {
    const bool anyButton = std::any_of(targets_.begin(), targets_.end(), [](const Target& t) { return t.button; });
    std::vector<Target> targets;
    // The swap empties the member list before an action runs, so a second run() repeats nothing.
    targets.swap(targets_);
    if (!anyButton) {
        for (Target& t : targets)
            if (t.action) t.action();
        return;
    }
    auto under = [this](const Target& t) { return scene_nodes::drawnUnder(t.node, at_); };
    const bool anyUnder = std::any_of(targets.begin(), targets.end(), under);
    const Target* top = nullptr;
    for (const Target& t : targets) {
        // Once something is drawn under the finger, targets that were only within reach of a hit
        // test drop out.
        if (anyUnder && !under(t)) continue;
        if (!top || TapTargets::drawnOver(t.node, top->node)) top = &t;
    }
    if (top && top->action) top->action();
}
