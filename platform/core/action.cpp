// Timed actions. Time is kept in double with a small tolerance, so that 0.5 s at 1/60 s takes
// exactly 30 frames.
#include "pf/action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pf/node.h"
#include "pf/sprite.h"

namespace pf {
namespace {

// Changes a node over time: the factory functions at the end build actions, which are started on a
// node and then stepped with the seconds that have passed. A step returns a negative number while
// the action goes on, and the seconds it did not need once it has finished. Sequence and
// RepeatForever use that rest to carry time across a join. Interval turns elapsed time into
// progress for its subclasses, and Ease bends that progress with a curve. start must come before
// step, as it sets the target and resets the progress.
constexpr double kEpsilon = 1e-6;

// An action of fixed duration driven by its progress t in 0..1 (easings may pass t outside).
class Interval : public Action {
public:
    // A negative duration becomes 0, and such an action finishes at its first step.
    explicit Interval(double d) : duration_(std::max(0.0, d)) {}
    double duration() const override { return duration_; }
    void start(Node* target) override {
        target_ = target;
        elapsed_ = 0;
        done_ = false;
        begin();
    }
    // With a duration of 0.5 and 0.48 already elapsed, a step of 0.05 brings 0.53: the final
    // update runs and 0.03 is returned as unused.
    double step(double dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        // Also true for a duration of 0, so the division below never has a zero divisor.
        if (elapsed_ + kEpsilon >= duration_) {
            update(1.f);
            done_ = true;
            // A finish reached through the tolerance leaves elapsed_ just under the duration.
            // Without the max the result would be negative and read as still running.
            return std::max(0.0, elapsed_ - duration_);
        }
        update(static_cast<float>(elapsed_ / duration_));
        return -1;
    }
    bool isDone() const override { return done_; }
    // Captures start values (called by start).
    virtual void begin() {}
    virtual void update(float t) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Sets an absolute position at each update, so it overrides what another action did to the
// position. The start point is read at start, not at creation: inside a sequence the move sets off
// from where the part before it left the node.
class MoveTo : public Interval {
public:
    MoveTo(double d, Vec2 to) : Interval(d), to_(to) {}
    void begin() override { from_ = target_->getPosition(); }
    void update(float t) override { target_->setPosition(from_ + (to_ - from_) * t); }
    // A clone gets the constructor's values only, not the progress or start point, so it has to be
    // started itself.
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration_, to_); }

private:
    Vec2 from_, to_;
};

// Adds only the share of the delta gained since the last update, so it combines with other moves
// of the same node. For a delta of 100, progress 0.25 and then 0.4 add 25 and then 15.
class MoveBy : public Interval {
public:
    MoveBy(double d, Vec2 delta) : Interval(d), delta_(delta) {}
    void begin() override { last_ = 0; }
    void update(float t) override {
        target_->setPosition(target_->getPosition() + delta_ * (t - last_));
        last_ = t;
    }
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration_, delta_); }

private:
    Vec2 delta_;
    float last_ = 0;
};

class ScaleTo : public Interval {
public:
    ScaleTo(double d, float sx, float sy) : Interval(d), toX_(sx), toY_(sy) {}
    void begin() override {
        fromX_ = target_->getScaleX();
        fromY_ = target_->getScaleY();
    }
    void update(float t) override { target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t); }
    ActionPtr clone() const override { return std::make_unique<ScaleTo>(duration_, toX_, toY_); }

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Follows the plain difference of the two numbers, not the shorter way round: from 350 to 10 it
// turns back by 340 degrees.
class RotateTo : public Interval {
public:
    RotateTo(double d, float to) : Interval(d), to_(to) {}
    void begin() override { from_ = target_->getRotation(); }
    void update(float t) override { target_->setRotation(from_ + (to_ - from_) * t); }
    ActionPtr clone() const override { return std::make_unique<RotateTo>(duration_, to_); }

private:
    float from_ = 0, to_;
};

// Works in increments like MoveBy, so turns add up with other rotations, and 720 means two full
// turns.
class RotateBy : public Interval {
public:
    RotateBy(double d, float by) : Interval(d), by_(by) {}
    void begin() override { last_ = 0; }
    void update(float t) override {
        target_->setRotation(target_->getRotation() + by_ * (t - last_));
        last_ = t;
    }
    ActionPtr clone() const override { return std::make_unique<RotateBy>(duration_, by_); }

private:
    float by_, last_ = 0;
};

