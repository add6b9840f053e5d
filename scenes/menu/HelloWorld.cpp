#include "scenes/menu/HelloWorld.h"

// Placeholder until the scene is built.
bool HelloWorld::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
