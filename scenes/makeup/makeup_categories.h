// The makeup's categories as one table: one row per category, in the order the touch handler
// tests them, with its tool button, its pictures and scales, the portrait layer its items change,
// and the slides of its icons on the side panel.
#pragma once

#include <vector>

#include "scenes/common/globals.h"
#include "scenes/makeup/Makeup_screen_playarea.h"

// A sprite a row builds: its name in the dump, its picture, where it is built (design values) and
// its z. No picture: none.
struct MakeupSprite {
    const char* name = nullptr;
    const char* picture = nullptr;
    float x = 0, y = 0;
    int z = 0;
};

struct MakeupCategoryRow {
    using Scene = Makeup_screen_playarea;

    // Its name (the dump's NAME_panel_open, the icons' NAME_icons[n]), the icons' pattern (item
    // n's picture) and scale.
    const char* name;
    const char* iconPattern;
    float iconScale;
    // The portrait layer its items change: one of the scene's, or (null) its own `ownWorn`, drawn
    // over the portrait's layers, and the pattern of item n's worn picture.
    pf::Sprite* Scene::*worn;
    MakeupSprite ownWorn;
    const char* wornPattern;
    // The pulse of a chosen icon (on the mean screen scale) and the sound of the opening.
    float pulseFirst, pulseSecond;
    const char* openSound;
    // The slides of its icons (y of the five items in item order): where the next page button
    // comes in when it opens, items 1-5 when its tool button opens it, and each page turn's
    // arriving slots and leaving targets.
    CategoryMoves moves;
    // Its tool button, where it is built. With `toolPage` (1 to 4) the tool-page buttons put it
    // at `toolAt` on that page and at x 1500 on any other; the shipped buttons (page 0) are moved
    // by the scene's own table of tool pages.
    MakeupSprite button;
    int toolPage;
    pf::Vec2 toolAt;
    // Where a choice is kept for the dressed girl of the dress-up and the photo view (a count of
    // the game's state, scenes/common/globals); null where she does not wear this category there
    // (her hair, earrings and necklace there are the dress-up's own).
    StateCount passCount = nullptr;
};

// The shipped categories, kMakeupLens first.
const std::vector<MakeupCategoryRow>& makeupCategories();
