#include "app/shell.h"
#include "scenes/common/panel.h"
