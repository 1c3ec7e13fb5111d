#pragma once
// Chests opened with keys, one key each. A chest holds 100 to 249 gold, except the first one opened
// after a key video in this visit: it holds the reward track's current prize (the skin, or its gold
// when owned), once per visit. A video gives three keys; closing drops the keys left, done keeps them.
#include <vector>

#include "core/data/FrameworkData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"
#include "ui/framework/GoldScreens.h"

class PopupChestKey;

class ItemChest : public engine::Behaviour {
public:
    static constexpr int kGoldMin = 100, kGoldMaxExclusive = 250;

    engine::Ref<engine::Button> btnChest;  // the closed chest
    engine::Ref<engine::Image> imgIconReward;
    engine::Ref<engine::GameObject> objRewardCoin;
    engine::Ref<engine::Text> txtAmountCoin;
    engine::Ref<PopupChestKey> popupChestKey;
    RewardEndGame reward;

    void Start() override;
    void Init(PopupChestKey* popup, const RewardEndGame& shown);
    void OnClickBtnChest();
    // Picks the amount text among the chest's children (an authoring helper).
    void lit();

private:
    bool bound_ = false;
};

class PopupChestKey : public UICanvas {
public:
    static constexpr int kKeysPerVideo = 3;
    static constexpr int kVideosForDone = 2;
    static constexpr const char* kPlacement = "video_reward_chest_key";
    static constexpr const char* kSource = "video_reward_chest_key";

    std::vector<engine::Ref<engine::GameObject>> listObjKeys;
    std::vector<engine::Ref<ItemChest>> listChest;
    engine::Ref<engine::Image> imgIconReward;
    engine::Ref<engine::Button> btnVideo, btnClose, btnDone;
    RewardEndGame reward;
    int NumberWatchVideo = 0;
    bool IsOpenPrize = false;
    // Straight to the ad facade unless set: the popup tells the player itself.
    GoldScreens::RewardRequest showAdsReward;

    void Start() override;
    void Init(const RewardEndGame& prize);
    void SetLayoutKey();
    void OnClickBtnClose();
    void OnClickBtnVideo();
    void OnClickBtnDone();

private:
    bool bound_ = false;
};
