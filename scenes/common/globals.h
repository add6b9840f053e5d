// The state that scenes hand to each other. Process-wide; nothing is saved to storage, so every
// value is back at its initial value when the process starts again.
#pragma once

class Setting_Playarea;

// Item numbers (1 to 10) of the dress-up choices that the photo view shows; initially 10.
extern int pass_dress_count;
extern int pass_hair_count;
extern int pass_earing_count;
extern int pass_neckles_count;
extern int pass_braclate_count;
extern int pass_shoes_count;

// Item numbers (1 to 10) of the makeup's face choices, which the dressed girl of the dress-up and
// the photo view wears; 0 while none was chosen in the category (she wears her natural look).
// Each choice in the makeup writes its category's count; they last for the run of the game.
extern int pass_lens_count;
extern int pass_eyelash_count;
extern int pass_eyeshadow_count;
extern int pass_lips_count;
extern int pass_blusher_count;
extern int pass_bindi_count;
extern int pass_nose_ring_count;

// The sound setting: off means music and effect volumes 0. Initially on.
extern bool is_music_on;
// Tall-screen mode; set at launch and never cleared.
extern bool isiphone5;
// Item choices counted over makeup and dress-up for the full-screen ad cadence.
extern int FullScreen_ad;

// Non-owning pointers to the settings panels of the spa (Setting_Playarea) and of the photo view
// (Setting_Playarea1); valid while their scene lives. The first shares its name with the panel
// class, so where both are in scope the class is spelled `class Setting_Playarea`.
extern class Setting_Playarea* Setting_Playarea;
extern class Setting_Playarea* Setting_Playarea1;

namespace globals {
// Back to the values of a fresh process (tests).
void reset();
// Sets the six pass counts to 10.
void resetPassCounts();
// Sets the seven makeup counts to 0: her natural look.
void resetMakeupCounts();
}  // namespace globals
