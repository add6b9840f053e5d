// The spa's seventeen tools as one table: one row per tool in the order of the treatment, with
// its icon, the node dragged for it, its companions and the values of its steps. What the steps
// do is written once per family: each family is one entry of the family table
// (spa_screen_playarea.cpp) with its drag step, its work-done test and its own parts of the
// finish and release steps.
#pragma once

#include "scenes/spa/spa_screen_playarea.h"

enum class SpaFamily {
    Cream,       // paints a mask on (1, 4)
    Shower,      // washes a mask off and wets the face (2, 5, 9)
    Towel,       // dries the drops (3, 6, 10, 17)
    Cucumber,    // rests a slice on an eye (7, 8)
    Remover,     // shrinks the first blemish it meets (11, 12)
    Tweezers,    // plucks every hair it meets (13)
    DarkCircle,  // fades the dark circles (14)
    Lotion,      // runs for a fixed time from its pick-up (15)
    Steamer,     // wets the face wherever it moves (16)
};

struct SpaTool {
    using Scene = spa_screen_playarea;

    int number;
    SpaFamily family;

    // The icon in tool_panel_layer. On page 1 the x of the home is one screen width (768 x
    // scale_x) plus `homeX` unscaled; elsewhere both coordinates are design values.
    pf::Sprite* Scene::*icon;
    const char* iconName;
    const char* iconPicture;
    int page;
    float homeX, homeY;
    bool homeAfterScreenWidth;
    float iconScale;

    // What the player drags, its hit marker or tip and its particle system (null: none), and
    // what it works on: a mask (creams and the first two showers), the eye slice (cucumbers),
    // or a group of six blemishes (removers and tweezers).
    pf::Sprite* Scene::*held;
    pf::Sprite* Scene::*marker;
    pf::ParticleSystem* Scene::*particle;
    pf::Sprite* Scene::*target;
    pf::Sprite* (Scene::*targets)[7];

    // Offsets from the held tool on every move.
    pf::Vec2 markerOffset;
    pf::Vec2 particleOffset;
    // Companions placed at the pick-up, from the held tool.
    bool pickUpPlacesMarker;
    pf::Vec2 pickUpMarkerOffset;
    bool pickUpPlacesParticle;
    pf::Vec2 pickUpParticleOffset;
    // The pick-up stops the icon's hint pulse and resets tool_sound_state (all but tool 1).
    bool pickUpResets;

    // Parked positions (design values; `parkRaw`: the raw point, not scaled).
    pf::Vec2 parkHeld;
    pf::Vec2 parkMarker;
    pf::Vec2 parkParticle;
    bool parkRaw;
    // The finish steps park the marker too (the dark-circle remover leaves its tip).
    bool finishParksMarker;
    // The release parks the marker this far below its park (the second cream).
    float releaseMarkerDrop;

    // Sounds: the loop while dragged (stopping all effects first or not), at the finish steps
    // and at a release that completes the tool (stopping all effects again first or not).
    const char* loopSound;
    bool loopStopsFirst;
    const char* finishSound;
    bool finishStopsFirst;
    const char* releaseSound;
    bool releaseStopsAgain;

    // The finish steps: the tool whose icon pulses next (0: none), the completion burst, the page
    // slide (at the finish, or at a completing release when the drag started none), the gate of
    // touch_delay with restart or without.
    int hintNext;
    bool finishBurst;
    bool slideAtFinish;
    bool finishGateRestart;
    // The last towel's finish opens the settings panel.
    bool opensSettingsPanel;
    // A completing release closes the gate for this long (0: no gate).
    float releaseGate;
    // The shower that wets the drops itself rather than with its marker (the third).
    bool hitsWithTool;
    // Release steps that keep tool_in_use (cucumbers and lotion).
    bool releaseKeepsToolInUse;
    // The cucumbers' hand-over timer, armed when the slice reaches the eye.
    void (Scene::*timer)(float);
    float timerDelay;
};

extern const SpaTool kSpaTools[kSpaToolCount];

// The spots of the face, in order: pimple_dots n and pimples n share the six blemish spots.
extern const pf::Vec2 kBlemishSpots[6];
extern const pf::Vec2 kDropSpots[10];
// The steamer grows drop n after this delay, in seconds.
extern const float kSteamDropDelays[10];
