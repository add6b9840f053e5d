/*
 * Handles the side effects of choosing an item: a counter in the shared game state paces the
 * full-screen ads, and a random draw picks one matched set of log line, sound and particle.
 */
#include "scenes/common/item_choice.h"

#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"

namespace {

struct RewardOutcome {
    const char* logLine;
    const char* sound;
    const char* particle;
};

constexpr RewardOutcome kRewardOutcomes[3] = {
    {"case1", "pretty.mp3", "like.plist"},
    {"case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
    {"case3", "Perfect.mp3", "dress.plist"},
};

}  // namespace

void countItemChoice() {
    if (gameState().FullScreen_ad == 35) {
        gameState().FullScreen_ad = 0;
        AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    }
    // Runs after a reset too, so the choice that brings the ad leaves the counter at 1, not 0.
    gameState().FullScreen_ad += 1;
}

pf::ParticleSystem* playRewardReaction(pf::Node* scene, pf::Vec2 position, float scale_x, float scale_y, int z) {
    const RewardOutcome& outcome = kRewardOutcomes[arc4random() % 3];
    pf::log("%s", outcome.logLine);
    pf::AudioPlayer::get().playEffect(outcome.sound);
    pf::ParticleSystem* system = pf::ParticleSystem::create(outcome.particle);
    // The log line and sound have already gone out when the particle system is null.
    if (system) {
        system->setPosition(position);
        system->setScale(scale_x, scale_y);
        scene->addChild(system, z);
    }
    return system;
}
