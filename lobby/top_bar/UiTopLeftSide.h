#pragma once
// The experience panel of the top bar. It credits an experience award, slides in with the award's
// "+n", and runs the level-up sequence: the bar fills to full once per level gained (a level with
// rewards stops at its reward window until the window is closed), then to the experience left, and the
// panel slides out. A blocker stops every tap under the panel while the levels run.
//
// An award that lands while the panel animates is credited and its level-ups join the sequence that is
// running: every level gained is animated, and every reward window opens, whichever award reached it.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PlayerLevelController;
class UiDisplayLevelReward;

class UiTopLeftSide : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFillSeconds = 0.75f;

    engine::Ref<engine::GameObject> noInteractPanel;
    engine::Ref<::UiDisplayLevelReward> UiDisplayLevelReward;
    engine::Ref<engine::Text> txtLevelLeft;
    engine::Ref<engine::Image> expFill;  // fill 0..1: the experience inside the level shown
    engine::Ref<engine::Text> txtAddedAmount;
    engine::Ref<engine::Image> iconAddedAmount;
    engine::Ref<engine::RectTransform> leftSideHolder;
    engine::Ref<engine::Transform> iconExp;
    float pendingPosX = 0, activePosX = 0;
    float txtPendingPosY = 0, txtActivePosY = 0;
    std::vector<engine::Ref<engine::Transform>> arrMovingExp;
    std::vector<engine::Ref<engine::Transform>> arrPresetPos;
    bool isAnimating = false;
    int numberOfLevelUp = 0;  // levels still to animate
    int oldLevel = 0;         // the 0-based level the panel shows

    int NumberOfLvlUp() const { return numberOfLevelUp; }

    void Init();
    // Credits `amount` experience unless the player is at the maximum level (then nothing at all).
    void AddExpToLeftSideHalfAnim(float amount);
    // One step of the level-up sequence; the reward window's close calls it to go on.
    void FillExpBar(PlayerLevelController* c);
    void DisappearLeftSide();
    void ToggleNoInteractPanel(bool isOn);
    void DelayedCall(float delayTime, std::function<void()> callback);

    // The sequence waits at an open reward window.
    bool IsWaitingForReward() const { return phase_ == Phase::REWARD; }

private:
    enum class Phase { REST, ARRIVING, FILLING, REWARD, LAST_FILL, LEAVING };
    void JoinRunningSequence();
    void ShowAddedLabel(float amount);
    void HideAddedLabel();
    void PopInMovingExp(float amount);
    void FlyExpIn();
    void OnLevelFilled();
    void OnLastFillDone();
    void Slide(float x, float seconds, engine::Ease ease, std::function<void()> done);

    Phase phase_ = Phase::REST;
    engine::Tween slide_;
    engine::Tween fill_;
};
