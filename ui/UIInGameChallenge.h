#pragma once
// Moved to ui/hud/UIInGameChallenge.h; this header stays until every include has moved.
#include "ui/hud/UIInGameChallenge.h"
