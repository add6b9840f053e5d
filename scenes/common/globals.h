// The state that scenes hand to each other: one GameState, owned by the run of the game (or a
// test fixture) and reached from the scenes through gameState(). Nothing is saved to storage, so
// every value starts at its initial value with each run.
#pragma once

struct GameState {
    // Item numbers (1 to 10) of the dress-up choices that the photo view shows; initially 10.
    int pass_dress_count = 10;
    int pass_hair_count = 10;
    int pass_earing_count = 10;
    int pass_neckles_count = 10;
    int pass_braclate_count = 10;
    int pass_shoes_count = 10;

    // Item numbers (1 to 10) of the makeup's face choices, which the dressed girl of the dress-up
    // and the photo view wears; 0 while none was chosen in the category (she wears her natural
    // look). Each choice in the makeup writes its category's count; they last for the run.
    int pass_lens_count = 0;
    int pass_eyelash_count = 0;
    int pass_eyeshadow_count = 0;
    int pass_lips_count = 0;
    int pass_blusher_count = 0;
    int pass_bindi_count = 0;
    int pass_nose_ring_count = 0;

    // The sound setting: off means music and effect volumes 0. Initially on.
    bool is_music_on = true;
    // Tall-screen mode; set at launch and never cleared.
    bool isiphone5 = false;
    // Item choices counted over makeup and dress-up for the full-screen ad cadence.
    int FullScreen_ad = 0;

    // Sets the six pass counts to 10.
    void resetPassCounts();
    // Sets the seven makeup counts to 0: her natural look.
    void resetMakeupCounts();
};

// The state of the game being run: the one its owner made current, or, in a program that runs
// scenes without an owner (a benchmark), the process's own.
GameState& gameState();

// Makes `state` the current one for as long as it lives (the owner holds it beside the state);
// the one before is current again after it.
class CurrentGameState {
public:
    explicit CurrentGameState(GameState& state);
    ~CurrentGameState();
    CurrentGameState(const CurrentGameState&) = delete;
    CurrentGameState& operator=(const CurrentGameState&) = delete;

private:
    GameState* before_;
};

// One of the state's counts, for the tables whose rows name the count they hand on:
// `&stateCount<&GameState::pass_hair_count>`.
using StateCount = int& (*)();
template <int GameState::*Count>
int& stateCount() {
    return gameState().*Count;
}
