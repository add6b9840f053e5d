#include "scenes/common/globals.h"

int pass_dress_count = 10;
int pass_hair_count = 10;
int pass_earing_count = 10;
int pass_neckles_count = 10;
int pass_braclate_count = 10;
int pass_shoes_count = 10;
int pass_lens_count = 0;
int pass_eyelash_count = 0;
int pass_eyeshadow_count = 0;
int pass_lips_count = 0;
int pass_blusher_count = 0;
int pass_bindi_count = 0;
int pass_nose_ring_count = 0;
bool is_music_on = true;
bool isiphone5 = false;
int FullScreen_ad = 0;
class Setting_Playarea* Setting_Playarea = nullptr;
class Setting_Playarea* Setting_Playarea1 = nullptr;

namespace globals {

void resetPassCounts() {
    pass_dress_count = pass_hair_count = pass_earing_count = 10;
    pass_neckles_count = pass_braclate_count = pass_shoes_count = 10;
}

void resetMakeupCounts() {
    pass_lens_count = pass_eyelash_count = pass_eyeshadow_count = pass_lips_count = 0;
    pass_blusher_count = pass_bindi_count = pass_nose_ring_count = 0;
}

void reset() {
    resetPassCounts();
    resetMakeupCounts();
    is_music_on = true;
    isiphone5 = false;
    FullScreen_ad = 0;
    Setting_Playarea = nullptr;
    Setting_Playarea1 = nullptr;
}

}  // namespace globals
