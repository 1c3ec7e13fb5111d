#pragma once
// The chapter gift; it comes with the chapter rewards.
#include "engine/core/GameObject.h"
#include "ui/UICanvas.h"

class DecorManager;

class UiOpenChapterReward : public UICanvas {
public:
    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
};
