#pragma once
// The framework's own lobby screen: a big play button that starts the challenge campaign (with a
// tutorial hand until it was first pressed), the mini-game list behind a forced interstitial, and a
// gift button that looks for a rewarded video for about two seconds. Settings, spin and skin shop only
// click. Hack() adds a fortune of gold for developers; nothing calls it.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/AdEnums.h"
#include "ui/UICanvas.h"
#include "ui/framework/GoldScreens.h"

class UiMainLobby : public UICanvas {
public:
    static constexpr const char* kTutKey = "TutLobby";
    static constexpr const char* kGiftPlacement = "video_reward_gift_box";
    static constexpr float kGiftCoverTimeout = 15;
    static constexpr float kGiftRetrySeconds = 0.5f;
    static constexpr float kGiftGiveUpSeconds = 2;
    static constexpr int kHackGold = 100000;

    engine::Ref<engine::Button> btnHide;  // the play button
    engine::Ref<engine::Button> btnSetting, btnChooseLevel;
    engine::Ref<engine::GameObject> objTut;
    std::vector<engine::Ref<engine::GameObject>> listImgKeys;  // authored, not used
    engine::Ref<engine::Text> txtCurentLevel;                  // authored, not used
    bool isFistOpen = false;                                   // authored, not used
    // The gift's video request: the ad facade unless set (the screen tells the player itself).
    GoldScreens::RewardRequest showAdsReward;

    engine::Button* BtnPlay() const { return btnHide.get(); }

    void Start() override;
    void Show(bool _isShown, bool isShowAni) override;
    void ActiveMainLobby() { Show(true, true); }
    void ShowAniHide() { Show(false, true); }

    void OnClickBtnPlay();
    void OnClickBtnSetting() {}
    void OnClickBtnChooseLevel();
    void OnClickBtnGift();
    void OnClickBtnSpin() {}
    void OnClickShopSkin() {}
    void SetLayoutKey() {}
    void OnRewardGift() {}
    void Hack();

private:
    engine::Routine LookForGiftVideo();
    engine::RoutineHandle gift_;
    bool bound_ = false;
};
