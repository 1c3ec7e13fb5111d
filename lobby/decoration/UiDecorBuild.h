#pragma once
// The build panel of the decoration mode. Its cells come with the build sequence; until then the
// panel is not placed in the lobby and the mode keeps its Build button hidden.
#include "engine/core/GameObject.h"
#include "ui/UICanvas.h"

class DecorManager;

class UiDecorBuild : public UICanvas {
public:
    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
    int refreshCount = 0;

    // Shows the current build group.
    virtual void Refresh() { ++refreshCount; }
};
