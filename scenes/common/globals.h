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
}  // namespace globals
