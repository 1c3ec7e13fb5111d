#pragma once
// Toilet picking's own screens: the start panel with its Play button, the in-game HUD (back button,
// level, clock and the booster bar), and the hand-and-arrow hints of the first two levels.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

namespace ToiletPicking {

class UiIngame : public UICanvas {
public:
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::GameObject> boosterHolder;
    engine::Ref<engine::GameObject> timerHolder;
    engine::Ref<engine::Text> txtTimer;
    engine::Ref<engine::Text> txtLevel;

    void DisplayTimer(float seconds);
    void DisplayLevel(const std::string& text);
    void ToggleTimer(bool isOn);
    void ToggleBooster(bool isOn);
};

class UiLobby : public UICanvas {
public:
    engine::Ref<engine::Button> btnPlay;
    std::function<void()> onPlay;  // the level starts

    void OnClickBtnPlay();
};

}  // namespace ToiletPicking

// A hand that slides from where the player picks a guest up to where it goes, with an arrow filling
// behind it, looped until the hint is put away.
class ToiletTutorial : public engine::Behaviour {
public:
    engine::Vector3 targetHandPos;  // local to the hint's parent
    engine::Ref<engine::SpriteRenderer> imgArrow;
    engine::Ref<engine::Transform> arrowFill;  // scaled along x as the arrow fills
    engine::Ref<engine::SpriteRenderer> imgHand;
    engine::Sequence sequenceTut;
    bool isStart = false;

    void Start() override;
    void ToggleTutorial(bool isOn);

private:
    void Build();
    engine::Vector3 handStart_;
};
