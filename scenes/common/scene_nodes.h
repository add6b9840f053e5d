// Small node helpers the activity scenes share.
#pragma once

#include <cstdio>
#include <string>

#include "pf/pf.h"

namespace scene_nodes {

// True when the point is inside the node's bounding box in its parent's space.
inline bool touched(const pf::Node* node, pf::Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }

// True when the point, in design space where the screen shows it, is on where the node is drawn
// (its box through every transform above it, squashes included).
inline bool drawnUnder(const pf::Node* node, pf::Vec2 screenPoint) {
    if (!node) return false;
    const pf::Size size = node->getContentSize();
    return pf::transformRect(pf::Rect(0, 0, size.width, size.height), node->nodeToWorldTransform())
        .containsPoint(screenPoint);
}

// A move-to of the node (if any) to target.
inline void moveNode(pf::Node* node, float seconds, pf::Vec2 target) {
    if (node) node->runAction(pf::moveTo(seconds, target));
}

// A named sprite of a picture at a position and scale, added to parent at z.
inline pf::Sprite* addSprite(pf::Node* parent, const std::string& picture, const std::string& name, pf::Vec2 position,
                             float sx, float sy, int z = 0) {
    pf::Sprite* sprite = pf::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setName(name);
    sprite->setPosition(position);
    sprite->setScale(sx, sy);
    parent->addChild(sprite, z);
    return sprite;
}

// An item picture pattern ("Hair %d_Penal.png") with its number filled in.
inline std::string itemPicture(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// The name of member n of a numbered group of nodes or values: "hair_icons[3]".
inline std::string indexedName(const std::string& group, int n) { return group + "[" + std::to_string(n) + "]"; }

// A scale to `first` and back to `second`, each step taking `seconds`, repeated for ever.
inline pf::ActionPtr pulseForever(float first, float second, float seconds) {
    return pf::repeatForever(pf::sequence(pf::scaleTo(seconds, first), pf::scaleTo(seconds, second)));
}

// A menu with one picture button (the same picture pressed or not).
struct OneButtonMenu {
    const char* picture;
    pf::Vec2 position;  // the menu's, in the parent's space
    int z;
    float sx, sy;                 // the button's scale
    int tag = -1;                 // -1: the button keeps the default tag
    std::string buttonName = {};  // empty: unnamed
    std::string menuName = {};    // empty: unnamed
};

// Builds the button and its menu and adds the menu to parent. Pressing the button runs action.
// The button comes back (null when its picture could not be loaded: no menu is added then), and
// the menu through `menu` when given.
inline pf::MenuItemImage* addOneButtonMenu(pf::Node* parent, const OneButtonMenu& values,
                                           pf::MenuItemImage::Callback action, pf::Menu** menu = nullptr) {
    if (menu) *menu = nullptr;
    pf::MenuItemImage* button = pf::MenuItemImage::create(values.picture, values.picture, std::move(action));
    if (!button) return nullptr;
    button->setScale(values.sx, values.sy);
    if (values.tag != -1) button->setTag(values.tag);
    if (!values.buttonName.empty()) button->setName(values.buttonName);
    pf::Menu* made = pf::Menu::create(button);
    if (!made) return button;
    made->setPosition(values.position);
    if (!values.menuName.empty()) made->setName(values.menuName);
    parent->addChild(made, values.z);
    if (menu) *menu = made;
    return button;
}

}  // namespace scene_nodes
