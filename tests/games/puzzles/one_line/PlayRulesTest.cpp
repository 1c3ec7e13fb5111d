// One Line's play rules on the shipped scene under the master scene: touches and drags on a 3 x 3
// board, the hit test, the win and the next level, stars over a visit, and the level counter past a
// pack's end.
#include <algorithm>
#include <array>

#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/puzzles/one_line/OneLinePlayFixture.h"
#include "support/AnalyticsParameters.h"
#include "ui/hud/UIInGame.h"

namespace {

// Beginner level 1: a 3 x 3 board whose path runs 6 7 8 5 2 1 4 3 0 (ids row * 3 + column, from the
// top left), so the stroke starts at the bottom left cell.
struct TouchCase {
    const char* name;
    std::vector<int> before;  // taps that draw the stroke first
    int touched;
    std::vector<int> stroke;  // afterwards, start to head
    bool changed;             // a pulse and a note for the touch
};

}  // namespace

TEST_F(OneLinePlayTest, TouchesExtendStepBackAndCutTheStroke) {
    Play(PackType::Beginner);
    const TouchCase cases[] = {
        {"a side neighbour at 1.0 extends", {}, 7, {6, 7}, true},
        {"the head does nothing", {7}, 7, {6, 7}, false},
        {"the cell before the head steps back", {7, 8}, 7, {6, 7}, true},
        {"the start steps back a one-step stroke", {7}, 6, {6}, true},
        {"an earlier stroke cell cuts after it", {7, 8, 5, 2}, 7, {6, 7}, true},
        {"the start cuts everything", {7, 8, 5}, 6, {6}, true},
        {"a diagonal at 1.41 does not extend", {}, 4, {6}, false},
        {"a cell two away does not extend", {}, 8, {6}, false},
        {"a cell beside an earlier stroke cell does not extend", {7, 8}, 4, {6, 7, 8}, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board()->StartNewGame();
        Taps(c.before);
        platform::Device::Vibration().ClearCalls();
        const size_t notes = NotesPlayed().size();
        Tap(c.touched);
        EXPECT_EQ(Stroke(), c.stroke);
        EXPECT_EQ(Head(), c.stroke.back());
        std::vector<int> filled = c.stroke;
        std::sort(filled.begin(), filled.end());
        EXPECT_EQ(Filled(), filled);  // every cell off the stroke is drawn empty again
        EXPECT_EQ(platform::Device::Vibration().Lengths(),
                  c.changed ? std::vector<int>{40} : std::vector<int>{});
        EXPECT_EQ(NotesPlayed().size(), notes + (c.changed ? 1 : 0));
    }

    // After a cut the next extension starts from the cut cell.
    Board()->StartNewGame();
    Taps({7, 8, 5, 2, 7, 4});
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 4}));
    EXPECT_EQ(Board()->listBlocks[7]->nextBlock(), Board()->listBlocks[4].get());
    EXPECT_EQ(Board()->listBlocks[8]->nextBlock(), nullptr);
}

TEST_F(OneLinePlayTest, WallsFilledCellsOffTheStrokeAndOtherStatesTakeNoTouch) {
    Play(PackType::Beginner);
    // A board of four open cells: the top row and the left column are walls.
    ASSERT_TRUE(Board()->BuildBoard("3,3,6,7,8,5"));
    platform::Device::Vibration().ClearCalls();
    Tap(3);  // a wall beside the head
    EXPECT_EQ(Stroke(), std::vector<int>{6});
    Board()->listBlocks[7]->SetIsFilled(true);  // drawn filled though not on the stroke
    Tap(7);
    EXPECT_EQ(Stroke(), std::vector<int>{6});
    Board()->listBlocks[7]->SetIsFilled(false);

    for (State state : {State::PAUSING, State::SELECT_PACK, State::WIN}) {
        OneLine::gameState = state;
        Tap(7);
        EXPECT_EQ(Stroke(), std::vector<int>{6}) << ToString(state);
    }
    EXPECT_TRUE(platform::Device::Vibration().Calls().empty());
    OneLine::gameState = State::PLAYING;
    Tap(7);
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7}));
}

TEST_F(OneLinePlayTest, ADragStepsBackAndExtendsButNeverCuts) {
    Play(PackType::Beginner);
    platform::Device::Vibration().ClearCalls();
    Board()->HandlePointerDown(At(6));  // the head: nothing, but the press is on
    for (int id : {7, 8, 5, 2}) Board()->HandleDrag(At(id));
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8, 5, 2}));
    Board()->HandleDrag(At(7));  // an earlier stroke cell: no cut on a drag
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8, 5, 2}));
    Board()->HandleDrag(At(5));  // back over the cell before the head
    Board()->HandleDrag(At(8));
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(platform::Device::Vibration().Lengths(), std::vector<int>(6, 40));
    Board()->HandlePointerUp(At(8));
    EXPECT_FALSE(Board()->isDraging);
    Board()->HandleDrag(At(5));  // a drag after the release is no drag
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8}));
}

