// The reward popup's close and claim under the remote flag that says whether a reward the player lets
// go is lost for good (the track moves on) or stays for the next time.
#include "core/player_data/PlayerDataManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ServiceFixture.h"
#include "ui/framework/GoldTemplates.h"
#include "ui/framework/RewardPopups.h"

namespace {

class RewardPopupRemoteTest : public ServiceTest {};

TEST_F(RewardPopupRemoteTest, CloseAdvancesTheTrackOnlyWhileThePlayerLosesTheReward) {
    struct Case {
        const char* remote;
        int indexAfter;
    };
    for (const Case c : {Case{nullptr, 1}, Case{"true", 1}, Case{"false", 0}}) {
        SCOPED_TRACE(c.remote ? c.remote : "default");
        back.remoteConfig->cache = {};  // a fetch within the cache's expiry keeps the last launch's values
        Restart();
        if (c.remote) SetRemote({{"next_reward_end_game_user_lose_it", c.remote}});
        ASSERT_TRUE(StartAndSettle());
        GoldTemplates::Register();
        engine::GameObject* root = engine::ui::CreateUIObject("Canvas");
        root->AddComponent<engine::Canvas>();
        PlayerDataManager::Instance->SetCurrentIndexRewardEndGame(0);
        PopupRewardEndGame* popup = GoldTemplates::InstantiatePopupRewardEndGame(root->transform());
        ASSERT_NE(popup, nullptr);
        popup->Init({TypeEquipment::Mask, 3, 2, 150}, TypeDialogReward::LUCKY_WHEEL);
        popup->Show(true, false);
        EXPECT_TRUE(popup->btnClaim->gameObject()->activeSelf());
        EXPECT_FALSE(popup->btnVideo->gameObject()->activeSelf());
        popup->OnClickBtnClose();
        EXPECT_EQ(PlayerDataManager::Instance->GetCurrentIndexRewardEndGame(), c.indexAfter);
    }
}

}  // namespace
