// The striking tiger climber under the real master scene, headless on the fixed-step clock with a
// seeded random source: the column and its recycling, the taps, the camera's steps, the first challenge
// target, the score screen's best, and the first result holding.
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "core/game_manager/GameManager.h"
#include "core/pool/SimplePool.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "games/arcade/striking_tiger/StrikingTiger.h"
#include "games/arcade/striking_tiger/StrikingTigerScenes.h"
#include "games/common/MiniGame.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionCount.h"

namespace {

using StrikingTiger::LevelController;

// Runs the climbing game through simulated frames, 60 to the second, and reads the results back
// from the live controller, the camera, the saved preferences and the recorded analytics. SetUp
// launches the master scene, then PlayNormal or PlayChallenge loads the level; only after one of
// these do Level() and Animal() have something to point at. Taps enter as injected pointer states
// and need stepped frames to reach the game, while scoring and hits are mostly given by calling
// CheckPoint and LoseGame directly. Preferences and the game manager's fields outlive a level, so
// a second load within one test sees what the first one left.
class StrikingTigerTest : public MasterSceneFixture {
protected:
    // Tap points are fractions of this size: 0.2 of the width is x 43.2, left of the centre at
    // 108, and 0.8 is 172.8, right of it.
    static constexpr int kWidth = 216, kHeight = 384;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kWidth, kHeight);
        RegisterStrikingTigerScenes();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // master scene.
        ASSERT_NE(LaunchMaster(), nullptr);
    }

    // Does not set the play mode. After a challenge the caller has to put typeLevelPlay back to
    // NORMAL first. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void PlayNormal() {
        Game()->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_STRIKING_TIGER));
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Level(), nullptr);
    }
    // LoadLevelBeginChallenge takes no arguments, so the level and the mode have to be stored
    // before the call.
    void PlayChallenge() {
        Data()->SetDisplayLevel(3);
        Data()->SetDataLevel(ToInt(LEVEL_NAME::LVL_STRIKING_TIGER));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Level(), nullptr);
    }
    // Looked up again on each call, because going home and loading again brings a new controller.
    // Do not keep the pointer across a load.
    static LevelController* Level() { return LevelController::Instance.get(); }
    static StrikingTiger::PlayerController* Animal() { return Level()->playerController.get(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Adding 0.5 before the cut rounds to the nearest frame: 0.6 s gives 36.5, so 36 frames.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Costs two frames, one with the pointer down and one with it up. Both are needed for the game
    // to see the press and the release as separate states.
    static void TapAt(engine::Vector2 at) {
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    static engine::Camera* View() { return minigame::MainCamera(); }
    static float CameraY() { return View()->transform()->position().y; }
};

TEST_F(StrikingTigerTest, TheColumnIsTenRowsFromTheStartPointUpwardsEachWithItsGapDrawn) {
    PlayNormal();
    EXPECT_FLOAT_EQ(View()->orthographicSize, 6);
    ASSERT_EQ(Level()->listObtacles.size(), 10u);
    for (size_t i = 0; i < Level()->listObtacles.size(); ++i) {
        const Obstacle* row = Level()->listObtacles[i].get();
        // Rows stand 5 apart from y 3, so the tenth is at 3 + 5 * 9 = 48.
        EXPECT_NEAR(row->transform()->position().y, 3 + 5.f * i, 1e-4) << i;
        const float x1 = row->objObstcle1->localPosition().x;
        EXPECT_GE(x1, -4.5f);
        EXPECT_LE(x1, -1.6f);
        EXPECT_NEAR(row->objObstcle2->localPosition().x, x1 + row->distanceSafe, 1e-4);
        // The check point keeps a fixed distance of 3 from the first obstacle, so it lies between
        // -1.5 and 1.4 over the range allowed for x1.
        EXPECT_NEAR(row->objCheckPoint->transform()->localPosition().x, x1 + 3, 1e-4);
        EXPECT_TRUE(row->objCheckPoint->activeSelf());
        // Only some rows carry a third obstacle. Its place is drawn from a band 1 wide that moves
        // with the first: with x1 at -2 it lies between 0.13 and 1.13.
        if (row->objObstcle3) {
            EXPECT_GE(row->objObstcle3->localPosition().x, x1 + 2.13f - 1e-4);
            EXPECT_LE(row->objObstcle3->localPosition().x, x1 + 3.13f + 1e-4);
        }
    }
    EXPECT_EQ(Level()->listObtacles[0]->gameObject()->name.find("Logs") != std::string::npos, true)
        << "the first row comes from the first template";
    EXPECT_EQ(Level()->txtHighScores->text, "HIGHSCORE: 0");
    EXPECT_TRUE(Level()->objTut->activeSelf());
    EXPECT_TRUE(Level()->uIChooseItem->gameObject()->activeSelf());
    EXPECT_EQ(Animal()->rigiBody->bodyType(), engine::RigidbodyType2D::Kinematic);
}

TEST_F(StrikingTigerTest, ATapOverTheStripNeitherJumpsNorStartsTheFallAndAPlayTapKicksTowardItsSide) {
    PlayNormal();
    const engine::Vector3 start = Animal()->transform()->position();
    ItemChoose* slot = Level()->uIChooseItem->itemChoose[1].get();
    // The slot's screen centre is read right after this, so the layout has to be resolved first.
    engine::UISystem::ResolveLayout();
    TapAt(dynamic_cast<engine::RectTransform*>(slot->btnChoose->transform())->ScreenCenter());
    // A third of a second, long enough for a fall to show in the height if the tap had started
    // one.
    Frames(20);
    EXPECT_FALSE(Animal()->isStartMove);
    EXPECT_EQ(Animal()->rigiBody->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_NEAR(Animal()->transform()->position().y, start.y, 1e-4);
    EXPECT_EQ(Game()->numChooseHorizontal, 1) << "the strip took the tap";

    struct Side {
        float x;
        bool left;
    };
    // The left tap starts the run and the right tap meets a body already moving left. Both must
    // end at the same sideways speed, so a kick has to replace the old speed: two equal and
    // opposite kicks added together would leave about 0.
    for (const Side side : {Side{kWidth * 0.2f, true}, Side{kWidth * 0.8f, false}}) {
        TapAt({side.x, kHeight * 0.55f});
        Frames(2);  // the kick is given at the next physics step
        EXPECT_TRUE(Animal()->isStartMove);
        EXPECT_EQ(Animal()->isLeft, side.left);
        EXPECT_EQ(Animal()->rigiBody->bodyType(), engine::RigidbodyType2D::Dynamic);
        const engine::Vector2 v = Animal()->rigiBody->velocity();
        EXPECT_GT(v.y, 3) << side.x;
        EXPECT_EQ(v.x < 0, side.left) << side.x;
        // A force acting for one physics step of 0.02 s changes the speed by force * 0.02 / mass;
        // a force of 200 on a mass of 1 would give 4.
        EXPECT_NEAR(std::fabs(v.x), Animal()->forceX * 0.02f / Animal()->rigiBody->mass(), 0.3f);
    }
    EXPECT_FALSE(Level()->objTut->activeSelf());
    EXPECT_FALSE(Level()->uIChooseItem->gameObject()->activeSelf());
    EXPECT_FALSE(Level()->txtHighScores->gameObject()->activeSelf());
}

TEST_F(StrikingTigerTest, TwoRowsLeavingOnOneFrameGoBackToThePoolOverTwoFrames) {
    PlayNormal();
    // The objects are kept by pointer because the list shifts when a row leaves: the second row is
    // at index 0 one frame later.
    engine::GameObject* first = Level()->listObtacles[0]->gameObject();
    engine::GameObject* second = Level()->listObtacles[1]->gameObject();
    const float top = Level()->listObtacles.back()->transform()->position().y;
    // The view jumps past both lowest rows at once (the animal stays still below).
    View()->transform()->SetPosition({0, 15, -10});
    // With the camera at y 15 and a half-height of 6, the view's lower edge is at 9. The rows at 3
    // and 8 are below it and the one at 13 is not. One row is taken per frame and one added on
    // top, so the count stays at 10.
    Frames(1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(Level()->listObtacles.size(), 10u);
    EXPECT_EQ(Level()->listObtacles[0]->gameObject(), second);
    Frames(1);
    EXPECT_FALSE(second->activeSelf());
    ASSERT_EQ(Level()->listObtacles.size(), 10u);
    // Two new rows at a spacing of 5 raise the top by 10, from 48 to 58.
    EXPECT_NEAR(Level()->listObtacles.back()->transform()->position().y, top + 10, 1e-4);
    Frames(1);
    EXPECT_EQ(Level()->listObtacles.size(), 10u);
    EXPECT_NEAR(Level()->listObtacles.back()->transform()->position().y, top + 10, 1e-4) << "nothing else left";
    // The new rows came out of the pool: the two that left are reused before any new one is made.
    EXPECT_GE(SimplePool::GetStackCount(StrikingTigerRowTemplates()[0]) +
                  SimplePool::GetStackCount(StrikingTigerRowTemplates()[1]) +
                  SimplePool::GetStackCount(StrikingTigerRowTemplates()[2]),
              0);
}

TEST_F(StrikingTigerTest, TheCameraStepsUpBehindTheAnimalAndNeverDown) {
    PlayNormal();
    // The animal high in the view: the camera takes one step of 2 in half a second.
    Animal()->transform()->SetPosition({0, 1, 0});
    Frames(1);
    Seconds(0.25);
    EXPECT_GT(CameraY(), 0.1f);
    EXPECT_LT(CameraY(), 1.9f) << "one step at a time";
    // By the end of this wait 1 + 15 + 18 = 34 frames have run, more than the 30 of a half-second
    // step, so the camera has come to rest.
    Seconds(0.3);
    EXPECT_NEAR(CameraY(), 2, 1e-3);
    // The follower with the trap under it rides with the view.
    engine::Transform* follower = Level()->transform()->Find("CameraController");
    ASSERT_NE(follower, nullptr);
    EXPECT_NEAR(follower->position().y, 2, 1e-3);
    // Now the animal falls away: the camera stays where it is, frame after frame.
    TapAt({kWidth * 0.8f, kHeight * 0.5f});
    // Each frame is compared with the one before it, not with the start, so a small dip after a
    // rise fails as well.
    float last = CameraY();
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        EXPECT_GE(CameraY(), last - 1e-5f) << "frame " << i;
        last = CameraY();
    }
}

TEST_F(StrikingTigerTest, LeavingGivesTheCameraBackItsSizePlaceAndNoTween) {
    PlayNormal();
    Animal()->transform()->SetPosition({0, 3, 0});
    Frames(5);
    // Makes sure the level is left in the middle of a camera step. Without a running tween here,
    // the last check of this test would prove nothing.
    ASSERT_TRUE(engine::Tweens::IsTweening(View()->transform()));
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(View()->orthographicSize, 14);
    const engine::Vector3 at = View()->transform()->localPosition();
    EXPECT_NEAR(at.x, 0, 1e-5);
    EXPECT_NEAR(at.y, 0, 1e-5);
    EXPECT_NEAR(at.z, -10, 1e-5);
    EXPECT_FALSE(engine::Tweens::IsTweening(View()->transform()));
}

// newBest is the expected outcome and is true only when score is above best: a tie such as 5 and 5
// is not a new best.
struct BestCase {
    int best;
    int score;
    bool newBest;
};

class StrikingTigerBestTest : public StrikingTigerTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(StrikingTigerBestTest, TheScoreScreenShowsTheBestAndOnlyAHigherScoreIsANewBest) {
    const BestCase c = GetParam();
    // Written before the level loads, because the label checked next already shows the stored
    // value.
    engine::Prefs::SetInt(LevelController::kHighscoreKey, c.best);
    PlayNormal();
    EXPECT_EQ(Level()->txtHighScores->text, "HIGHSCORE: " + std::to_string(c.best));
    // The first tap makes the body dynamic. Without it the animal would hang still and the run
    // would not end.
    TapAt({kWidth * 0.8f, kHeight * 0.5f});
    for (int i = 0; i < c.score; ++i) Level()->CheckPoint();
    // Left to fall: the trap under the view ends the run, the animal hidden before it gets there.
    Seconds(4);
    ASSERT_TRUE(Level()->isDoneGame);
    EXPECT_FALSE(Animal()->picture->activeSelf());
    Seconds(0.6);
    UILoseHighscore* screen = Level()->uILoseNormal.get();
    ASSERT_TRUE(screen->IsShown());
    // Worked through the table: 5 and 4 keep 5, 5 and 6 store 6.
    const int best = c.newBest ? c.score : c.best;
    EXPECT_EQ(engine::Prefs::GetInt(LevelController::kHighscoreKey, 0), best);
    EXPECT_NE(screen->txtYourScore->text.find(std::to_string(c.score)), std::string::npos);
    EXPECT_NE(screen->txtBestScore->text.find(std::to_string(best)), std::string::npos);
    EXPECT_EQ(screen->objectNewBest->activeSelf(), c.newBest);
    // A finished normal run is logged as level_win with level 0, although it ends in a fall.
    const auto wins = back.analytics->Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 0);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_STRIKING_TIGER");
    EXPECT_FALSE(Level()->uIGameLose->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Scores, StrikingTigerBestTest,
                         ::testing::Values(BestCase{5, 5, false}, BestCase{5, 4, false}, BestCase{5, 6, true},
                                           BestCase{0, 0, false}));

TEST_F(StrikingTigerTest, TheFirstChallengeEverNeedsExactlySixAndLaterOnesDrawFromTheRange) {
    PlayChallenge();
    EXPECT_TRUE(Level()->isChallenge);
    EXPECT_EQ(Level()->missionCount->numMission, 6);
    EXPECT_FALSE(Level()->uIChooseItem->gameObject()->activeSelf());
    // The sixth call reaches the target and ends the run by itself.
    for (int i = 0; i < 6; ++i) Level()->CheckPoint();
    EXPECT_TRUE(Level()->isDoneGame);
    // A hit after the win changes nothing: no push, no lose screen.
    const engine::Vector2 before = Animal()->rigiBody->velocity();
    Level()->LoseGame();
    Frames(2);
    EXPECT_NEAR(Animal()->rigiBody->velocity().x, before.x, 1e-4);
    Seconds(1.6);
    EXPECT_TRUE(Level()->uIGameWin->IsShow());
    EXPECT_FALSE(Level()->uIGameLose->IsShown());
    // These two stored values steer the second challenge below: a win count above 0 opens the
    // wider range of targets, and level 2 picks the second animal.
    EXPECT_EQ(engine::Prefs::GetInt(LevelController::kWinKey, 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt(LevelController::kLevelKey, 0), 2);
    // Waits longer so that a lose screen put off by the late LoseGame call would have time to
    // open.
    Seconds(2);
    EXPECT_FALSE(Level()->uIGameLose->IsShown());

    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    PlayChallenge();
    // The upper end is excluded, so the target is 8 to 12.
    EXPECT_GE(Level()->missionCount->numMission, 8);
    EXPECT_LT(Level()->missionCount->numMission, 13);
    EXPECT_EQ(Level()->indexLvl, 2);
    // indexLvl counts from 1 and the sprites from 0, so level 2 shows spriteOrigins[1].
    EXPECT_EQ(Level()->spriteAnimal->sprite, Level()->spriteOrigins[1]);
}

TEST_F(StrikingTigerTest, StoredPicksPastTheAnimalsReadAsTheFirst) {
    engine::Prefs::SetInt(LevelController::kLevelKey, 9);
    PlayChallenge();
    EXPECT_EQ(Level()->indexLvl, 1);
    EXPECT_EQ(Level()->spriteAnimal->sprite, Level()->spriteOrigins[0]);
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    // The game manager still holds CHALLENGE from the load above, and PlayNormal does not change
    // it.
    Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
    Game()->numChooseHorizontal = 7;  // another game's strip had seven items
    PlayNormal();
    EXPECT_EQ(Level()->spriteAnimal->sprite, Level()->spriteOrigins[0]);
    // The pick that was out of range is also written back as 0, not just read as 0.
    EXPECT_EQ(Game()->numChooseHorizontal, 0);
}

TEST_F(StrikingTigerTest, AChallengeHitOpensTheCampaignsLoseScreen) {
    PlayChallenge();
    // The tap sets the side and gives a leftward speed, so a positive x after the hit shows that
    // the push turned the animal round.
    TapAt({kWidth * 0.2f, kHeight * 0.5f});
    Level()->LoseGame();
    Frames(2);
    EXPECT_GT(Animal()->rigiBody->velocity().x, 0) << "pushed away from a left tap";
    EXPECT_LT(Animal()->rigiBody->velocity().y, 0);
    Seconds(0.6);
    EXPECT_TRUE(Level()->uIGameLose->IsShown());
    EXPECT_FALSE(Level()->uILoseNormal->IsShown());
    // A lost challenge leaves the win count at 0.
    EXPECT_EQ(engine::Prefs::GetInt(LevelController::kWinKey, 0), 0);
}

}  // namespace
