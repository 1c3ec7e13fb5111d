#pragma once
// Moved to ui/hud/UIInGame.h; this header stays until every include has moved.
#include "ui/hud/UIInGame.h"
