#include "catalog.h"
#include "content/placed_pictures.h"
