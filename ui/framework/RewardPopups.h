#pragma once
// The reward track's two popups: PopupShowRewards counts a win toward the current reward as it opens;
// PopupRewardEndGame presents a reward and grants it (the skin, or its gold when owned) after a
// rewarded video, or hands it over at once from the lucky wheel.
#include "core/data/FrameworkData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"
#include "ui/framework/GoldScreens.h"
#include "ui/framework/RewardTrackView.h"

class PopupShowRewards : public UICanvas {
public:
    RewardTrackView track;

    void Show(bool _isShown, bool isShowAni) override;
    void SetupRewardEndGame() { track.Setup(*this, true); }
};

enum class TypeDialogReward : int { LUCKY_WHEEL = 0, END_GAME = 1 };

class PopupRewardEndGame : public UICanvas {
public:
    static constexpr const char* kPlacement = "video_reward_end_game";
    static constexpr const char* kLoseItKey = "next_reward_end_game_user_lose_it";

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> btnVideo, btnClose, btnClaim;
    engine::Ref<engine::Text> txtCoinReplace;
    RewardEndGame reward;
    engine::Ref<engine::GameObject> objParentRewards;  // the reveal group
    GoldScreens::RewardRequest showAdsReward;          // the ad policy unless set

    void Start() override;
    void Init(const RewardEndGame& reward, TypeDialogReward type);
    void OnClickBtnClose();
    void OnClickBtnVideo();
    // For an authored animation: the reveal.
    void ActiveReward();
    // The next step of the track: its wins start again from 0.
    static void AdvanceTrack();

private:
    bool bound_ = false;
};