TEST_F(OneLinePlayTest, TheHitTestTakesTheCellNearestTheHeadAndTheLaterOnATie) {
    Play(PackType::Beginner);
    Taps({7, 8, 5, 2, 1, 4});  // the head is the centre cell
    auto collider = [](int id) -> engine::Collider2D* { return Board()->listBlocks[id]->hitCollider.get(); };
    engine::Collider2D* other = engine::GameObject::Create("notACell")->AddComponent<engine::BoxCollider2D>();
    const struct {
        const char* name;
        std::vector<engine::Collider2D*> hits;
        int chosen;
    } cases[] = {
        {"nothing", {}, -1},
        {"no cell", {other}, -1},
        {"one cell among others", {other, collider(0), other}, 1},
        {"the nearer of two", {collider(3), collider(0)}, 0},
        {"the nearer of two, later", {collider(8), collider(5)}, 1},
        {"a tie goes to the later", {collider(3), collider(5)}, 1},
        {"a tie goes to the later, reversed", {collider(5), collider(3)}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Board()->ChooseHit(c.hits), c.chosen) << c.name;

    // On the screen: the point where four cells meet finds all four, and the one nearest the head wins.
    const engine::Vector3 corner =
        (Board()->listBlocks[0]->transform()->position() + Board()->listBlocks[4]->transform()->position()) *
        0.5f;
    const engine::Vector3 screen = minigame::MainCamera()->WorldToScreenPoint(corner);
    int chosen = -1;
    ASSERT_TRUE(Board()->RaycastBlock({0, {screen.x, screen.y}, {}}, chosen));
    EXPECT_EQ(Board()->hitResult[chosen]->GetComponent<OneLineBlock>()->id, 4);
    // Off the board nothing is found, and the buffer never holds more than its ten slots.
    EXPECT_FALSE(Board()->RaycastBlock({0, {2, 2}, {}}, chosen));
    EXPECT_EQ(chosen, -1);
    for (int i = 0; i < 12; ++i)
        engine::GameObject::Create("stack")->AddComponent<engine::BoxCollider2D>()->SetSize({50, 50});
    EXPECT_TRUE(Board()->RaycastBlock(At(4), chosen));
    EXPECT_EQ(
        std::count_if(Board()->hitResult.begin(), Board()->hitResult.end(), [](auto* hit) { return hit; }),
        10);
    EXPECT_EQ(Board()->hitResult[chosen]->GetComponent<OneLineBlock>()->id, 4);
}

TEST_F(OneLinePlayTest, ASolvedBoardWinsOnceAndTheNextLevelStartsTwoSecondsAfterTheOverlay) {
    Play(PackType::Beginner);
    ASSERT_TRUE(test_support::StartAnalyticsService());
    back.analytics->records.clear();
    // Walls at 0 to 5: the wall tweens start k x 0.01 s apart.
    ASSERT_TRUE(Board()->BuildBoard("3,3,6,7,8"));
    Tap(7);
    EXPECT_EQ(OneLine::gameState, State::PLAYING);
    Tap(8);
    EXPECT_EQ(OneLine::gameState, State::WIN);
    EXPECT_TRUE(Board()->listBlocks[8]->objBlockEnd->activeSelf());  // the end marker on the last cell
    EXPECT_FALSE(PlayWindow()->bBack->interactable());
    EXPECT_FALSE(PlayWindow()->bReplay->interactable());
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(Board()->listBlocks[k]->ani->delay, k * 0.01f) << k;
        EXPECT_TRUE(Board()->listBlocks[k]->ani->IsPlaying()) << k;
    }
    EXPECT_FALSE(Board()->listBlocks[6]->ani->IsPlaying());
    const auto wins = back.analytics->Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 1);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_ONELINE_Beginner");
    EXPECT_TRUE(Ui()->UIEmoji->aniEmoji->gameObject()->activeSelf());  // the win emoji

    Tap(7);  // the won board takes no touch
    EXPECT_EQ(Stroke(), (std::vector<int>{6, 7, 8}));
    Seconds(0.1);  // three end marks 0.05 s apart
    EXPECT_FALSE(Shown(WindowName::GW_NEXT_PUZZLE));
    Seconds(0.2);
    EXPECT_TRUE(Shown(WindowName::GW_NEXT_PUZZLE));
    EXPECT_EQ(OneLine::currentLevel, 1);
    Seconds(1.75);
    EXPECT_EQ(OneLine::currentLevel, 1);
    Seconds(0.4);
    EXPECT_EQ(OneLine::currentLevel, 2);
    EXPECT_EQ(engine::Prefs::GetInt("levelBeginner", 0), 2);
    EXPECT_EQ(OneLine::gameState, State::PLAYING);
    EXPECT_EQ(PlayWindow()->tGamePackAndLevel->text, "LEVEL 2");
    EXPECT_FALSE(Ui()->UIEmoji->aniEmoji->gameObject()->activeSelf());  // off the next level's label
    EXPECT_TRUE(PlayWindow()->bBack->interactable());
    EXPECT_TRUE(PlayWindow()->bReplay->interactable());
    EXPECT_TRUE(Data()->IsFireEventPlayedMinigames(LEVEL_NAME::LVL_ONELINE));
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGame"), 1);
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument, "inter_in_game_oneline");
    Seconds(1);
    EXPECT_FALSE(Shown(WindowName::GW_NEXT_PUZZLE));
    EXPECT_EQ(back.analytics->Events("level_win").size(), 1u);
    const auto starts = back.analytics->Events("level_start");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(IntParameter(starts.back(), "level"), 2);
}

