// The framework lobby over the real master scene: play starts the challenge campaign at its stored
// game, the list opens behind a forced interstitial, and the lobby asks for the collapsible banner.
#include "ui/end_screens/EndScreenFixture.h"
#include "ui/framework/GoldTemplates.h"
#include "ui/framework/UiMainLobby.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

constexpr int kGame = 14;

class MainLobbyInMasterSceneTest : public EndScreenTest {
protected:
    UiMainLobby* OpenLobby() {
        GoldTemplates::Register();
        UiMainLobby* lobby = GoldTemplates::InstantiateUiMainLobby(Ui()->transform());
        EXPECT_NE(lobby, nullptr);
        lobby->ActiveMainLobby();
        Frames(1);
        return lobby;
    }
};

TEST_F(MainLobbyInMasterSceneTest, PlayStartsTheCampaignAtItsStoredGame) {
    Launch({kGame});
    Data()->SetDataLevel(kGame);
    UiMainLobby* lobby = OpenLobby();
    EXPECT_EQ(AdCalls("LoadBannerCollab", "force"), 1);
    lobby->OnClickBtnPlay();
    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::CHALLENGE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGame});
    Seconds(1);
    EXPECT_FALSE(lobby->IsShow());
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
}

TEST_F(MainLobbyInMasterSceneTest, TheListOpensBehindAForcedInterstitial) {
    Launch({kGame});
    UiMainLobby* lobby = OpenLobby();
    Ui()->OpenChooseLevel(false);
    lobby->OnClickBtnChooseLevel();
    EXPECT_TRUE(Ui()->UIChooseLevel->gameObject()->activeSelf());
    EXPECT_EQ(AdCalls("ShowInterstitial", "inter_choose_level,force"), 1);
    EXPECT_FALSE(lobby->IsShow());
}

}  // namespace
