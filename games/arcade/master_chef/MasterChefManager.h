#pragma once
// The horizontal-cut game's manager, as far as its skin chooser needs it today.
#include "engine/core/GameObject.h"

class MasterChefManager : public engine::Behaviour {
public:
    int radishNow = 0;  // the vegetable to cut
    void ChangeRadish(int radish) { radishNow = radish; }
};
