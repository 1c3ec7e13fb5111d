#pragma once
// A screen whose full-screen background button closes it (with its animation).
#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

class UICanvasPopup : public UICanvas {
public:
    engine::Ref<engine::Button> btnBG;
    void Awake() override;
};
