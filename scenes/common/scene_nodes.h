// Small node helpers the activity scenes share.
#pragma once

#include <cstdio>
#include <string>

#include "pf/pf.h"

namespace scene_nodes {

// True when the point is inside the node's bounding box in its parent's space.
inline bool touched(const pf::Node* node, pf::Vec2 p) {
    return node && node->getBoundingBox().containsPoint(p);
}

// A move-to of the node (if any) to target.
inline void moveNode(pf::Node* node, float seconds, pf::Vec2 target) {
    if (node) node->runAction(pf::moveTo(seconds, target));
}

// A named sprite of a picture at a position and scale, added to parent at z.
inline pf::Sprite* addSprite(pf::Node* parent, const std::string& picture, const std::string& name,
                             pf::Vec2 position, float sx, float sy, int z = 0) {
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

}  // namespace scene_nodes
