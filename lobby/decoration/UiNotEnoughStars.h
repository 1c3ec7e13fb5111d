#pragma once
// The popup shown when Build is tapped without enough stars: Play goes to the mini-game list (with
// its tutorial hand for a player who never came back from a game), No thanks closes it.
#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

class UiNotEnoughStars : public UICanvas {
public:
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnNoThanks;

    void Start() override;
    void OnClickBtnPlay();
    void OnClickBtnNoThanks();
};
