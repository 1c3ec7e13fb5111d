#pragma once
// Moved to ui/hud/UIInGameNormal.h; this header stays until every include has moved.
#include "ui/hud/UIInGameNormal.h"
