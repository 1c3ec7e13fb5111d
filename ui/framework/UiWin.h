#pragma once
// The framework's gold win screen: the game's gold taken as it is ("COLLECT {0}"), or multiplied by
// the segment under the bar's sweeping handle after a rewarded video (on the first level without one),
// the rate offer, and the reward track's progress. One grant per visit: after collect or the
// multiplier has paid, neither pays again until the next Init.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"
#include "ui/framework/ForceBar.h"
#include "ui/framework/GoldScreens.h"
#include "ui/framework/RewardTrackView.h"

class UiWin : public UICanvas {
public:
    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kFxDelay = 0.5f;
    static constexpr float kRateDelay = 0.5f;
    static constexpr const char* kPlacement = "video_x3_gold_end_game";

    engine::Ref<engine::Button> btnCollectGold;
    engine::Ref<engine::Button> btnX3Coin;  // child 0: the video icon; child 1: the free-offer label
    engine::Ref<engine::Text> txtCoin, txtCoinBonus, txtCoinBonusFree;
    engine::Ref<ForceBar> forceBar;
    engine::Ref<engine::GameObject> objFx;
    int Gold = 0;
    bool isShowAd = false;
    RewardTrackView track;

    // Where the display level and the videos come from (the level record and the ad policy unless set).
    std::function<int()> displayLevel;
    GoldScreens::RewardRequest showAdsReward;

    void Start() override;
    void Update() override;

    virtual void Init(int gold);
    virtual void CalculateGold(int gold) { Gold = gold; }
    void SetupRewardEndGame() { track.Setup(*this, false); }

    void OnClickBtnNoThank();
    void OnClickBtnX3Coin();
    // Whether this visit has paid already.
    bool Granted() const { return granted_; }

private:
    int Level() const;
    void GrantMultiplied();
    engine::Routine OpenRateAfterDelay();
    bool granted_ = false;
    bool bound_ = false;
};