class FadeOut : public Interval {
public:
    explicit FadeOut(double d) : Interval(d) {}
    void begin() override { from_ = target_->getOpacity(); }
    void update(float t) override {
        // An eased t may lie outside 0..1, and the clamp keeps the opacity between 0 and its start
        // value. From 200, t = 0.25 gives 150.
        target_->setOpacity(static_cast<int>(std::lround(from_ * (1.0 - std::clamp(t, 0.f, 1.f)))));
    }
    ActionPtr clone() const override { return std::make_unique<FadeOut>(duration_); }

private:
    int from_ = 255;
};

class Delay : public Interval {
public:
    explicit Delay(double d) : Interval(d) {}
    void update(float) override {}
    ActionPtr clone() const override { return std::make_unique<Delay>(duration_); }
};

class Animate : public Interval {
public:
    // The base is initialised before pictures_, so the size is read while the parameter still
    // holds the list.
    Animate(std::vector<std::string> pictures, double perFrame)
        : Interval(perFrame * static_cast<double>(pictures.size())),
          pictures_(std::move(pictures)),
          perFrame_(perFrame) {}
    // No index equals -1, so the first update after a start shows its picture even when the action
    // is run again.
    void begin() override { shown_ = -1; }
    void update(float t) override {
        if (pictures_.empty()) return;
        int n = static_cast<int>(pictures_.size());
        // Four pictures at t = 0.5 give index 2, the third one. The small addition lets a product
        // that rounds just below a whole number reach the next picture; the clamp covers eased
        // values outside 0..1.
        int i = t >= 1.f ? n - 1 : std::clamp(static_cast<int>(std::floor(t * n + 1e-4f)), 0, n - 1);
        if (i == shown_) return;
        shown_ = i;
        // On a target that is not a Sprite the time passes and no picture changes.
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setPicture(pictures_[static_cast<size_t>(i)]);
    }
    ActionPtr clone() const override { return std::make_unique<Animate>(pictures_, perFrame_); }

private:
    std::vector<std::string> pictures_;
    double perFrame_;
    int shown_ = -1;
};

class CallFunc : public Action {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    double duration() const override { return 0; }
    void start(Node* target) override {
        target_ = target;
        done_ = false;
    }
    double step(double dt) override {
        if (!done_) {
            // Set before the call, so the function is not run twice if it leads back to this step.
            done_ = true;
            if (fn_) fn_();
        }
        return dt;
    }
    bool isDone() const override { return done_; }
    ActionPtr clone() const override { return std::make_unique<CallFunc>(fn_); }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        // Null parts are dropped first, because the other methods use each part without a check.
        parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
        for (auto& p : parts_) total_ += p->duration();
    }
    double duration() const override { return total_; }
    void start(Node* target) override {
        target_ = target;
        current_ = 0;
        // Only the first part starts here. The others start when their turn comes, so they read
        // the node as it is by then.
        if (!parts_.empty()) parts_[0]->start(target);
    }
    // With parts of 0.1 and 0.2 s, a step of 0.25 ends the first with 0.15 left, starts the second
    // with that 0.15 and returns -1. An empty sequence hands dt straight back.
    double step(double dt) override {
        // Time left over by a finished part goes on into the next one.
        while (current_ < parts_.size()) {
            double left = parts_[current_]->step(dt);
            if (left < 0) return -1;
            dt = left;
            ++current_;
            if (current_ < parts_.size()) parts_[current_]->start(target_);
        }
        return dt;
    }
    bool isDone() const override { return current_ >= parts_.size(); }
    ActionPtr clone() const override {
        std::vector<ActionPtr> v;
        for (auto& p : parts_) v.push_back(p->clone());
        return std::make_unique<Sequence>(std::move(v));
    }

private:
    std::vector<ActionPtr> parts_;
    size_t current_ = 0;
    double total_ = 0;
};

// Keeps proto_ as a pattern that is never run itself and plays a fresh clone of it for each round.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : proto_(std::move(inner)) {}
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    void start(Node* target) override {
        target_ = target;
        current_ = proto_ ? proto_->clone() : nullptr;
        if (current_) current_->start(target);
    }
    // With an inner action of 0.1 s, a step of 0.25 completes two rounds and leaves the third 0.05
    // in. The result is always -1, so parts after this one in a sequence never get their turn.
    double step(double dt) override {
        if (!current_) return -1;
        // An inner action of no duration runs once a frame, never in a loop within one frame.
        bool instant = current_->duration() <= kEpsilon;
        // Limits one step to 1000 rounds; time still left after that is dropped.
        for (int guard = 0; guard < 1000; ++guard) {
            double left = current_->step(dt);
            if (left < 0) return -1;
            current_ = proto_->clone();
            current_->start(target_);
            if (instant || left <= 0) return -1;
            dt = left;
        }
        return -1;
    }
    bool isDone() const override { return false; }
    ActionPtr clone() const override { return std::make_unique<RepeatForever>(proto_ ? proto_->clone() : nullptr); }

