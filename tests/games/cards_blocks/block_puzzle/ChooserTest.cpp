// The mode chooser, pressed where a player presses: the endless mode at once, the level mode once its
// close animation is over (once per close), the way home, and the level mode's "new" badge.
#include "BlockPuzzleFixture.h"
#include "engine/render/Renderer.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "support/Sandbox.h"
#include "support/Shots.h"

namespace {

// These tests drive the mode chooser through a started-up scene. A press goes in at a button's
// screen centre, simulated time runs past the animations, and the results are read from the
// controller, the HUD, the goal panel, the recorded ad calls and the reported events. The level
// mode waits for the chooser to close and the endless mode does not, so where the clock is
// advanced decides what a check means. Stored preferences outlive a destroyed scene, which the
// badge test relies on.
class ChooserTest : public BlockPuzzleTest {
protected:
    // Runs the real start-up path, then half a second so that the chooser is open and ready before
    // a test presses anything.
    void Launch(GameMode sceneMode = GameMode::ADVANCE) {
        scene = BuildBlockPuzzleBoard({.mode = sceneMode, .rules = {}, .startUp = true});
        Seconds(0.5);
    }
    // Sends down and up at the button's centre through the pointer, so the press takes the same
    // route as a touch and needs the button to be on screen.
    void Press(engine::Button* button) {
        const engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        PointerAt(at, true);
        PointerAt(at, false);
    }
    bool ChooserOpen() const { return scene.chooser->gameObject()->activeSelf(); }
};

TEST_F(ChooserTest, WithNoModeRememberedTheChooserOpensOverTheBoard) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(kScreenWidth, kScreenHeight));
    engine::Renderer::AddScreenLayer(0, [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
    Launch();
    EXPECT_TRUE(ChooserOpen());
    for (const auto& cell : scene.gamePlay->blockGrid)
        EXPECT_EQ(cell->breakParticle->particleCount(), 0) << "nothing was cleared";
    engine::Renderer::Render();
    test_support::TempDir dir("block-puzzle-chooser");
    test_support::SaveShot(dir.Path(), "block_puzzle_chooser");
}

TEST_F(ChooserTest, TheEndlessModeLoadsAtOnceAndReportsItsStart) {
    StartAnalytics();
    Launch();
    Press(scene.chooser->normalBtn.get());
    EXPECT_EQ(scene.controller->gameMode, GameMode::CLASSIC);
    EXPECT_EQ(scene.hud->layout, GameMode::CLASSIC);
    ASSERT_EQ(Events("level_start").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_start")[0], "level"), 0);
    EXPECT_EQ(TextParameter(Events("level_start")[0], "mode_play"), "LVL_BLOCK_BLAST_CLASSIC");
    Seconds(0.4);
    EXPECT_FALSE(ChooserOpen());
}

TEST_F(ChooserTest, TheLevelModeLoadsOnceAfterTheCloseAnimationAlsoWhenChosenTwice) {
    StartAnalytics();
    Launch();
    // Starting in the level mode can load a level behind the chooser, so loads are counted from
    // here and not from zero.
    const int loadsBefore = scene.goalPanel->setTargetCalls;
    Press(scene.chooser->challengeBtn.get());
    scene.chooser->EnterChallengeMode();  // chosen again while it closes
    EXPECT_EQ(scene.goalPanel->setTargetCalls, loadsBefore) << "not before the close animation ends";
    Seconds(0.5);
    EXPECT_FALSE(ChooserOpen());
    EXPECT_EQ(scene.goalPanel->setTargetCalls, loadsBefore + 1);
    EXPECT_EQ(scene.controller->gameMode, GameMode::ADVANCE);
    // Only the last start event is checked, because the load at launch may have reported one
    // before it.
    ASSERT_FALSE(Events("level_start").empty());
    EXPECT_EQ(TextParameter(Events("level_start").back(), "mode_play"), "LVL_BLOCK_BLAST_ADVANCE");
    // The chooser opened again and the level mode chosen again: one more load for this close.
    scene.controller->ShowChooseMode();
    Seconds(0.4);
    Press(scene.chooser->challengeBtn.get());
    Seconds(0.5);
    EXPECT_EQ(scene.goalPanel->setTargetCalls, loadsBefore + 2);
}

TEST_F(ChooserTest, HomeAsksForTheChoosersInterstitial) {
    Launch();
    Press(scene.chooser->returnBtn.get());
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 1);
}

TEST_F(ChooserTest, HomeForgetsTheChosenModeAndAsksTheCoreForTheLobby) {
    GameManager* core = test_support::LaunchMasterScene("bp-chooser-home-");
    ASSERT_NE(core, nullptr);
    core->isPlaying = 2;
    Launch();
    // Set again after the launch, so that the 0 below can only come from Return.
    core->isPlaying = 2;
    scene.chooser->Return();
    EXPECT_EQ(core->isPlaying, 0);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 1);
}

TEST_F(ChooserTest, TheBadgeShowsUntilTheLevelModeIsFirstOpened) {
    // A scene that starts in the endless mode: its first load behind the chooser opens no level.
    Launch(GameMode::CLASSIC);
    EXPECT_TRUE(scene.badge->notificationIcon->activeSelf());
    Press(scene.chooser->challengeBtn.get());
    EXPECT_FALSE(scene.badge->notificationIcon->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kFirstAdvantureKey, 0), 1);
    // The first scene must be gone before the second is built; the stored key alone carries the
    // opened state across.
    engine::Destroy(scene.root);
    Frames(2);
    Launch(GameMode::CLASSIC);
    EXPECT_FALSE(scene.badge->notificationIcon->activeSelf()) << "already opened once";
}

}  // namespace
