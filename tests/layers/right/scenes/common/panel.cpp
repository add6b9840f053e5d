#include "scenes/common/panel.h"
#include "bridge/services.h"
#include "pf/pf.h"
// An app/ path in a comment or a string is no include: "app/shell.h"
