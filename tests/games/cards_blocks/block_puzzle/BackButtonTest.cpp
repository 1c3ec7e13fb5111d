// The HUD's back button beside the real master scene: the endless mode saves and reports a win at
// level 0, the level mode only saves, and during the tutorial it goes home forgetting the mode.
#include "BlockPuzzleFixture.h"
#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "games/cards_blocks/block_puzzle/WindowScripts.h"
#include "ui/end_screens/EndScreenTemplates.h"

namespace {

class BackButtonTest : public BlockPuzzleTest {
protected:
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        RegisterEndScreenTemplates();
        RegisterMasterScene();
        ASSERT_TRUE(test_support::LoadMasterScene(kMasterSceneKey));
        test_support::StartAnalyticsService();
        back.analytics->records.clear();
        TalmorAdManager::ClearRecorded();
    }
    // The scene as a reload finds it with the mode the core remembers (1 endless, 2 levels).
    void Launch(int rememberedMode) {
        GameManager::Instance->isPlaying = rememberedMode;
        scene = BuildBlockPuzzleBoard({.mode = GameMode::ADVANCE, .rules = {}, .startUp = true});
        Seconds(1);
    }
    // The lobby this master scene opened lies over the board here: the press goes to the button's
    // handler (the HUD's own test presses it).
    void PressBack() {
        scene.hud->OnBtnBackPressed();
        Frames(1);
    }
    bool Forced(const std::string& placement) const {
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowInterstitial" && call.argument == placement + ",force") return true;
        return false;
    }
};

TEST_F(BackButtonTest, TheEndlessModeSavesReportsAWinAtLevelZeroAndOpensTheChooser) {
    Launch(1);
    ASSERT_EQ(scene.controller->gameMode, GameMode::CLASSIC);
    engine::Prefs::DeleteKey(GameProgressManager::ProgressKey(GameMode::CLASSIC));
    PressBack();
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_BLOCK_BLAST_CLASSIC");
    EXPECT_TRUE(engine::Prefs::HasKey(GameProgressManager::ProgressKey(GameMode::CLASSIC)));
    EXPECT_TRUE(scene.chooser->gameObject()->activeSelf());
    EXPECT_TRUE(Forced(GamePlayUI::kHomePlacement));
}

TEST_F(BackButtonTest, TheLevelModeSavesAndReportsNothing) {
    Launch(2);
    ASSERT_EQ(scene.controller->gameMode, GameMode::ADVANCE);
    engine::Prefs::DeleteKey(GameProgressManager::ProgressKey(GameMode::ADVANCE));
    PressBack();
    EXPECT_TRUE(Events("level_win").empty());
    EXPECT_TRUE(engine::Prefs::HasKey(GameProgressManager::ProgressKey(GameMode::ADVANCE)));
    EXPECT_TRUE(scene.chooser->gameObject()->activeSelf());
}

TEST_F(BackButtonTest, DuringTheTutorialItGoesHomeForgettingTheMode) {
    engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 0);
    Launch(2);
    PressBack();
    EXPECT_EQ(GameManager::Instance->isPlaying, 0);
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_BLOCK_BLAST_CLASSIC");
    EXPECT_TRUE(Forced(GamePlayUI::kHomePlacement));
    EXPECT_FALSE(scene.chooser->gameObject()->activeSelf()) << "home, not the chooser";
}

// The device's back key (Escape) while a game is played: how the scene started, and whether the
// key pauses it.
struct BackKeyCase {
    const char* name;
    int rememberedMode;  // the core's choice at the start: 0 opens the chooser
    bool tutorial;
    bool pauses;
};

class BackKeyTest : public BackButtonTest, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    static void Escape() {
        engine::Input::InjectKey("Escape", true);
        Frames(1);
        engine::Input::InjectKey("Escape", false);
        Frames(1);
    }
    bool Paused() const { return scene.stack->pauseSceen->activeSelf(); }
};

TEST_P(BackKeyTest, EscapeDuringPlayOpensThePauseWindowAndEscapeOnItResumes) {
    const BackKeyCase& c = GetParam();
    if (c.tutorial) engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 0);
    Launch(c.rememberedMode);
    Seconds(2.5);  // the level-start banner is gone
    const std::vector<std::string> before = scene.stack->screenStack;
    Escape();
    EXPECT_EQ(Paused(), c.pauses) << ::testing::PrintToString(before);
    if (!c.pauses) {
        EXPECT_TRUE(scene.chooser->gameObject()->activeSelf()) << "the chooser stays";
        return;
    }
    Seconds(0.5);
    EXPECT_EQ(scene.stack->Peek(), StackManager::kPaused);
    Escape();
    Seconds(0.5);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(scene.stack->Peek(), StackManager::kGamePlay);
    if (c.tutorial) return;
    // Back on the board: a shape still goes where it is dragged.
    EmptyTrays();
    Put(shape_ids::kSingle, 0);
    const int moves = scene.gamePlay->MoveCount;
    const Block* open = nullptr;
    for (const auto& cell : scene.gamePlay->blockGrid)
        if (!cell->isFilled && !open) open = cell.get();
    ASSERT_NE(open, nullptr);
    DragToCell(0, open->rowID, open->columnID);
    EXPECT_EQ(scene.gamePlay->MoveCount, moves + 1);
    // The HUD's back button puts the chooser in front: the key no longer pauses.
    PressBack();
    Seconds(0.5);
    Escape();
    EXPECT_FALSE(Paused());
}

INSTANTIATE_TEST_SUITE_P(Starts, BackKeyTest,
                         ::testing::Values(BackKeyCase{"Endless", 1, false, true},
                                           BackKeyCase{"Levels", 2, false, true},
                                           BackKeyCase{"Tutorial", 0, true, true},
                                           BackKeyCase{"ChooserOpen", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackButtonTest, ThePauseWindowsMenuClosesItAndTheKeyLeavesTheChooserAlone) {
    Launch(1);
    engine::Input::InjectKey("Escape", true);
    Frames(1);
    engine::Input::InjectKey("Escape", false);
    Seconds(0.5);
    ASSERT_TRUE(scene.stack->pauseSceen->activeSelf());
    auto* pause = scene.stack->pauseSceen->GetComponent<PausePopup>();
    ASSERT_NE(pause, nullptr);
    pause->OnExitButtonPressed();
    Seconds(1.5);
    EXPECT_FALSE(scene.stack->pauseSceen->activeSelf());
    EXPECT_TRUE(scene.chooser->gameObject()->activeSelf());
    EXPECT_EQ(scene.stack->Peek(), "");
}

}  // namespace
