// Timed actions. Each factory returns an owned action; hand it to Node::runAction or to a
// composite (sequence, repeatForever, easing).
//
// Stepping: an action started during frame F is first stepped in frame F + 1 by that frame's
// delta, and each frame after; an action of duration d therefore finishes on the frame where its
// elapsed time reaches d (30 frames for 0.5 s at 1/60 s). A 0 s action finishes on its first step.
// Time spills over between the parts of a sequence, so a sequence lasts exactly its total.
//  - moveBy adds its change on every step (delta * (t - t_previous)), so two move-bys running on
//    one node add up, and an easing that overshoots moves the node past its target and back;
//  - moveTo, scaleTo and rotateTo go from the value at their start to their target;
//  - rotateBy adds its change on every step, like moveBy;
//  - fadeOut goes from the opacity at its start to 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pf/types.h"

namespace pf {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Seconds; 0 for instant actions, infinite for repeatForever.
    virtual double duration() const = 0;
    // Binds the action to its node and captures start values.
    virtual void start(Node* target) = 0;
    // Advances by dt seconds. Returns the time left over after the action finished (>= 0), or a
    // negative value while it is still running.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy, not started (used by repeatForever and for reuse).
    virtual std::unique_ptr<Action> clone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr moveBy(float seconds, Vec2 delta);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
ActionPtr fadeOut(float seconds);
ActionPtr delayTime(float seconds);
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr repeatForever(ActionPtr action);
// Eases the progress of an action with a finite duration.
ActionPtr easeBackOut(ActionPtr action);
ActionPtr easeBackInOut(ActionPtr action);
// Shows the pictures one after another on a sprite, `secondsPerFrame` each; the last picture
// stays shown when the animation ends. Pictures come from the texture cache.
ActionPtr animate(std::vector<std::string> pictures, float secondsPerFrame);
// Calls a function once (duration 0).
ActionPtr callFunc(std::function<void()> fn);

// Convenience: sequence(a, b, c, ...).
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}

// The easing curves themselves (t in [0, 1]); exposed for tests and benchmarks.
float backOutCurve(float t);
float backInOutCurve(float t);

}  // namespace pf
