#include "scenes/menu/Description_screen.h"

// Placeholder until the scene is built.
bool Description_screen::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
