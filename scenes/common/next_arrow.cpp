/*
 * Builds a hidden arrow, reveals it once on show(), and offers it to the tap only from then on.
 * build() must come first, because show() without a sprite does nothing and leaves the arrow
 * unshown.
 */
#include "scenes/common/next_arrow.h"

#include "scenes/common/scene_nodes.h"
#include "scenes/common/tap_targets.h"
#include "scenes/scene_registry.h"

namespace {

constexpr float kPulseStep = 0.5f;
constexpr float kPulseGrowth = 1.15f;

}  // namespace

void NextArrow::build(pf::Node* parent, const Values& values, float sx, float sy) {
    nextScene_ = values.nextScene;
    sx_ = sx;
    sy_ = sy;
    sprite = scene_nodes::addSprite(parent, "Next.png", "next_arrow", pf::Vec2(values.at.x * sx, values.at.y * sy), sx,
                                    sy, values.z);
    if (sprite) sprite->setVisible(false);
}

void NextArrow::show() {
    if (shown_ || !sprite) return;
    shown_ = true;
    sprite->setVisible(true);
    // The scale targets are absolute, so the growth is multiplied by the built scale: at sx_ 0.5
    // the arrow swells to 0.575 and returns, once a second.
    sprite->runAction(pf::repeatForever(pf::sequence(pf::scaleTo(kPulseStep, kPulseGrowth * sx_, kPulseGrowth * sy_),
                                                     pf::scaleTo(kPulseStep, sx_, sy_))));
}

bool NextArrow::under(pf::Vec2 screenPoint) const { return shown_ && scene_nodes::drawnUnder(sprite, screenPoint); }

void NextArrow::offer(TapTargets& tap, pf::Vec2 screenPoint) {
    if (under(screenPoint)) tap.button(sprite, [this] { go(); });
}

void NextArrow::go() const {
    pf::AudioPlayer::get().playEffect(kNextArrowSound);
    if (nextScene_) goToScene(nextScene_);
}
