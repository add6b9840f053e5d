// What the makeup and dress-up activities share when an item is chosen: the full-screen ad
// cadence and the reward reaction.
#pragma once

#include "scenes/common/scene_frame.h"

// Counts one item choice: at 35 the counter goes to 0 and a full-screen ad is requested; then it
// is increased by 1 (ads with the 36th, 71st, 106th ... choice).
void countItemChoice();

// The reward reaction after a choice, once the scene has closed its touch gate: one 32-bit draw
// modulo 3 picks the log line, sound and particle ("case1" pretty / like, "case2" ohwow /
// ToolCompleteParticle, "case3" Perfect / dress). The particle system (null if it could not be
// made) is placed at `position`, scaled (scale_x, scale_y) and added to `scene` at `z`.
pf::ParticleSystem* playRewardReaction(pf::Node* scene, pf::Vec2 position, float scale_x, float scale_y, int z);
