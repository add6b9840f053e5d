/*
 * Turns positions in design units into scaled slides for the panel, its two buttons and the icons.
 * open sets panel_page to 0, turn counts it up or down and reports whether the new page has icons
 * to show, and showPage reads the counter to choose which five icons arrive. So showPage has to
 * come after turn.
 */
#include "scenes/common/side_panel.h"

#include "scenes/common/scene_nodes.h"

namespace {

constexpr float kIconSlide = 0.8f;
constexpr float kPanelSlide = 0.5f;

pf::Vec2 scaled(const SidePanel& side, pf::Vec2 at) { return pf::Vec2(at.x * side.sx, at.y * side.sy); }

void slideButtons(const SidePanel& side, const PageTurn& turn, pf::Sprite* pressed, pf::Sprite* other) {
    scene_nodes::moveNode(pressed, kPanelSlide, scaled(side, turn.pressedTo));
    scene_nodes::moveNode(other, kPanelSlide, scaled(side, turn.otherTo));
}

}  // namespace

void SidePanel::moveIcons(pf::Sprite* const* icons, int first, float x, const float* ys) const {
    // The icon array counts from 1 and ys from 0: with first = 6, item 6 goes to ys[0] and item 10
    // to ys[4].
    for (int i = 0; i < 5; ++i) scene_nodes::moveNode(icons[first + i], kIconSlide, pf::Vec2(x * sx, ys[i] * sy));
}

bool SidePanel::turn(bool next) const {
    const PageTurn& turn = next ? layout.next : layout.back;
    slideButtons(*this, turn, next ? next_button : back_button, next ? back_button : next_button);
    // A const method may change the counter because panel_page is a reference to the scene's own
    // variable.
    panel_page += next ? 1 : -1;
    pf::AudioPlayer::get().playEffect(turn.sound);
    return panel_page == (next ? 1 : 0);
}

void SidePanel::showPage(pf::Sprite* const* icons, const PageIcons& moves) const {
    const bool second = panel_page == 1;
    moveIcons(icons, second ? 6 : 1, layout.slotX, moves.inY);
    moveIcons(icons, second ? 1 : 6, moves.outX, moves.outY);
}

void SidePanel::open(float nextY, pf::Sprite* const* icons, const float* openedY) const {
    panel_page = 0;
    scene_nodes::moveNode(panel, kPanelSlide, scaled(*this, layout.panelOpenAt));
    scene_nodes::moveNode(next_button, kPanelSlide, pf::Vec2(layout.nextOpenX * sx, nextY * sy));
    scene_nodes::moveNode(back_button, kPanelSlide, scaled(*this, layout.backOpenAt));
    moveIcons(icons, 1, layout.slotX, openedY);
}