TEST_F(OneLinePlayTest, LeavingThePlayWindowCancelsTheDueAdvance) {
    Play(PackType::Beginner);
    ASSERT_TRUE(Board()->BuildBoard("3,3,6,7"));
    Tap(7);
    Seconds(0.5);
    ASSERT_TRUE(Board()->IsWinPending());
    PlayWindow()->SelectPack();
    Seconds(3);
    EXPECT_EQ(OneLine::currentLevel, 1);
    EXPECT_EQ(engine::Prefs::GetInt("levelBeginner", 0), 0);
    EXPECT_FALSE(Board()->IsWinPending());
}

TEST_F(OneLinePlayTest, StarsComeEveryThirdBeginnerWinEverySecondMediumWinAndEveryHarderWin) {
    const struct {
        PackType pack;
        std::vector<size_t> awardsAfterEachWin;
    } cases[] = {
        {PackType::Beginner, {0, 0, 1, 1, 1, 2, 2, 2, 3}},
        {PackType::Medium, {0, 1, 1, 2}},
        {PackType::Expert, {1, 2}},
        {PackType::Master, {1, 2}},
    };
    LaunchMaster();
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.pack));
        OpenGame();  // each pack in a visit of its own
        OpenPack(c.pack);
        const size_t before = Awards();
        for (size_t win = 0; win < c.awardsAfterEachWin.size(); ++win) {
            WinByHint();
            EXPECT_EQ(Awards() - before, c.awardsAfterEachWin[win]) << "win " << win + 1;
        }
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Game()->currencyManager->awardedGames.back(), LEVEL_NAME::LVL_ONELINE);

    // Two Beginner wins, a reload, and the count starts again: the third win of the visit pays.
    OpenGame();
    OpenPack(PackType::Beginner);
    WinByHint();
    WinByHint();
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    OpenGame();
    OpenPack(PackType::Beginner);
    const size_t before = Awards();
    WinByHint();
    WinByHint();
    EXPECT_EQ(Awards(), before);
    WinByHint();
    EXPECT_EQ(Awards(), before + 1);
}

TEST_F(OneLinePlayTest, PastThePacksEndTheCounterGoesOnOverEarlierLevels) {
    const struct {
        int levelsCount, first, last;
    } cases[] = {{100, 20, 99}, {30, 20, 29}, {21, 20, 20}, {20, 1, 20}, {5, 1, 5}, {1, 1, 1}};
    for (const auto& c : cases) {
        for (int i = 0; i < 40; ++i) {
            const int level = OneLineGameplayControl::LevelToLoad(c.levelsCount + 1 + i, c.levelsCount);
            EXPECT_GE(level, c.first) << c.levelsCount;
            EXPECT_LE(level, c.last) << c.levelsCount;
        }
    }
    engine::Prefs::SetInt("levelExpert", 30);
    Play(PackType::Expert);
    WinByHint();
    EXPECT_EQ(PlayWindow()->tGamePackAndLevel->text, "LEVEL 31");
    EXPECT_FALSE(Board()->listBlocks.empty());
    WinByHint();
    EXPECT_EQ(PlayWindow()->tGamePackAndLevel->text, "LEVEL 32");
    EXPECT_EQ(engine::Prefs::GetInt("levelExpert", 0), 32);
}
