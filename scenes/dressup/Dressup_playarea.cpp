#include "scenes/dressup/Dressup_playarea.h"

// Placeholder until the scene is built.
bool Dressup_playarea::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
