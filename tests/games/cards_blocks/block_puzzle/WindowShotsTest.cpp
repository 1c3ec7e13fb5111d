// The windows the block puzzle scene carries, drawn offscreen over a level in progress, opened as the
// back key and the scene open them. SEROLIN_KEEP_SHOTS=DIR keeps the pictures for a look.
#include "BlockPuzzleFixture.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/WindowScripts.h"
#include "support/Sandbox.h"
#include "support/Shots.h"

namespace {

// Each test opens windows over level 3, waits for the opening animation, takes a picture and
// checks the window's state. The pictures are only saved, not compared, so the assertions alone
// decide the result.
class WindowShotsTest : public BlockPuzzleTest {
protected:
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no picture is attempted
        // without a renderer.
        ASSERT_TRUE(engine::Renderer::InitOffscreen(kScreenWidth, kScreenHeight));
        // The UI is drawn through this layer; Render would otherwise leave the windows out of the
        // pictures.
        engine::Renderer::AddScreenLayer(0,
                                         [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
        Build(GameMode::ADVANCE);
        // Set before the game starts; the win and lose windows are later expected to read "Level
        // 3".
        scene.controller->currentLevel = 3;
        StartBlockPuzzleGame(scene, GameMode::ADVANCE, scene.progress->GetAdvantureSessionData());
        Seconds(0.5);
    }
    // The press and the release each get a frame, so the press is seen and a second Back counts as
    // a new one.
    void Back() {
        engine::Input::InjectKey("Escape", true);
        Frames(1);
        engine::Input::InjectKey("Escape", false);
        Frames(1);
    }
    // Draws the present state without advancing the clock, so a caller has to wait out an
    // animation first.
    void Shoot(const std::string& name) {
        engine::Renderer::Render();
        test_support::SaveShot(dir.Path(), name);
    }
    test_support::TempDir dir{"block-puzzle-windows"};
};

TEST_F(WindowShotsTest, TheBackKeyOpensTheCarriedPauseWindowOverTheGameAndClosesItWithItsAnimation) {
    ASSERT_TRUE(scene.stack->pauseSceen && scene.stack->gameOverScreen && scene.stack->winScreen &&
                scene.stack->loseScreen);
    EXPECT_FALSE(scene.stack->pauseSceen->activeSelf());
    // Puts the game at the bottom of the stack, where it must be on top again once the pause
    // window closes.
    scene.stack->ActivateGamePlay();
    Back();
    EXPECT_TRUE(scene.stack->pauseSceen->activeSelf());
    EXPECT_EQ(scene.stack->Peek(), "Paused");
    Seconds(0.4);
    Shoot("block_puzzle_paused");
    // The pause window's toggles act on the stored settings.
    auto* pause = scene.stack->pauseSceen->GetComponent<PausePopup>();
    // The stored value 1 means the sound is off.
    pause->soundButton->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kSoundKey, 0), 1);
    Back();
    // The stack drops the window at once, but its object stays active until the closing animation
    // ends, within the next 0.25 seconds.
    EXPECT_EQ(scene.stack->Peek(), "GamePlay");
    EXPECT_TRUE(scene.stack->pauseSceen->activeSelf()) << "while it closes";
    Seconds(0.25);
    EXPECT_FALSE(scene.stack->pauseSceen->activeSelf());
}

TEST_F(WindowShotsTest, TheGameOverWinLoseAndHelpWindowsOverALevel) {
    auto* over = scene.stack->gameOverScreen->GetComponent<GameOver>();
    over->SetLevelScore(420, 25);
    ExtentionMethods::Activate(scene.stack->gameOverScreen.get());
    Seconds(0.4);
    Shoot("block_puzzle_game_over");
    EXPECT_EQ(over->txtBestScore->text, "420");
    Back();
    Seconds(0.3);
    EXPECT_FALSE(scene.stack->gameOverScreen->activeSelf());

    // The highest level equals the current one, so opening the win window has something to unlock:
    // 3 becomes 4.
    scene.controller->maxLevel = 3;
    engine::Prefs::SetInt(WinPopup::kShowRateKey, 1);  // the rate prompt was had
    ExtentionMethods::Activate(scene.stack->winScreen.get());
    // Longer than the other waits because the win window's ticks appear one after another.
    Seconds(1);
    Shoot("block_puzzle_win");
    EXPECT_EQ(scene.controller->maxLevel, 4);
    EXPECT_EQ(scene.stack->winScreen->GetComponent<WinPopup>()->txtLevel->text, "Level 3");
    ExtentionMethods::Deactivate(scene.stack->winScreen.get());

    ExtentionMethods::Activate(scene.stack->loseScreen.get());
    Seconds(0.4);
    Shoot("block_puzzle_lose");
    EXPECT_EQ(scene.stack->loseScreen->GetComponent<LosePopup>()->txtLevel->text, "Level 3");
    ExtentionMethods::Deactivate(scene.stack->loseScreen.get());
    Seconds(0.3);

    engine::GameObject* help = scene.stack->SpawnUIScreen("HelpPopup");
    ASSERT_NE(help, nullptr);
    Seconds(0.4);
    Shoot("block_puzzle_help");
    help->GetComponent<HelpPopup>()->OnCloseButtonPressed();
    Seconds(0.3);
    EXPECT_FALSE(help->activeSelf());
    EXPECT_TRUE(scene.gamePlay->isHelpOnScreen) << "closing the help starts the board's hand";
}

}  // namespace
