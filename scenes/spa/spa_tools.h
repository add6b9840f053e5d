// The spa's tools as one table: one row per tool in the order of the treatment, with its icon,
// the nodes it brings (what the player drags, its hit marker or tip, its particles), what it
// works on and the values of its art. The count of tools, the hint to the next tool, the page
// slides and the settings panel at the end all follow from the rows and their order. What the
// steps do is written once per family: each family is one entry of the family table
// (spa_families.cpp) with its part of the pick-up, its drag step, its work-done test, its finish
// steps and its release step, and where its nodes are parked.
#pragma once

#include <vector>

#include "scenes/spa/spa_screen_playarea.h"

enum class SpaFamily {
    OpeningCream,  // the first cream: a cream with the opening's own pick-up and release (1)
    Cream,         // paints a mask on (4)
    Shower,        // washes a mask off and wets the face (2, 5, 9)
    Towel,         // dries the drops (3, 6, 10, 17)
    Cucumber,      // rests a slice on an eye (7, 8)
    Remover,       // shrinks the first blemish it meets (11, 12)
    Tweezers,      // plucks every hair it meets (13)
    DarkCircle,    // fades the dark circles (14)
    Lotion,        // runs for a fixed time from its pick-up (15)
    Steamer,       // wets the face wherever it moves (16)
};

// How the build sets a node up beyond its picture, place and scale.
enum SpaNodeFlags : unsigned {
    kTransparent = 1,  // opacity 0
    kInvisible = 2,
    kShowerAnchor = 4,   // anchor point (0.9, 0.1)
    kTurned = 8,         // rotated 180 degrees
    kSparklePoint = 16,  // (W x x / 1024, H x y / 768): off-screen on any window
};

// A node the build makes: its name in the dump, its picture (or particle definition), where it
// is built (design values), its scale on the screen scale, its z and flags. No picture: none.
struct SpaNode {
    const char* name = nullptr;
    const char* picture = nullptr;
    float x = 0, y = 0;
    float factor = 1;
    int z = 0;
    unsigned flags = 0;
    // A tool's node: its place in the build's drawing order among the tools' nodes (from 1;
    // 0: drawn on top of everything, in the order of the treatment).
    int drawnAt = 0;
};

// A tool's icon in tool_panel_layer, on panel page `page`: its name in the dump, its picture, its
// home and its scale. With `afterScreenWidth` the x of the home is one screen width (768 x
// scale_x) plus `x` unscaled; otherwise both coordinates are design values.
struct SpaIcon {
    const char* name;
    const char* picture;
    int page;
    float x, y;
    bool afterScreenWidth;
    float scale;
};

struct SpaTool {
    using Scene = spa_screen_playarea;

    SpaFamily family;
    // Its place in the treatment, from 1: set by the scene from the row's place in the table.
    int number;

    SpaIcon icon;

    // The tool's own nodes: what the player drags, its hit marker or tip, its particle system.
    SpaNode held;
    SpaNode marker;
    SpaNode particle;

    // What it works on on the face: a mask (creams and the first two showers; none: the shower
    // wets the drops with itself), the eye slice (cucumbers), or a group of six blemishes.
    pf::Sprite* Scene::*target;
    pf::Sprite* (Scene::*targets)[7];

    // Offsets from the held tool: the marker and the particles on every move, and where the
    // pick-up places them (for the families that place them).
    pf::Vec2 markerOffset;
    pf::Vec2 particleOffset;
    pf::Vec2 pickUpMarkerOffset;
    pf::Vec2 pickUpParticleOffset;
    // The release parks the marker this far below the parked tool (0: with the tool).
    float releaseMarkerDrop;

    // The cucumbers' hand-over timer, armed when the slice reaches the eye.
    void (Scene::*timer)(float);
    float timerDelay;

    // A press of the next-page button that shows the page of its icon while the tool this many
    // rows before it is due pulses its icon (0: none), and with `pageHintAd` asks for a
    // full-screen ad too.
    int pageHintWhileDue;
    bool pageHintAd;

    // The shower with no mask of its own wets the drops with itself, not with its marker.
    bool hitsWithTool() const { return family == SpaFamily::Shower && !target; }
};

// The shipped treatment, tool 1 first.
const std::vector<SpaTool>& spaTools();

// The spots of the face, in order: pimple_dots n and pimples n share the six blemish spots.
extern const pf::Vec2 kBlemishSpots[6];
extern const pf::Vec2 kDropSpots[10];
// The steamer grows drop n after this delay, in seconds.
extern const float kSteamDropDelays[10];
