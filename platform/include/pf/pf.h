// Everything a scene may use from the engine.
#pragma once

#include "pf/action.h"
#include "pf/audio.h"
#include "pf/director.h"
#include "pf/files.h"
#include "pf/label.h"
#include "pf/log.h"
#include "pf/menu.h"
#include "pf/node.h"
#include "pf/particle.h"
#include "pf/ref.h"
#include "pf/runtime.h"
#include "pf/render_target.h"
#include "pf/sprite.h"
#include "pf/types.h"
