/*
 * Keeps one process-wide pointer to the state in use, which scoped guards swap and restore.
 */
#include "scenes/common/globals.h"

namespace {
GameState* current = nullptr;
}  // namespace

void GameState::resetPassCounts() {
    pass_dress_count = pass_hair_count = pass_earing_count = 10;
    pass_neckles_count = pass_braclate_count = pass_shoes_count = 10;
}

void GameState::resetMakeupCounts() {
    pass_lens_count = pass_eyelash_count = pass_eyeshadow_count = pass_lips_count = 0;
    pass_blusher_count = pass_bindi_count = pass_nose_ring_count = 0;
}

GameState& gameState() {
    if (current) return *current;
    static GameState own;
    return own;
}

// Guards must end in the reverse order of their making, since each restores what it found.
CurrentGameState::CurrentGameState(GameState& state) : before_(current) { current = &state; }
CurrentGameState::~CurrentGameState() { current = before_; }
