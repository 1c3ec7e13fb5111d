#pragma once
// The level reward window: it opens in the middle of the top bar's level-up sequence when the bar
// passes a level with rewards. Opening grants the rewards; a gift opens, the rewards appear, and from
// 2.48 s on a tap closes the window and lets the sequence go on.
#include <memory>
#include <string>
#include <vector>

#include "core/data/D_Avatars.h"
#include "core/data/FrameworkData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/level_reward/ItemDisplayReward.h"
#include "lobby/player_level/D_PlayerLevel.h"
#include "ui/UICanvas.h"

namespace engine {
class UiSkeleton;
}

class UiDisplayLevelReward : public UICanvas {
public:
    static constexpr float kGiftSoundSeconds = 0.58f;
    static constexpr float kRewardsSeconds = 0.78f;
    static constexpr float kClosableAfterRewardsSeconds = 1.7f;

    engine::Ref<engine::Button> btnTapToClose;  // interactable once the rewards are shown
    engine::Ref<engine::GameObject> objTapToClose;
    engine::Ref<engine::GameObject> rewardAvatar;
    engine::Ref<engine::GameObject> rewardMinigame;  // a new mini-game, or a feature
    std::vector<engine::Ref<ItemDisplayReward>> arrItems;
    engine::Ref<engine::Text> txtGameName;
    engine::Ref<engine::Image> iconGame;
    engine::Ref<engine::Text> txtIconInitials;  // over iconGame while it has no picture
    std::shared_ptr<D_Avatars> dataAvatar;
    std::shared_ptr<DataTexture> dataTexture;  // the mini-games' tile pictures and names
    engine::Ref<engine::UiSkeleton> giftSkeletonGraphic;
    std::string animIdle, animOpen;
    engine::Ref<engine::GameObject> fxOpen;

    void Awake() override;

    // Grants and shows the level's rewards, less a game that is not in the build (LevelRewards::Available).
    void Display(const std::vector<DataLevelReward>& arrRewards);
    void GrantRewards(const std::vector<DataLevelReward>& arrRewards);
    void ShowRewards(const std::vector<DataLevelReward>& arrRewards);
    void SetAnimation(const std::string& anim, bool isLoop);
    void OnClickBtnClose();
    void DelayedCall(float delayTime, std::function<void()> callback);

private:
    void ShowAvatars(const std::vector<DataLevelReward>& arrRewards);
    void ShowAnnouncement(const std::string& icon, const std::string& text, const std::string& name);
    engine::Routine Opening(std::vector<DataLevelReward> arrRewards);
    bool isWired_ = false;
};
