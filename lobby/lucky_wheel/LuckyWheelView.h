#pragma once
// The art-free view of the lucky wheel: eight coloured wedges under a pointer, the two spin buttons,
// the free-spin clock and the ten-spin track with its items. Closed, wired to its component.
#include "engine/core/GameObject.h"

class LuckyWheel;

LuckyWheel* BuildLuckyWheel(engine::Transform* parent);
