#include "scenes/menu/level_screen.h"

// Placeholder until the scene is built.
bool level_screen::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
