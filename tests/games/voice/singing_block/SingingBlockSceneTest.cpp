// The singing block's scene on the headless clock under the real master scene: the mode chooser, the
// first tap level's tutorial that freezes the game, a tap win that stores the level and the tutorial
// key and logs 1-based levels, the themes on the shared materials (Halloween hides the piece and sets
// its sky, Christmas keeps the sky and shows the socks, a missing theme changes nothing), and the voice
// mode without a microphone.
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics3D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Models.h"
#include "engine/render/Sky.h"
#include "games/voice/singing_block/DoReMiManager.h"
#include "games/voice/singing_block/SingingBlockScenes.h"
#include "games/voice/singing_block/SkinManager.h"
#include "games/voice/singing_block/TutDoreMi.h"
#include "platform/device/PermissionNames.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/UIGameWin.h"

namespace {

class SingingBlockSceneTest : public MasterSceneFixture {
protected:
    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960);
        platform::DeviceStandInSettings settings;
        settings.permissions.grantedAtStart = {platform::permission::kMicrophone};
        platform::Device::Use(settings);
        engine::Models::RegisterAll();
        RegisterSingingBlockScenes();
        LaunchMaster();
        Game()->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_DOREMI));
        ASSERT_TRUE(Settle());
        engine::Runtime::StepFrames(2);
        ASSERT_NE(Manager(), nullptr);
    }
    static DoReMiManager* Manager() { return DoReMiManager::Ins.get(); }
    static float Height() { return Manager()->squereMove->transform()->position().y; }
};

TEST_F(SingingBlockSceneTest, TheFirstTapLevelOpensItsTutorialAndWinsToTheNextLevel) {
    EXPECT_EQ(Manager()->State(), "choosing");
    Manager()->uIChooseModeDoReMi->OnClickBtnTapTap();
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(Manager()->gameState, GameState::END_GAME);
    ASSERT_TRUE(Manager()->objTut->gameObject()->activeSelf());
    const float before = Height();
    engine::Runtime::StepFrames(60);
    EXPECT_EQ(Height(), before);  // frozen under the tutorial
    Manager()->OnClickBtnCloseTut();
    EXPECT_EQ(Manager()->gameState, GameState::LOBBY);
    EXPECT_TRUE(Manager()->objTapToPlay->activeSelf());
    EXPECT_TRUE(Manager()->squereMove->isLevelTut);
    // Straight to the finish: the win stores the level and the tutorial key, the screen comes 1.5 s later.
    Manager()->gameState = GameState::IN_GAME;
    Manager()->isInGame = true;
    Manager()->squereMove->WinGame();
    EXPECT_EQ(engine::Prefs::GetInt("level_doremi", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TutDoReMi", 0), 1);
    EXPECT_EQ(Game()->isPlaying, 2);
    engine::Runtime::StepFrames(80);
    EXPECT_FALSE(Manager()->uIWin->IsShow());
    engine::Runtime::StepFrames(20);
    EXPECT_TRUE(Manager()->uIWin->IsShow());
}

TEST_F(SingingBlockSceneTest, ThemesSwitchMaterialsDecorationsAndSky) {
    Manager()->uIChooseModeDoReMi->OnClickBtnTapTap();
    engine::Runtime::StepFrames(2);
    SkinManager* skins = Manager()->skinManager.get();
    ASSERT_EQ(skins->ThemeCount(), 10);
    ASSERT_TRUE(skins->ChangeMatAll(8));
    EXPECT_EQ(Manager()->numRd, 8);
    EXPECT_EQ(skins->matRoad->GetTexture("_BaseMap"), "doremi_road_8");
    EXPECT_FALSE(skins->objBallNormal->activeSelf());
    ASSERT_NE(engine::Sky::Current(), nullptr);
    EXPECT_EQ(engine::Sky::Current()->top, skins->skyboxs[1].top);
    ASSERT_TRUE(skins->ChangeMatAll(9));
    EXPECT_TRUE(skins->objBallNormal->activeSelf());
    EXPECT_EQ(engine::Sky::Current()->top, skins->skyboxs[1].top);  // Christmas keeps the sky before it
    ASSERT_NE(Manager()->objMapNow, nullptr);
    for (auto& piece : Manager()->objMapNow->skinNot) EXPECT_TRUE(piece->objSock->activeSelf());
    EXPECT_FALSE(skins->ChangeMatAll(10));
    EXPECT_EQ(Manager()->numRd, 9);
    ASSERT_TRUE(skins->ChangeMatAll(3));
    EXPECT_EQ(engine::Sky::Current()->top, skins->skyboxs[0].top);
    for (auto& piece : Manager()->objMapNow->skinNot) EXPECT_FALSE(piece->objSock->activeSelf());
}

TEST_F(SingingBlockSceneTest, VoiceWithoutAMicrophoneShowsTheWarningAndThePieceStays) {
    platform::Device::Microphone().UseSource(nullptr);
    Manager()->uIChooseModeDoReMi->OnClickBtnVoice();
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(Manager()->typeLevelDoReMi, TypeLevelDoReMi::SING_NORMAL);
    EXPECT_TRUE(Manager()->textWarning->activeSelf());
    engine::Runtime::StepFrames(60);
    EXPECT_EQ(Manager()->State(), "ready");
    EXPECT_EQ(Height(), 0);
    Manager()->OnClickBtnBackChoose();
    EXPECT_EQ(Manager()->State(), "choosing");
}

}  // namespace
