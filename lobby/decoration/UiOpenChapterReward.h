#pragma once
// The chapter gift; it comes with the chapter rewards.
#include "engine/core/GameObject.h"
#include "ui/UICanvas.h"

class DecorManager;

class UiOpenChapterReward : public UICanvas {
public:
    // The gift shows, and grants, one reward per cell; rewards past the last cell are neither.
    static constexpr int kRewardCells = 3;

    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
};
