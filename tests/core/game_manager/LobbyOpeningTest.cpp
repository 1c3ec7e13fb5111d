// Opening the lobby: the list tab, the cameras turned off on the way home, the try-mode popup offered
// again, and the pointer test the mini-games use to tell a touch of the game from a touch of the UI.
#include "GameFlowFixture.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "services/camera/CameraMode.h"
#include "services/camera/DeviceCamera.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

constexpr int kGame = 14;

class LobbyOpeningTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        RegisterGame(kGame);
    }
};

TEST_F(LobbyOpeningTest, OpenUIMainShowsTheListTabAndEndsTheStickBridgeEndlessMode) {
    ASSERT_NE(LaunchMaster(), nullptr);
    VerozaRuvuvovDataManager::SetEndless(true);
    ASSERT_FALSE(Ui()->NavigationBar->gameObject()->activeSelf());
    Game()->OpenUIMain();
    EXPECT_TRUE(Ui()->NavigationBar->gameObject()->activeSelf());
    EXPECT_EQ(Ui()->NavigationBar->listOpenCount, 1);
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());
    EXPECT_EQ(Ui()->UIChooseLevel->resetCount, 1);
    EXPECT_FALSE(VerozaRuvuvovDataManager::GetEndless());
}

TEST_F(LobbyOpeningTest, HomeTurnsTheCamerasOffAndReportsTheFavourite) {
    ASSERT_NE(LaunchMaster(), nullptr);
    Game()->LoadAddressbleLevel(kGame);
    ASSERT_TRUE(Settle());
    auto* cameraGame = engine::GameObject::Create("CameraMode");
    auto* mode = cameraGame->AddComponent<CameraMode>();
    mode->deviceCamera = cameraGame->AddComponent<DeviceCamera>();
    mode->deviceCamera->isOpenCamera = true;
    Game()->deviceCamera->isOpenCamera = true;
    Game()->TurnOnCam = 1;

    Game()->LoadHome();
    EXPECT_FALSE(Game()->deviceCamera->isOpenCamera);
    EXPECT_FALSE(mode->deviceCamera->isOpenCamera);
    EXPECT_EQ(Game()->TurnOnCam, 0);
    EXPECT_EQ(Ui()->UIInGameNormal->heartChecks, 1);
}

TEST_F(LobbyOpeningTest, HomeOffersTheTryModePopupOnceTheRulesHold) {
    RegisterGame(ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE));
    ASSERT_NE(LaunchMaster(), nullptr);  // a first start: no popup
    ASSERT_FALSE(Ui()->UiPopUpTryMode->IsShow());

    engine::Prefs::SetInt("NumberGamesPlayed", 1);  // the player has played one game since
    Game()->LoadHome();
    EXPECT_TRUE(Ui()->UiPopUpTryMode->IsShow());
    EXPECT_FALSE(LobbyDecorDataManager::IsFirstOpenPopUpTryMode());

    Ui()->UiPopUpTryMode->Show(false, false);
    Game()->LoadHome();
    EXPECT_FALSE(Ui()->UiPopUpTryMode->IsShow());  // once only
}

TEST_F(LobbyOpeningTest, CheckNoTouchUIIsFalseOnlyOverTheUI) {
    ASSERT_NE(LaunchMaster(), nullptr);
    const engine::Vector2 middle{540, 900};
    engine::Input::InjectPointer(middle, false);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Game()->CheckNoTouchUI());

    Game()->OpenUIMain();  // the list covers the screen
    engine::Input::InjectPointer(middle, false);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(Game()->CheckNoTouchUI());
}

}  // namespace
