#include "scenes/common/panel.h"
#include "content/placed_pictures.h"
