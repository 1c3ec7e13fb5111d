#pragma once
// A screen whose full-screen background button closes it (with its animation).
#include "engine/ui/Button.h"
#include "ui/popups/UICanvasStandIn.h"

class UICanvasPopup : public UICanvasStandIn {
public:
    engine::Ref<engine::Button> btnBG;
    void Awake() override;
};
