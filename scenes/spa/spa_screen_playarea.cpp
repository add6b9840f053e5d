#include "scenes/spa/spa_screen_playarea.h"

// Placeholder until the scene is built.
bool spa_screen_playarea::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
