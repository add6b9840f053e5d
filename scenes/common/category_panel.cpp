/*
 * Drives item categories that share one side panel: opening a category flags it, and later page
 * turns move the flagged category's icons. setLayout must come before opening, turning or sending
 * away, since each builds its SidePanel from the stored layout. Parking and choosing act on the
 * sprites directly and need no layout.
 */
#include "scenes/common/category_panel.h"

#include "scenes/common/item_choice.h"

void CategoryPanel::setLayout(const SidePanelLayout& layout, float sx, float sy) {
    // Only the address is kept, so the layout must outlive its use here.
    layout_ = &layout;
    sx_ = sx;
    sy_ = sy;
}

SidePanel CategoryPanel::sidePanel() { return {*layout_, side_panel, next_button, back_button, panel_page, sx_, sy_}; }

void CategoryPanel::turnPage(bool next) {
    const SidePanel panel = sidePanel();
    if (!panel.turn(next)) return;
    for (const Category& category : categories_)
        if (category.open == 1) panel.showPage(category.icons, next ? category.moves->next : category.moves->back);
}

void CategoryPanel::open(int c) {
    // Clearing the other flags keeps turnPage to a single category.
    for (int other = 0; other < size(); ++other) categories_[other].open = other == c ? 1 : 0;
    const CategoryMoves& moves = *categories_[c].moves;
    sidePanel().open(moves.panelNextY, categories_[c].icons, moves.openedY);
}

void CategoryPanel::sendAway(int except, float x, const float* ys) {
    const SidePanel panel = sidePanel();
    for (int other = 0; other < size(); ++other) {
        if (other == except) continue;
        panel.moveIcons(categories_[other].icons, 1, x, ys);
        // ys holds ten heights: item 6 goes to ys[5], item 10 to ys[9].
        panel.moveIcons(categories_[other].icons, 6, x, ys + 5);
    }
}

void CategoryPanel::park(pf::Vec2 at) const {
    for (int n = 1; n <= kItemsPerCategory; ++n)
        for (const Category& category : categories_)
            if (pf::Sprite* item = category.icon(n)) {
                // A slide still running would otherwise move the icon away from `at` again.
                item->stopAllActions();
                item->setPosition(at);
            }
}

void CategoryPanel::choose(int c, int n, const ItemPulse& pulse, const char* wornPattern) {
    Category& category = categories_[c];
    category.count = n;
    category.chosen = 1;
    countItemChoice();
    // scaleTo takes absolute scales, so the icon rests at second * s: 1 at s = 0.5 leaves 0.5.
    const float s = SceneFrame::uniformScale();
    if (pf::Sprite* item = category.icon(n))
        item->runAction(
            pf::sequence(pf::scaleTo(pulse.half, pulse.first * s), pf::scaleTo(pulse.half, pulse.second * s)));
    pf::AudioPlayer::get().playEffect("texture_change.mp3");
    if (category.worn) category.worn->setPicture(scene_nodes::itemPicture(wornPattern, n));
}
