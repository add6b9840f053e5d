#include "scenes/makeup/Makeup_screen_playarea.h"

// Placeholder until the scene is built.
bool Makeup_screen_playarea::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
