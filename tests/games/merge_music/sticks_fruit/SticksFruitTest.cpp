// The sticks puzzle under the real master scene, headless on the fixed-step clock with a seeded random
// source: the first board, lifts and puts by taps on the sticks, merges and cascades, the falling row,
// the moves' timing, the overflow warning and loss, the challenge's win and countdown, and the best
// level kept across visits.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "core/pool/SimplePool.h"
#include "engine/audio/Audio.h"
#include "engine/driver/CoreSteps.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "platform/ads/DeviceViews.h"
#include "games/common/MiniGame.h"
#include "games/common/SceneKit.h"
#include "games/merge_music/sticks_fruit/SticksFruit.h"
#include "games/merge_music/sticks_fruit/SticksFruitData.h"
#include "games/merge_music/sticks_fruit/SticksFruitScenes.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {
using Game9::Fruit;
using Game9::LevelManager;
using Levels = std::vector<std::vector<int>>;

// Plays the sticks puzzle through real pointer taps in the loaded scene and checks the board, the
// level's state, saved values, sounds and logged events. A test first enters through PlayNormal or
// PlayChallenge, since the helpers reach the running level through M() and need it to exist. Most
// rule cases then lay out a known board with SetBoard, make moves with TapStick or Move, and read
// the result back with Stack or Board, bottom fruit first. Time advances by stepped frames, 60 to
// the second, so delays are checked by looking just before and just after they should end.
class SticksFruitTest : public MasterSceneFixture {
protected:
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_STICKS_FRUIT;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 1080, 1920);
        RegisterSticksFruitScenes();
        LaunchMaster();
    }
    void PlayNormal() {
        Game()->LoadOnlyLevel(ToInt(kLevel));
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(M(), nullptr);
    }
    void PlayChallenge() {
        // The level and the challenge mode are set first, because the load call takes no arguments
        // and has to find them already in place.
        Data()->SetDisplayLevel(3);
        Data()->SetDataLevel(ToInt(kLevel));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(M(), nullptr);
    }
    void GoHome() {
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }

    // Looked up again on each call, so after going home and playing again it gives the new level.
    // It is null when no level is running.
    static LevelManager* M() { return LevelManager::instance.get(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Rounds to whole frames: 0.3 s is 18 frames, and 0.12 s is 7.2, so 7.
    static void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

    // A tap where the player taps: on the stick's middle, through the camera.
    static void TapStick(int i) {
        const engine::Vector3 world = M()->_listStick[static_cast<size_t>(i)]->transform()->position();
        const engine::Vector3 s = minigame::MainCamera()->WorldToScreenPoint(world);
        // The press and the release each get a frame of their own, so one tap costs two frames.
        // Tests that measure short delays have to count them.
        engine::Input::InjectPointer({s.x, s.y}, true);
        Frames(1);
        engine::Input::InjectPointer({s.x, s.y}, false);
        Frames(1);
    }
    // Every fruit at rest and taps taken again.
    static void Settled() {
        // Both conditions are needed: the block before a row falls can hold while no fruit is
        // moving. The wait gives up after 300 frames, which is 5 s.
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return M()->MovingFruits() == 0 && !M()->isStopTouch; }, 300));
    }
    static void Move(int from, int to) {
        // The first tap lifts the run of equal fruits at the top, the second puts it down. Giving
        // the same stick twice is a put-back.
        TapStick(from);
        TapStick(to);
        Settled();
    }
    static std::vector<int> Stack(int i) {
        std::vector<int> levels;
        for (auto& fruit : M()->_listStick[static_cast<size_t>(i)]->_group->_listFruit)
            if (fruit) levels.push_back(fruit->_level);
        return levels;
    }
    static Levels Board() {
        Levels board;
        for (size_t i = 0; i < M()->_listStick.size(); ++i) board.push_back(Stack(static_cast<int>(i)));
        return board;
    }
    // Lays a board out at once (sticks left out stay empty), no row waiting and no move counted: the
    // rules' cases start from it.
    static void SetBoard(const Levels& board) {
        // The waiting row's fruits are despawned before the group is dropped, since the group's
        // list is how they are reached.
        if (M()->_fallGroup)
            for (auto& fruit : M()->_fallGroup->_listFruit)
                if (fruit) SimplePool::Despawn(fruit->gameObject());
        M()->_fallGroup.reset();
        // Starting from zero keeps a falling row out of short cases: it shows at the third counted
        // move and drops at the fourth.
        M()->turnCounter = 0;
        for (size_t i = 0; i < M()->_listStick.size(); ++i) {
            Game9::Stick& stick = *M()->_listStick[i];
            for (auto& fruit : stick._group->_listFruit)
                if (fruit) SimplePool::Despawn(fruit->gameObject());
            // Cleared after the loop, which needs the list to find the fruits to despawn. New
            // fruits then go in from the bottom up.
            stick._group->_listFruit.clear();
            if (i < board.size())
                for (int level : board[i]) stick._group->AddFruit(M()->SpawnFruit(level));
            stick._group->SetVerticalPosition(stick.firstPoint->position(), true);
        }
    }
    static std::vector<Fruit*> AllFruits() {
        return M()->fruitHolder->gameObject()->GetComponentsInChildren<Fruit>(false);
    }
    // Counts from the start of the recording, so a test interested in one step takes the number
    // before it and compares.
    static int ClipsStarted(const std::string& clip) {
        int count = 0;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
        return count;
    }
    // Clip names come from the data file, so tests refer to them by index: 1 is the merge sound
    // and 2 the overflow warning. An index past the list throws.
    static std::string Clip(int n) { return LoadSticksFruitData(kSticksFruitDataFile).clips.at(static_cast<size_t>(n)); }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
};

