#include "scenes/photo/photo_view_playarea.h"

// Placeholder until the scene is built.
bool photo_view_playarea::init() {
    if (!initFrame()) return false;
    registerTouchListener();
    return true;
}
