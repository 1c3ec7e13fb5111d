#pragma once
// The framework's revive lose screen: retry becomes usable after 3 s (its label fading in), and a
// revive offer runs out as its ring fills over 10 s; a rewarded video revives the game 0.2 s after it
// paid. Retry only closes the screen: its opener acts on the close.
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"
#include "ui/framework/GoldScreens.h"

class UiLose : public UICanvas {
public:
    static constexpr float kRetryDelay = 3;
    static constexpr float kRetryFadeSeconds = 0.5f;
    static constexpr float kRetryAlpha = 0.8f;
    static constexpr float kReviveSeconds = 10;
    static constexpr float kReviveDelay = 0.2f;
    static constexpr const char* kPlacement = "video_reward_revive";

    engine::Ref<engine::Text> txtRetry, txtSkipLevel;
    engine::Ref<engine::Button> btnRetry, btnSkipLevel;
    engine::Ref<engine::Image> imgSkipLevelBg;  // the offer's countdown ring
    engine::Tween tween;
    GoldScreens::RewardRequest showAdsReward;  // the ad policy unless set
    // Runs the revive (the controller's Revive unless set).
    std::function<void()> revive;

    void Start() override;
    void Show(bool _isShown, bool isShowAni) override;
    void OnClickRetry();
    void OnClickRevive();
    bool RingFull() const;

private:
    engine::Routine RetryAfterDelay();
    engine::RoutineHandle pendingRetry_;
    bool bound_ = false;
};
