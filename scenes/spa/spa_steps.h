// Small pieces the spa's files share: bounds tests, placing, and the effects.
#pragma once

#include "pf/pf.h"

namespace spa_steps {

inline bool meets(const pf::Node* a, const pf::Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}
inline bool hit(const pf::Node* node, pf::Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }
inline void place(pf::Node* node, pf::Vec2 p) {
    if (node) node->setPosition(p);
}
inline bool scaledTo(const pf::Node* node, float scale) {
    return node && node->getScaleX() == scale && node->getScaleY() == scale;
}
inline void stopEffects() { pf::AudioPlayer::get().stopAllEffects(); }
inline void play(const char* effect, bool loop = false) {
    if (effect) pf::AudioPlayer::get().playEffect(effect, loop);
}

// Where a tool, marker or particle system not in use is off panel: the raw point, not scaled.
const pf::Vec2 kOffPanel{2000, 2000};

}  // namespace spa_steps
