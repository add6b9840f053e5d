// The category panel the makeup and dress-up activities share: a row of categories, each with
// its button, its ten item icons and the girl's picture its items change, and the side panel that
// shows the open category's items five at a time. A scene keeps only its table of values (the
// pictures, the slides, the sounds); opening, page turning, choosing and the hit loops live here.
#pragma once

#include <vector>

#include "pf/pf.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/common/side_panel.h"

constexpr int kItemsPerCategory = 10;

// Where one category's icons slide: onto the slots when it opens (items 1-5, and the y of the
// next page button), and on each page turn.
struct CategoryMoves {
    float panelNextY;
    float openedY[5];
    PageIcons next;  // items 6-10 in, 1-5 out after the next page button
    PageIcons back;  // items 1-5 in, 6-10 out after the back page button
};

// The pulse of a chosen item's icon: two scale steps of `half` seconds each, to `first` and then
// `second` times the uniform scale.
struct ItemPulse {
    float half;
    float first;
    float second;
};

// One category's nodes and state.
struct Category {
    pf::Sprite* button = nullptr;                   // opens the category
    pf::Sprite* icons[kItemsPerCategory + 1] = {};  // item icons, 1 to 10 (slot 0 unused)
    pf::Sprite* worn = nullptr;                     // the girl's picture its items change
    const CategoryMoves* moves = nullptr;
    int open = 0;    // 1 while the side panel shows this category (at most one is)
    int count = 0;   // the item last chosen
    int chosen = 0;  // 1 once an item was chosen

    pf::Sprite* icon(int n) const { return n >= 1 && n <= kItemsPerCategory ? icons[n] : nullptr; }
};

class CategoryPanel {
public:
    explicit CategoryPanel(int count) : categories_(count) {}

    int size() const { return static_cast<int>(categories_.size()); }
    Category& operator[](int c) { return categories_[c]; }
    const Category& operator[](int c) const { return categories_[c]; }
    pf::Sprite* icon(int c, int n) const { return categories_[c].icon(n); }

    // The side panel's layout and the scene's scale, given once the scene knows its scale.
    void setLayout(const SidePanelLayout& layout, float sx, float sy);

    // The next (or back) page button pressed: the buttons slide and the page counts; when the
    // page has just become the other one, the open category's icons change page.
    void turnPage(bool next);

    // Category c becomes the open one, page 0, and the panel and its first five items slide in.
    void open(int c);

    // Every icon but those of category `except` slides to (x, ys[n - 1]), items 1 to 10.
    void sendAway(int except, float x, const float* ys);

    // Every icon of every category is stopped and put at `at` at once.
    void park(pf::Vec2 at) const;

    // Item n of category c is chosen: it is counted and marked, the full-screen ad cadence
    // counts, its icon pulses, the change sound plays and the worn picture becomes item n of
    // `wornPattern`.
    void choose(int c, int n, const ItemPulse& pulse, const char* wornPattern);

    // Calls f(c) for every closed category whose button the point touches, in table order.
    template <class F>
    void forEachTouchedButton(pf::Vec2 p, F f) const {
        for (int c = 0; c < size(); ++c)
            if (categories_[c].open == 0 && scene_nodes::touched(categories_[c].button, p)) f(c);
    }
    // Calls f(c, n) for every icon the point touches, category by category, items 1 to 10.
    template <class F>
    void forEachTouchedIcon(pf::Vec2 p, F f) const {
        for (int c = 0; c < size(); ++c)
            for (int n = 1; n <= kItemsPerCategory; ++n)
                if (scene_nodes::touched(icon(c, n), p)) f(c, n);
    }

    pf::Sprite* side_panel = nullptr;
    pf::Sprite* next_button = nullptr;
    pf::Sprite* back_button = nullptr;
    // 0 while items 1-5 are shown, 1 while items 6-10 are; the page buttons count it freely.
    int panel_page = 0;

private:
    SidePanel sidePanel();

    std::vector<Category> categories_;
    const SidePanelLayout* layout_ = nullptr;
    float sx_ = 1.f;
    float sy_ = 1.f;
};