private:
    ActionPtr proto_;
    ActionPtr current_;
};

// Eases the progress of an Interval; other actions are stepped as they are.
class Ease : public Action {
public:
    Ease(ActionPtr inner, float (*curve)(float)) : inner_(std::move(inner)), curve_(curve) {}
    double duration() const override { return inner_ ? inner_->duration() : 0; }
    void start(Node* target) override {
        target_ = target;
        elapsed_ = 0;
        done_ = false;
        if (inner_) inner_->start(target);
    }
    double step(double dt) override {
        if (!inner_) {
            done_ = true;
            return dt;
        }
        // For an Interval, Ease keeps its own clock and calls update directly. The inner step is
        // bypassed, so the inner elapsed_ and done_ do not advance and must not be relied on here.
        auto* iv = dynamic_cast<Interval*>(inner_.get());
        if (!iv) {
            double left = inner_->step(dt);
            done_ = inner_->isDone();
            return left;
        }
        if (done_) return dt;
        double d = iv->duration();
        elapsed_ += dt;
        if (elapsed_ + kEpsilon >= d) {
            // Both curves below give exactly 1 at 1, so the eased action still ends at full
            // progress.
            iv->update(curve_(1.f));
            done_ = true;
            return std::max(0.0, elapsed_ - d);
        }
        iv->update(curve_(static_cast<float>(elapsed_ / d)));
        return -1;
    }
    bool isDone() const override { return done_; }
    ActionPtr clone() const override { return std::make_unique<Ease>(inner_ ? inner_->clone() : nullptr, curve_); }

private:
    ActionPtr inner_;
    float (*curve_)(float);
    double elapsed_ = 0;
    bool done_ = false;
};

constexpr float kOvershoot = 1.70158f;

}  // namespace

// Runs past the goal and comes back: 0 at t = 0, about 1.088 at t = 0.5 and 1 at t = 1.
float backOutCurve(float t) {
    float u = t - 1.f;
    return u * u * ((kOvershoot + 1.f) * u + kOvershoot) + 1.f;
}

// Dips below 0 first and passes 1 later: about -0.1 at t = 0.25 and 1.1 at t = 0.75. The two
// halves meet at 0.5 in the middle.
float backInOutCurve(float t) {
    const float s = kOvershoot * 1.525f;
    float u = t * 2.f;
    if (u < 1.f) return (u * u * ((s + 1.f) * u - s)) / 2.f;
    u -= 2.f;
    return (u * u * ((s + 1.f) * u + s)) / 2.f + 1.f;
}

ActionPtr moveTo(float seconds, Vec2 position) { return std::make_unique<MoveTo>(seconds, position); }
ActionPtr moveBy(float seconds, Vec2 delta) { return std::make_unique<MoveBy>(seconds, delta); }
ActionPtr scaleTo(float seconds, float scale) { return std::make_unique<ScaleTo>(seconds, scale, scale); }
ActionPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(seconds, scaleX, scaleY);
}
ActionPtr rotateTo(float seconds, float degrees) { return std::make_unique<RotateTo>(seconds, degrees); }
ActionPtr rotateBy(float seconds, float degrees) { return std::make_unique<RotateBy>(seconds, degrees); }
ActionPtr fadeOut(float seconds) { return std::make_unique<FadeOut>(seconds); }
ActionPtr delayTime(float seconds) { return std::make_unique<Delay>(seconds); }
ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_unique<Sequence>(std::move(actions)); }
ActionPtr repeatForever(ActionPtr action) { return std::make_unique<RepeatForever>(std::move(action)); }
ActionPtr easeBackOut(ActionPtr action) { return std::make_unique<Ease>(std::move(action), backOutCurve); }
ActionPtr easeBackInOut(ActionPtr action) { return std::make_unique<Ease>(std::move(action), backInOutCurve); }
ActionPtr animate(std::vector<std::string> pictures, float secondsPerFrame) {
    return std::make_unique<Animate>(std::move(pictures), secondsPerFrame);
}
ActionPtr callFunc(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }

}  // namespace pf
