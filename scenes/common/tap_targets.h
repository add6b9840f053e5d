// What one tap hits, and what it then does. A scene's hit tests add the targets they find, in
// their order; run() then acts: when a button (a page arrow, a panel button, a badge) is among
// them, the target drawn on top where the finger is takes the tap alone and nothing else runs;
// with no button among them every target runs in the order added (two overlapping item icons
// are both chosen). A hit test may reach past where a picture is drawn (a squashed layer, a
// touch offset): the targets actually drawn under the finger come first, then drawing order.
//
//   TapTargets tap(touch->getLocation());
//   if (touched(next_arrow, p)) tap.button(next_arrow, [this] { turnPage(true); });
//   for (...) if (touched(icon, p)) tap.target(icon, [this, n] { choose(n); });
//   tap.run();
#pragma once

#include <functional>
#include <vector>

#include "pf/pf.h"

class TapTargets {
public:
    // The finger where the screen shows it, in design space.
    explicit TapTargets(pf::Vec2 screenPoint) : at_(screenPoint) {}
    void button(const pf::Node* drawn, std::function<void()> action) { add(drawn, true, std::move(action)); }
    void target(const pf::Node* drawn, std::function<void()> action) { add(drawn, false, std::move(action)); }
    void run();
    bool empty() const { return targets_.empty(); }

    // Whether `a` is drawn over `b` (later in the drawing of their common scene).
    static bool drawnOver(const pf::Node* a, const pf::Node* b);

private:
    struct Target {
        const pf::Node* node;
        bool button;
        std::function<void()> action;
    };
    void add(const pf::Node* drawn, bool button, std::function<void()> action) {
        targets_.push_back({drawn, button, std::move(action)});
    }
    pf::Vec2 at_;
    std::vector<Target> targets_;
};
