#pragma once
// The data source of the lobby list's recycling view; the game controller sets its row count.
#include "engine/core/GameObject.h"

class ScrollerController : public engine::Behaviour {
public:
    int countSize = 0;  // rows: two tiles a row
};
