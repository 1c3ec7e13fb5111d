#pragma once
// A notice that goes by itself: hidden when tapped or `seconds` after it shows (the decor's blind-bag
// notice; nothing else hides it).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class TimedNotice : public engine::Behaviour {
public:
    float seconds = 2;
    engine::Ref<engine::Button> button;  // the notice's own surface

    void Awake() override;
    void OnEnable() override;
    void Hide();

private:
    engine::Routine HideLater();
};
