/*
 * Runs the one-line puzzle's windows on the engine's stepped clock: a test loads the scene through
 * the scene registry, lets frames or seconds pass, and reads back window objects, texts, saved
 * records and recorded ad or analytics calls. The state under test is static (the window manager's
 * instance, the current pack and level, Prefs), so a saved record must be in Prefs before the
 * scene loads. A window change takes time, so tests wait about a second after opening one before
 * they read the result.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "games/puzzles/one_line/GridView.h"
#include "games/puzzles/one_line/OneLineFixture.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OneLineScene.h"
#include "games/puzzles/one_line/OneLineWindows.h"
#include "games/puzzles/one_line/WindowManager.h"
#include "services/ads/TalmorAdManager.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/Sandbox.h"
#include "support/Shots.h"

using OneLine = OnelineGame::GameManager;

namespace {

constexpr const char* kKey = "OneLineUnderTest";

class OneLineWindowsTest : public OneLineTest {
protected:
    void SetUp() override {
        OneLineTest::SetUp();
        // The ad record is static and outlives a test; left over calls would spoil the exact
        // counts checked further down.
        TalmorAdManager::ClearRecorded();
        // Only the recipe is stored here. The lambda ignores the scene it is handed and builds by
        // key, so the same key must serve for registering and loading.
        engine::SceneManager::RegisterScene(kKey, [](engine::Scene&) { BuildOneLineScene(kKey); });
    }
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        OneLineTest::TearDown();
    }
    // Three frames bring the scene up but do not finish the first window's opening, which is why
    // callers let a second pass before they look at a window.
    void Load() {
        engine::SceneManager::LoadSceneAsync(kKey, engine::LoadSceneMode::Single);
        engine::Runtime::StepFrames(3);
    }
    static void Seconds(double seconds) { engine::Runtime::StepSeconds(seconds); }
    // The lookup result is dereferenced at once, so the scene must be loaded and the name must
    // belong to one of its windows.
    static engine::GameObject* Window(WindowName name) {
        return WindowManager::GetWindowByName(name)->obj.get();
    }
    static bool Shown(WindowName name) { return Window(name)->activeSelf(); }
    static std::string TextOf(engine::GameObject* root, const std::string& path) {
        engine::Transform* found = root->transform()->Find(path);
        return found ? found->GetComponent<engine::Text>()->text : "(none)";
    }
    // The scene loaded and the pack's level grid opened, as the play window's back button opens it.
    GW_LEVEL_SELECT* OpenLevelGrid(PackType pack) {
        Load();
        Seconds(1);
        // No pack button is pressed on this path, so the pack, its name and its module are set by
        // hand, and before the window opens. The count of 30 is what the grid tests expect as
        // their number of buttons.
        OneLine::currentPackType = pack;
        OneLine::currentPackName = ToString(pack);
        OneLine::currentPackModule = LevelPackModule{.packType = pack, .LevelsCount = 30};
        WindowManager::OpenWindow(WindowName::GW_LEVEL_SELECT);
        Seconds(1);
        return Window(WindowName::GW_LEVEL_SELECT)->GetComponent<GW_LEVEL_SELECT>();
    }
    // The index follows the order of the packs in the saved record: 0 is Beginner and 1 is Medium.
    static LevelPackItem* Pack(int i) {
        return Window(WindowName::GW_LEVEL_PACK)
            ->GetComponent<GW_LEVEL_PACK_SELECT>()
            ->listLevelPackItem[i]
            .get();
    }
};

}  // namespace

TEST_F(OneLineWindowsTest, AFirstStartWritesTheRecordAndLandsOnThePackWindow) {
    // Load() is not used here, because the test must stop at the first frame with an opening
    // window to show that the record is already written by then.
    engine::SceneManager::LoadSceneAsync(kKey, engine::LoadSceneMode::Single);
    engine::Runtime::StepUntil(
        [] { return WindowManager::instance && WindowManager::instance->openingWindow; });
    // The text is compared whole, so the order of the packs and the lack of spaces are part of the
    // saved format.
    EXPECT_EQ(engine::Prefs::GetString("OneLine"), R"({"beginner":[],"medium":[],"expert":[],"master":[]})");
    Seconds(1);
    EXPECT_EQ(*WindowManager::instance->openingWindow, WindowName::GW_LEVEL_PACK);
    EXPECT_TRUE(Shown(WindowName::GW_LEVEL_PACK));
    EXPECT_FALSE(Shown(WindowName::GW_GAME_SELECT));
    EXPECT_EQ(OneLine::gameState, OnelineGame::GameState::SELECT_PACK);
    // One game type: one button, the other hidden.
    auto* select = Window(WindowName::GW_GAME_SELECT)->GetComponent<GW_GAME_SELECT>();
    EXPECT_EQ(select->maxID, 1);
    EXPECT_FALSE(select->listGameSelectButtons[1]->gameObject()->activeSelf());
    EXPECT_EQ(Pack(0)->tPercentCompleted->text, "0%");
}

TEST_F(OneLineWindowsTest, ANewWindowWaitsForTheClosingOnesLongestAutomaticTween) {
    Load();
    Seconds(1);
    engine::GameObject* pack = Window(WindowName::GW_LEVEL_PACK);
    auto* slow =
        engine::GameObject::Create("slow", pack->transform())->AddComponent<engine::TweenAnimation>();
    slow->kind = engine::TweenAnimationKind::Scale;
    slow->duration = 0.5f;
    auto* manual =
        engine::GameObject::Create("manual", pack->transform())->AddComponent<engine::TweenAnimation>();
    manual->duration = 3;
    manual->autoPlay = false;  // not a window tween: not waited for
    engine::Runtime::StepFrames(1);
    WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);
    // The wait is 0.5 and not 3, so the manual tween does not count. It also shows that none of
    // the pack window's own automatic tweens is longer than 0.5.
    EXPECT_FLOAT_EQ(WindowManager::instance->maxDuration, 0.5f);
    // At 0.4 s the old window still stands and the new one is hidden; at 0.4 + 0.2 = 0.6 s the 0.5
    // s wait is over and the two have changed places.
    Seconds(0.4);
    EXPECT_TRUE(Shown(WindowName::GW_LEVEL_PACK));
    EXPECT_FALSE(Shown(WindowName::GW_GAME_SELECT));
    Seconds(0.2);
    EXPECT_FALSE(Shown(WindowName::GW_LEVEL_PACK));
    EXPECT_TRUE(Shown(WindowName::GW_GAME_SELECT));

    // An overlay opens at once and closes nothing; closing it keeps the last wait.
    WindowManager::OpenMoreWindow(WindowName::GW_NEXT_PUZZLE);
    EXPECT_TRUE(Shown(WindowName::GW_NEXT_PUZZLE));
    EXPECT_TRUE(Shown(WindowName::GW_GAME_SELECT));
    EXPECT_EQ(*WindowManager::instance->openingWindow, WindowName::GW_GAME_SELECT);
    WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
    EXPECT_FLOAT_EQ(WindowManager::instance->maxDuration, 0.5f);
    // The overlay closes after the wait kept from the earlier change, 0.5 s, so 0.6 s is enough to
    // see it gone.
    Seconds(0.6);
    EXPECT_FALSE(Shown(WindowName::GW_NEXT_PUZZLE));
}

TEST_F(OneLineWindowsTest, PacksShowTheirRoundedShareOfPassedLevels) {
    const struct {
        int passed, count;
        const char* shown;
    } cases[] = {{25, 100, "25%"}, {1, 8, "12%"}, {3, 8, "38%"},
                 {5, 8, "62%"},    {0, 30, "0%"}, {33, 30, "110%"}};
    // Exact halves go to the even number: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38, 5/8
    // is 62.5 and gives 62. More passes than levels are not capped, so 33 of 30 gives 110.
    for (const auto& c : cases)
        EXPECT_EQ(std::to_string(LevelPackItem::Percent(c.passed, c.count)) + "%", c.shown);

    engine::Prefs::SetString("OneLine", R"({"beginner":[1,2,3],"medium":[4],"expert":[],"master":[]})");
    Load();
    Seconds(1);
    // With 30 levels to a pack, 3 passed make 10% and 1 makes 3.33, shown as 3%. The bar takes the
    // same share as a fraction, 0.1. The game button adds up the four packs: 3 + 1 passed of 4 *
    // 30 = 120.
    EXPECT_EQ(Pack(0)->tPercentCompleted->text, "10%");
    EXPECT_EQ(Pack(1)->tPercentCompleted->text, "3%");
    EXPECT_FLOAT_EQ(Pack(0)->iProgress->fillAmount, 0.1f);
    EXPECT_EQ(Window(WindowName::GW_GAME_SELECT)
                  ->transform()
                  ->Find("GameSelectButton_0/tLevelPassed")
                  ->GetComponent<engine::Text>()
                  ->text,
              "4/120");
}

TEST_F(OneLineWindowsTest, APackOpensPlayAtItsSavedLevelWithTheHudHidden) {
    engine::Prefs::SetInt("levelMedium", 7);
    Load();
    Seconds(1);
    Pack(1)->GotoSelectLevel();
    // The pack and level are set inside the call itself; only the play window needs the second
    // that follows.
    EXPECT_EQ(OneLine::currentPackName, "Medium");
    EXPECT_EQ(OneLine::currentLevel, 7);
    Seconds(1);
    ASSERT_TRUE(Shown(WindowName::GW_GAME_PLAY));
    auto* play = Window(WindowName::GW_GAME_PLAY)->GetComponent<GW_GAME_PLAY>();
    EXPECT_EQ(play->tGamePackAndLevel->text, "LEVEL 7");
    EXPECT_FALSE(play->OneLineGameplay->listBlocks.empty());
}

TEST_F(OneLineWindowsTest, LeavingPlayByThePackButtonAsksForAnInterstitialAndLogsALoss) {
    Load();
    Seconds(1);
    Pack(0)->GotoSelectLevel();
    Seconds(1);
    auto* play = Window(WindowName::GW_GAME_PLAY)->GetComponent<GW_GAME_PLAY>();
    ASSERT_TRUE(test_support::StartAnalyticsService());
    // The service starts after play has opened and its records are emptied, so the events counted
    // below come from SelectPack alone.
    back.analytics->records.clear();
    play->SelectPack();
    const auto losses = back.analytics->Events("level_lose");
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(IntParameter(losses[0], "level"), 1);
    EXPECT_EQ(TextParameter(losses[0], "mode_play"), "LVL_ONELINE_Beginner");
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGame"), 1);
    // The interstitial has to be the latest ad call recorded, since only the last entry's argument
    // is read.
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument, "inter_select_pack_oneline");
    // The state changes within the call, while the windows change places during the next second.
    EXPECT_EQ(OneLine::gameState, OnelineGame::GameState::SELECT_PACK);
    Seconds(1);
    EXPECT_TRUE(Shown(WindowName::GW_LEVEL_PACK));
    EXPECT_FALSE(Shown(WindowName::GW_GAME_PLAY));
    EXPECT_TRUE(play->OneLineGameplay->listBlocks.empty());  // the board goes with its window

    // Restart asks through a different ad call, counted under its own name, so the count of 1
    // above does not hide or feed this one.
    play->Restart();
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGameFruit"), 1);
}

TEST_F(OneLineWindowsTest, AMissingLevelReturnsToThePacksAfterAPause) {
    Load();
    Seconds(1);
    Pack(0)->GotoSelectLevel();
    // The pack button has already set a level, so it is overwritten while the play window is still
    // waiting to open. This works because the board is built from the level current at that later
    // moment.
    OneLine::currentLevel = 0;  // no such level
    // A quarter of a second is long enough for play to open with an empty board and short enough
    // to come before the return to the packs.
    Seconds(0.25);
    ASSERT_TRUE(Shown(WindowName::GW_GAME_PLAY));
    auto* play = Window(WindowName::GW_GAME_PLAY)->GetComponent<GW_GAME_PLAY>();
    EXPECT_TRUE(play->OneLineGameplay->listBlocks.empty());
    Seconds(1);
    EXPECT_TRUE(Shown(WindowName::GW_LEVEL_PACK));
}

TEST_F(OneLineWindowsTest, TheLevelGridMarksPassedLevelsWithinThePackAndWinsAreRecordedOnce) {
    engine::Prefs::SetString("OneLine", R"({"beginner":[],"medium":[2,4,31,0],"expert":[],"master":[]})");
    GW_LEVEL_SELECT* grid = OpenLevelGrid(PackType::Medium);
    ASSERT_EQ(grid->listLevelButton.size(), 30u);
    // Button i stands for level i + 1, so the saved 2 and 4 mark buttons 1 and 3. The saved 31 and
    // 0 lie outside levels 1 to 30 and mark nothing.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(grid->listLevelButton[i]->passed, i == 1 || i == 3) << i;
    EXPECT_EQ(grid->listLevelButton[1]->iSurface->color, grid->passedColor);
    EXPECT_EQ(grid->listLevelButton[0]->iSurface->color, grid->normalColor);
    EXPECT_EQ(grid->listLevelButton[0]->iDark->color, OneLine::GetDarkColor(grid->normalColor));
    EXPECT_FLOAT_EQ(grid->listLevelButton[9]->aniShow->delay, 0.1f);
    EXPECT_EQ(grid->gridView->columns, 4);  // 960 / (180 + 50) = 4.17

    // Level 4 is in the record already, so recording it twice changes nothing. Level 5 is new and
    // goes to the end of the list; the list is not sorted, and the 31 and 0 stay where they were.
    OneLine::currentLevel = 4;
    PopupWin::RecordLevel();
    PopupWin::RecordLevel();
    OneLine::currentLevel = 5;
    PopupWin::RecordLevel();
    EXPECT_EQ(engine::Prefs::GetString("OneLine"),
              R"({"beginner":[],"medium":[2,4,31,0,5],"expert":[],"master":[]})");

    WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
    Seconds(1);
    // Leaving the window drops its buttons and grid items, while the window's own component stays
    // and can still be read through the same pointer.
    EXPECT_TRUE(grid->listLevelButton.empty());
    EXPECT_TRUE(grid->gridView->items.empty());
}

TEST_F(OneLineWindowsTest, GridColumnsAndCarouselScales) {
    const struct {
        float width, cell, spacing;
        int columns;
    } columns[] = {
        {960, 180, 50, 4}, {1000, 150, 50, 5}, {1100, 150, 50, 6}, {900, 150, 50, 4}, {10, 150, 50, 1}};
    // The columns are the width over cell plus spacing, rounded, and at least one: 1000 / 200 = 5,
    // while 10 / 200 = 0.05 would round to none and gives 1.
    for (const auto& c : columns)
        EXPECT_EQ(GridView::ColumnsFor(c.width, c.cell, c.spacing), c.columns) << c.width;
    // 1100 / 200 = 5.5 rounds to the even 6; 900 / 200 = 4.5 to the even 4.
    const struct {
        float distance, scale;
    } scales[] = {{0, 1.8f}, {0.5f, 1.4f}, {0.99f, 1.008f}, {1, 1}, {3, 1}};
    // The scale falls in a straight line from 1.8 at the centre to 1 at distance 1: at 0.5 it is 1
    // + 0.8 * 0.5 = 1.4, at 0.99 it is 1 + 0.8 * 0.01 = 1.008. Beyond 1 it stays at 1.
    for (const auto& c : scales)
        EXPECT_NEAR(GridView::CarouselScale(c.distance), c.scale, 1e-5f) << c.distance;
}

TEST_F(OneLineWindowsTest, TheLevelGridShowsPassedLevelsInThePassedColour) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(kScreenWidth, kScreenHeight));
    // Hooks the UI in as a screen layer, so that the Render() call below has the windows to paint.
    engine::Renderer::AddScreenLayer(0, [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
    // The record earlier wins of the Beginner pack would have left.
    engine::Prefs::SetString("OneLine", R"({"beginner":[1,2,3,5,8],"medium":[],"expert":[],"master":[]})");
    GW_LEVEL_SELECT* grid = OpenLevelGrid(PackType::Beginner);
    ASSERT_EQ(grid->listLevelButton.size(), 30u);
    // Button 7 is level 8, the last one in the record above.
    EXPECT_TRUE(grid->listLevelButton[7]->passed);
    test_support::TempDir dir{"one-line-grid"};
    engine::Renderer::Render();
    test_support::SaveShot(dir.Path(), "one_line_level_grid_passed");
    EXPECT_EQ(grid->listLevelButton[7]->iSurface->color, grid->passedColor);
}
