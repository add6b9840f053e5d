#include "scenes/makeup/portrait.h"
#include "content/src/catalog.h"
