// The side panel the makeup and dress-up activities share: ten item icons per category waiting
// off-screen, five at a time standing in the panel's page slots, and two page buttons that turn
// between items 1-5 (page 0) and items 6-10 (page 1). Every position is in design units and
// scaled by the scene's (sx, sy); every slide takes 0.5 s for the panel and its buttons, 0.8 s
// for icons.
#pragma once

#include "pf/pf.h"

// One press of a page button: the pressed button slides to pressedTo, the other one to otherTo,
// and the sound plays.
struct PageTurn {
    pf::Vec2 pressedTo;
    pf::Vec2 otherTo;
    const char* sound;
};

// Where a scene's side panel goes: the x of its page slots, the two page turns, and where opening
// a category slides the panel and the back button (the next button's y is the category's own).
struct SidePanelLayout {
    float slotX;
    PageTurn next;
    PageTurn back;
    pf::Vec2 panelOpenAt;
    float nextOpenX;
    pf::Vec2 backOpenAt;
};

// What one page turn does to a category's icons: the five arriving come onto the slots at these
// y values (item order), the five leaving slide to (outX, outY[i]).
struct PageIcons {
    float inY[5];
    float outX;
    float outY[5];
};

// The scene's side-panel nodes and page counter for the length of one step. Icons are a
// category's icon array, indexed by item number 1 to 10; missing nodes are skipped.
struct SidePanel {
    const SidePanelLayout& layout;
    pf::Sprite* panel;
    pf::Sprite* next_button;
    pf::Sprite* back_button;
    int& panel_page;
    float sx, sy;

    // Slides items first..first+4 to (x, ys[i]).
    void moveIcons(pf::Sprite* const* icons, int first, float x, const float* ys) const;

    // The next (or back) button pressed: the buttons slide, panel_page counts up (down) freely, it
    // is not held to 0 or 1, and the sound plays. True when the page has just become exactly 1
    // (next) or 0 (back): only then the open category's icons change page (showPage).
    bool turn(bool next) const;

    // The page panel_page of a category comes onto the slots and the other page leaves.
    void showPage(pf::Sprite* const* icons, const PageIcons& moves) const;

    // A category opens: page 0, the panel and its buttons slide in (the next button to nextY),
    // and its items 1-5 slide onto the slots at openedY.
    void open(float nextY, pf::Sprite* const* icons, const float* openedY) const;
};
