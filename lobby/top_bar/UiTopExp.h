#pragma once
// The level badge on the top bar's avatar button: "LEVEL n", the experience inside the level as a bar,
// and a mark at the maximum level.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UiTopExp : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLvl;
    engine::Ref<engine::Image> imgExpFill;
    engine::Ref<engine::GameObject> objMax;

    // From the level service; nothing changes while it does not exist.
    void Refresh();
};
