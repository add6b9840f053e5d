#include "canvas.h"
#include "drawers.h"

namespace content {}
