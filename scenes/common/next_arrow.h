// The arrow that shows the way on to the next activity: the dress-up's finish arrow, waiting
// unseen until the scene has something done, then pulsing; a tap on it plays the button sound and
// goes to the next scene through the scene registry.
//
//   arrow.build(this, {{70, 690}, 50, "Dressup_playarea"}, scale_x, scale_y);
//   ... once the player has done something: arrow.show();
//   ... in the touch handler: arrow.offer(tap, touchPoint(touch));  // a button of the tap
#pragma once

#include "pf/pf.h"

class TapTargets;

class NextArrow {
public:
    struct Values {
        pf::Vec2 at;            // in design units, scaled by the scene's scale
        int z;                  // over everything it must not hide behind
        const char* nextScene;  // the scene class it leads to
    };

    // The arrow (the dress-up's "Next.png", named "next_arrow") built unseen on parent.
    void build(pf::Node* parent, const Values& values, float sx, float sy);
    // It appears and pulses for ever; later calls change nothing.
    void show();
    bool shown() const { return shown_; }
    // When it is shown and the finger (where the screen shows it, in design space, with no
    // tall-screen offset) is on what is drawn of it: it becomes a button of the tap.
    void offer(TapTargets& tap, pf::Vec2 screenPoint);
    // Whether it is shown and drawn under that point.
    bool under(pf::Vec2 screenPoint) const;
    // The button sound, then the next scene.
    void go() const;

    pf::Sprite* sprite = nullptr;

private:
    const char* nextScene_ = nullptr;
    float sx_ = 1.f;
    float sy_ = 1.f;
    bool shown_ = false;
};

// The sound every button of the activities makes.
constexpr const char* kNextArrowSound = "tap_sound.mp3";
