#pragma once
// Moved to ui/lobby_list/ScrollerController.h; this header stays until every include has moved.
#include "ui/lobby_list/ScrollerController.h"