TEST_F(SticksFruitTest, TheFirstBoardAndTheCameraAndNewFruitsBelowTheHighestMade) {
    PlayNormal();
    EXPECT_EQ(Board(), Levels(5, std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(minigame::MainCamera()->orthographicSize, 10);
    const engine::Vector3 at = minigame::MainCamera()->transform()->position();
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_FLOAT_EQ(at.z, -10);
    EXPECT_FALSE(M()->missionTime->gameObject()->activeSelf()) << "normal mode keeps no countdown";
    EXPECT_TRUE(M()->objHighscore->activeSelf());
    EXPECT_FALSE(M()->objTarget->activeSelf());
    // Levels count from 0 inside and from 1 on screen, so a fresh game with best level 0 shows 1.
    EXPECT_EQ(M()->txtHighscore->text, "1");
    ASSERT_EQ(Events("level_start").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_start")[0], "level"), 0);
    EXPECT_EQ(TextParameter(Events("level_start")[0], "mode_play"), "LVL_STICKS_FRUIT");

    struct Case {
        int madeLevel;  // the highest level made so far (-1: none)
        std::set<int> drawn;
    };
    // The highest level drawn follows the highest made, but is at least 1 and at most 6: nothing
    // made gives 0 to 1, level 5 gives 0 to 5, and level 9 still gives 0 to 6.
    const Case cases[] = {{-1, {0, 1}}, {1, {0, 1}}, {2, {0, 1, 2}}, {5, {0, 1, 2, 3, 4, 5}}, {9, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("made level " + std::to_string(c.madeLevel));
        if (c.madeLevel >= 1) {
            // The fruit starts one level lower and is raised by LevelUp, so the game itself
            // registers the new highest level. The cases run in rising order on the same level, as
            // each builds on the last.
            SetBoard({{c.madeLevel - 1}});
            M()->_listStick[0]->_group->_listFruit[0]->LevelUp();
        }
        std::set<int> drawn;
        // Enough draws for each allowed level to turn up. Comparing whole sets also catches a
        // level that should not be drawn.
        for (int i = 0; i < 400; ++i) drawn.insert(M()->RandomLevel());
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(SticksFruitTest, AFirstLiftShowsTheNextHintAndRunsOfThreeOrMoreBecomeOneFruitUpWithCascades) {
    PlayNormal();
    EXPECT_TRUE(M()->objTut1->activeSelf());
    TapStick(0);
    EXPECT_TRUE(M()->isSomeoneClicked);
    EXPECT_FALSE(M()->objTut1->activeSelf());
    EXPECT_TRUE(M()->objTut2->activeSelf());
    EXPECT_EQ(M()->HoldFruitGroup->Count(), 2) << "the run of equal fruits at the top";
    TapStick(1);
    EXPECT_FALSE(M()->objTut2->activeSelf());
    Settled();
    EXPECT_EQ(Stack(0), std::vector<int>{});
    EXPECT_EQ(Stack(1), std::vector<int>{1}) << "four level-0 fruits give one level 1";
    // Exactly one pulse in the list also shows that the two taps gave none.
    EXPECT_EQ(platform::Device::Vibration().Lengths(), std::vector<int>{40}) << "a merge's pulse";

    struct Case {
        const char* name;
        Levels board;
        int from, to;
        // The receiving stick from bottom to top once everything is at rest.
        std::vector<int> after;
    };
    // A merge turns the whole run into one fruit, whatever its length: in "five", 3 + 2 zeros
    // become a single 1 on top of the 2. In "cascade" the third 0 makes a 1, which joins the two
    // below it and makes a 2. "double cascade" goes one step further, from 0 to 1 to 2 to 3.
    const Case cases[] = {
        {"three", {{0, 0}, {1, 0}}, 1, 0, {1}},
        {"four", {{0, 0}, {0, 0}}, 1, 0, {1}},
        {"five", {{2, 0, 0, 0}, {1, 0, 0}}, 1, 0, {2, 1}},
        {"two stay", {{0}, {1, 0}}, 1, 0, {0, 0}},
        {"cascade", {{1, 1, 0, 0}, {2, 0}}, 1, 0, {2}},
        {"double cascade", {{2, 2, 1, 1, 0, 0}, {0}}, 1, 0, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard(c.board);
        Move(c.from, c.to);
        EXPECT_EQ(Stack(c.to), c.after);
    }
    // The opening merge and the five merging cases give six, even before the extra steps of the
    // cascades are counted.
    EXPECT_GE(ClipsStarted(Clip(1)), 6) << "each merge sounds";
}

TEST_F(SticksFruitTest, APutBackIsNoMoveThreeMovesShowTheRowAndTheFourthDropsItAfterABlock) {
    PlayNormal();
    // Five different levels, so the moves below cannot merge anything and change only the counter.
    SetBoard({{0}, {1}, {2}, {3}, {4}});
    Move(0, 0);
    EXPECT_EQ(M()->turnCounter, 0) << "put back on its own stick";
    TapStick(2);  // lifted and put back on its own stick
    TapStick(2);
    Settled();
    EXPECT_EQ(M()->turnCounter, 0);
    Move(0, 1);
    Move(1, 0);
    EXPECT_EQ(M()->turnCounter, 2);
    // No group exists until the third move, so an empty reference means no row is waiting.
    EXPECT_FALSE(M()->_fallGroup);
    Move(0, 1);
    EXPECT_EQ(M()->turnCounter, 3);
    ASSERT_TRUE(M()->_fallGroup);
    // One preview fruit for each of the five sticks.
    ASSERT_EQ(M()->_fallGroup->Count(), 5);
    std::vector<int> row;
    for (auto& fruit : M()->_fallGroup->_listFruit) {
        EXPECT_TRUE(fruit->IsFaded());
        EXPECT_FLOAT_EQ(fruit->_renderer->color.a, 0.7f);
        EXPECT_EQ(fruit->_renderer->sortingOrder, 19);
        // The number is drawn one step above its fruit, or the sprite would cover it.
        EXPECT_EQ(fruit->textLevel->sortingOrder, 20);
        // Levels are noted now because the group is gone once the row has fallen.
        row.push_back(fruit->_level);
    }
    const Levels before = Board();
    // The fourth move carries the 0 from stick 1 to stick 2. The block starts with the move, while
    // the row is still up.
    TapStick(1);
    TapStick(2);
    EXPECT_EQ(M()->turnCounter, 4);
    EXPECT_TRUE(M()->isStopTouch);
    Seconds(0.3);
    TapStick(3);  // blocked
    EXPECT_FALSE(M()->isSomeoneClicked);
    // Stick 0 was emptied by the third move, so a count of 0 shows that its preview fruit has not
    // landed.
    EXPECT_EQ(M()->_listStick[0]->_group->Count(), static_cast<int>(before[0].size())) << "not fallen yet";
    // With the 18 frames above and the two of the tap, this makes 27 frames, about 0.45 s: the
    // block held at 0.3 s and is over by now.
    Seconds(0.12);
    EXPECT_FALSE(M()->isStopTouch);
    EXPECT_EQ(M()->turnCounter, 0);
    Settled();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto stack = Stack(i);
        ASSERT_FALSE(stack.empty());
        // The sticks held at most one fruit of a given level, so one more cannot complete a run of
        // three and each preview fruit stays as it was.
        EXPECT_EQ(stack.back(), row[static_cast<size_t>(i)]) << "its preview fruit on top (no merge here)";
    }
    for (Fruit* fruit : AllFruits()) EXPECT_FALSE(fruit->IsFaded());
    EXPECT_FALSE(M()->_fallGroup);
}

TEST_F(SticksFruitTest, EveryMoveTakesAQuarterSecondAlongAnLEvenOfZeroDistance) {
    PlayNormal();
    SetBoard({{0}});
    Fruit* fruit = M()->_listStick[0]->_group->_listFruit[0].get();
    struct Case {
        engine::Vector3 by;
    };
    // The last two paths are both 7 long measured along x and then y, the first has no length at
    // all, and all three must take the same 15 frames.
    const Case cases[] = {{{0, 0, 0}}, {{3, 4, 0}}, {{-6, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by.x);
        const engine::Vector3 from = fruit->transform()->position();
        fruit->SetTargetPosition(from + c.by);
        Frames(1);
        if (c.by.x != 0) {
            // Along x first: no height gained until x is covered.
            EXPECT_FLOAT_EQ(fruit->transform()->position().y, from.y);
        }
        // Together with the frame above this makes 14 frames, about 0.233 s, one short of the
        // quarter second.
        Frames(13);
        EXPECT_TRUE(fruit->IsMoving()) << "14 frames in";
        Frames(1);
        EXPECT_FALSE(fruit->IsMoving()) << "at 0.25 s";
        EXPECT_NEAR(engine::Vector3::Distance(fruit->transform()->position(), from + c.by), 0, 1e-4);
    }
}

TEST_F(SticksFruitTest, SevenFruitsBlinkOncePerLiftAndAnEighthLoses) {
    PlayNormal();
    // Zeros and ones alternate so that six fruits can stand on one stick without merging. The 2
    // from stick 1 then makes seven.
    SetBoard({{0, 1, 0, 1, 0, 1}, {2}, {3}});
    const int warnedBefore = ClipsStarted(Clip(2));
    Move(1, 0);
    EXPECT_EQ(ClipsStarted(Clip(2)), warnedBefore + 1) << "seven arrive: one warning";
    EXPECT_EQ(platform::Device::Vibration().Lengths().back(), 50);
    Fruit* bottom = M()->_listStick[0]->_group->_listFruit[0].get();
    // From their arrival: red from 0.2 to 0.4 s and from 0.6 to 0.8 s, then white.
    struct Look {
        double at;
        bool red;
    };
    double now = 0;
    // Each step advances by the difference from the last look, and the times fall inside the
    // phases, not on their edges, so a frame of rounding does not matter.
    for (const Look& look : {Look{0.15, false}, Look{0.3, true}, Look{0.5, false}, Look{0.7, true},
                             Look{0.9, false}, Look{1.3, false}}) {
        SCOPED_TRACE(look.at);
        Seconds(look.at - now);
        now = look.at;
        EXPECT_EQ(bottom->IsRed(), look.red);
    }
    // A put-back on another stick: the warning is tied to fruits arriving on the full stick, not
    // to any tap.
    Move(2, 2);
    EXPECT_EQ(ClipsStarted(Clip(2)), warnedBefore + 1) << "no lift touched the seven";
    Move(0, 0);
    EXPECT_EQ(ClipsStarted(Clip(2)), warnedBefore + 2) << "lifted and put back: warned again";
    EXPECT_EQ(M()->State(), "playing");
    TapStick(2);
    TapStick(0);
    // A fruit is in the air for 15 frames, so by now the eighth has arrived and the loss is
    // decided.
    Frames(16);
    EXPECT_EQ(M()->State(), "lose");
    EXPECT_TRUE(M()->isStopTouch);
    EXPECT_EQ(M()->_listStick[0]->_group->Count(), 8);
    for (auto& stick : M()->_listStick)
        for (auto& fruit : stick->_group->_listFruit) EXPECT_TRUE(fruit->IsRed());
    // The state changes at once but the panel waits about a second: still hidden after 0.9 s, up
    // after 1.1 s.
    Seconds(0.9);
    EXPECT_FALSE(M()->uILoseNormal->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(M()->uILoseNormal->gameObject()->activeSelf());
    // Called directly to show that a finished game cannot change its result.
    M()->WinGame();
    EXPECT_EQ(M()->State(), "lose") << "one done flag";
    GoHome();
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u) << "the endless game logs its play when the scene goes";
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    // Leaving gives the shared camera back its lobby size and height, after the level had set them
    // to 10 and 1.
    EXPECT_FLOAT_EQ(minigame::MainCamera()->orthographicSize, minigame::kLobbyCameraSize);
    EXPECT_FLOAT_EQ(minigame::MainCamera()->transform()->position().y, 0);
}

TEST_F(SticksFruitTest, InChallengeALevelThreeFruitWinsAfterTwoSeconds) {
    PlayChallenge();
    EXPECT_TRUE(M()->isChallenge);
    EXPECT_EQ(M()->numTarget, 3);
    EXPECT_TRUE(M()->objTarget->activeSelf());
    EXPECT_FALSE(M()->objHighscore->activeSelf());
    // Target level 3 is shown as 4, the same step of one as the best level's text.
    EXPECT_EQ(M()->textTarget->text, "4");
    EXPECT_TRUE(M()->missionTime->gameObject()->activeSelf());
    SetBoard({{2, 2}, {2}});
    Move(1, 0);
    EXPECT_EQ(Stack(0), std::vector<int>{3});
    EXPECT_EQ(M()->State(), "win");
    EXPECT_FALSE(M()->missionTime->gameObject()->activeSelf());
    // The win is decided when the merge ends, but the screen follows two seconds later: hidden at
    // 1.8 s, shown at 2.1 s.
    Seconds(1.8);
    EXPECT_FALSE(M()->uIGameWin->IsShow());
    Seconds(0.3);
    EXPECT_TRUE(M()->uIGameWin->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt(LevelManager::kHighscoreKey, 0), 0) << "challenge keeps no best";
}

TEST_F(SticksFruitTest, AMergeFinishingAfterTheCountdownRanOutWinsNothing) {
    PlayChallenge();
    SetBoard({{2, 2}, {2}});
    // 0.1 s is 6 frames. The two taps use 4 of them and the flight needs 15, so time runs out
    // while the fruit is in the air.
    M()->missionTime->numTimeNow = 0.1f;
    TapStick(1);
    TapStick(0);
    Seconds(0.5);
    EXPECT_EQ(Stack(0), std::vector<int>{3}) << "the merge still finishes";
    EXPECT_EQ(M()->State(), "lose");
    // Longer than the two-second delay of the win screen, so a win queued by the late merge would
    // have shown by now.
    Seconds(3);
    EXPECT_FALSE(M()->uIGameWin->IsShow());
    EXPECT_TRUE(M()->uIGameLose->gameObject()->activeSelf());
    TapStick(0);
    EXPECT_FALSE(M()->isSomeoneClicked) << "no taps once time is up";
}

TEST_F(SticksFruitTest, TheBestLevelIsKeptAcrossVisitsAndCountsTheFirstPlay) {
    PlayNormal();
    EXPECT_FALSE(Data()->IsFireEventPlayedMinigames(kLevel));
    Move(0, 1);
    // Saved as soon as the merge is done, without waiting for the player to leave.
    EXPECT_EQ(engine::Prefs::GetInt(LevelManager::kHighscoreKey, 0), 1);
    EXPECT_EQ(M()->txtHighscore->text, "2");
    EXPECT_TRUE(Data()->IsFireEventPlayedMinigames(kLevel));
    SetBoard({{0, 0}, {0}});
    // Three zeros make a level 1 again, which does not beat the stored best, so the value stays at
    // 1.
    Move(1, 0);
    EXPECT_EQ(engine::Prefs::GetInt(LevelManager::kHighscoreKey, 0), 1) << "a lower level keeps the best";
    GoHome();
    // A newly loaded level has no memory of the last one, so the text and the colour must come
    // from the stored best.
    PlayNormal();
    EXPECT_EQ(M()->txtHighscore->text, "2");
    EXPECT_EQ(M()->spriteHighscore->color, M()->Look(1).color);
}

TEST_F(SticksFruitTest, TheBoardStandsAboveTheBannerThatIsUpAndItsTapsStillLand) {
    TalmorAdManager::Init();  // as the splash starts it
    PlayNormal();
    // The second network's banner opens over a game in play: a third of the screen.
    TalmorAdManager::LoadBannerCollab(true);
    // Requiring 100 more than the strip's height makes sure the tall banner is up, not just the
    // strip. The wait allows 1200 frames, which is 20 s.
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [] { return platform::device_views::CoveredBottom() > platform::device_views::StripHeight() + 100; },
        1200));
    // Gives the board time to react to the new covered height before it is measured.
    Frames(2);
    const float covered = platform::device_views::CoveredBottom();
    // The shelf's lower edge on screen, in reference pixels: above the banner with room for the line.
    const engine::Transform* shelf = engine::FindByPathSuffix("SticksBoard/Shelf")->transform();
    const float shelfBottom = shelf->position().y - 0.15f * shelf->lossyScale().y;
    const engine::Vector3 s = minigame::MainCamera()->WorldToScreenPoint({0, shelfBottom, 0});
    // Turns screen pixels into the 1920-high reference that the covered height is given in, so the
    // two can be compared at any screen height.
    const float referenceY = s.y / static_cast<float>(engine::Screen::height()) * 1920;
    EXPECT_GT(referenceY, covered) << "covered " << covered;
    // TapStick goes through the camera as it is now, so this also shows that taps match the
    // board's new place on screen.
    Move(0, 1);
    EXPECT_EQ(Stack(1), std::vector<int>{1});
}

TEST(SticksFruitData, TheAuthoredBoardAndBadFieldsReported) {
    const SticksFruitData data = LoadSticksFruitData(kSticksFruitDataFile);
    EXPECT_EQ(data.sticks.size(), 5u);
    EXPECT_GE(data.levels.size(), 8u);
    EXPECT_EQ(data.clips.size(), 3u);
    // Bad values are replaced one by one and parsing still succeeds: -1 becomes 90, a diameter of
    // 0 becomes 1.2, and the lists that are too short come back with five sticks and eight levels.
    const SticksFruitData bad = ParseSticksFruitData(
        R"({"numTime": -1, "sticks": [{"at": [0, 0]}], "levels": [], "fruitDiameter": 0})", "bad.json");
    EXPECT_FLOAT_EQ(bad.numTime, 90);
    EXPECT_EQ(bad.sticks.size(), 5u) << "one stick is no board";
    EXPECT_EQ(bad.levels.size(), 8u);
    EXPECT_FLOAT_EQ(bad.fruitDiameter, 1.2f);
}

}  // namespace
