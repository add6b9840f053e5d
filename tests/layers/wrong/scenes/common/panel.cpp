#include "scenes/common/panel.h"
#include "pf/pf.h"
#include "app/shell.h"
