// The star manager (boards, needle, pencil, cookies, rings): the judgement, challenge and normal play.
#include <optional>

#include "TapCorrectFixture.h"

namespace {

// These tests launch the master scene, open one star level in normal or challenge mode, set the
// moving tool at a chosen distance from the target and strike with the injected pointer. The clock
// is then stepped and the results are read from Star(): the landed nail, the counters, the end
// screens, the stored win and the logged events. Waits run one after another, so each FramesUntil
// counts from where the one before it stopped, and reordering them changes the expected numbers.
// isStopGame is the gate for taps in normal mode: true from the strike until the tool is back at
// the top.
class StarManagerTest : public TapCorrectTest {
protected:
    // Looks up the current target on every call, so the answer belongs to whichever board
    // nailWoodNow holds at that moment. Once a fresh board has replaced the struck one this is
    // false again, and a hit must be checked before the change. A missing target or nail also
    // counts as not landed.
    static bool Landed() {
        NailWood* target = Star()->nailWoodNow.get();
        return target && target->pointNail && target->pointNail->gameObject()->activeSelf();
    }
    static bool ToolVisible() { return Star()->pointDrill->gameObject()->activeSelf(); }
};

// ---------------- the judgement ----------------

struct RadiusCase {
    LEVEL_NAME level;
    bool beyond;  // one float step past the radius
};

class StarRadiusTest : public StarManagerTest, public ::testing::WithParamInterface<RadiusCase> {};

// Pins the comparison as inclusive: distance == disCheck hits, and the next larger float misses.
// std::nextafter steps towards 10, so it only moves outwards while the radius is below 10.
TEST_P(StarRadiusTest, ADistanceEqualToTheRadiusHitsAndOneStepBeyondMisses) {
    const RadiusCase c = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(c.level);
    ASSERT_NE(Star(), nullptr);
    const float radius = Star()->disCheck;
    HoldStarTool(c.beyond ? std::nextafter(radius, 10.f) : radius);
    // Exact equality is deliberate. If placing the tool rounded the distance by a single float
    // step, the case could fall on the other side of the radius and the test would prove nothing.
    ASSERT_EQ(tap_correct::PlanarDistance(*Star()->pointMoveUp, *Star()->pointCheck),
              c.beyond ? std::nextafter(radius, 10.f) : radius);
    Tap();
    // Just past the 1 s strike but still inside the 0.4 s wait after it, so the struck board is
    // still the current one when Landed is asked.
    Seconds(1.1);
    EXPECT_EQ(Landed(), !c.beyond);
    // Now 2.6 s after the tap, beyond the roughly 1.9 s a whole normal hit takes, so the count has
    // settled and a miss has had time to show a wrong one.
    Seconds(1.5);
    EXPECT_EQ(Star()->missionCount->numNow, c.beyond ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStarScene, StarRadiusTest,
                         ::testing::Values(RadiusCase{LEVEL_NAME::LVL_TAP_BOBA, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_BOBA, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_NEEDLE, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_NEEDLE, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_PENCIL, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_PENCIL, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_COOKIE, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_COOKIE, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_RING, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_RING, true}));

TEST_F(StarManagerTest, APressOnTheHudNeverStrikes) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOBA);
    HoldStarTool();
    // A HUD element, wherever the HUD puts one.
    engine::Transform* hud = Ui()->UIInGameNormal->transform();
    std::optional<engine::Vector2> onHud;
    // Scans down from the top edge to 60% of the height, in steps of 4 pixels down and 8 across.
    // Both loop conditions test onHud, so the first element found that belongs to the HUD ends the
    // whole search.
    for (float y = kScreenHeight - 2.f; y > kScreenHeight * 0.6f && !onHud; y -= 4)
        for (float x = 4; x < kScreenWidth && !onHud; x += 8) {
            engine::GameObject* under = engine::EventSystem::ElementUnderPoint({x, y});
            // Its centre: a button shrinks a little under the finger, away from its edges.
            if (under && under->transform()->IsChildOf(hud))
                onHud = engine::ui::GetRectTransform(under)->ScreenCenter();
        }
    ASSERT_TRUE(onHud) << "the normal HUD takes the pointer nowhere";
    // Pressed there, then dragged off before the release, so no HUD button acts on it.
    Press(*onHud);
    EXPECT_FALSE(Star()->isStopGame);
    // The pointer moves to the play area while still down, so this is a drag that began on the HUD
    // and not a new press. It must not strike either.
    engine::Input::InjectPointer(kPlayPoint, true);
    Frames(2);
    Release();
    Seconds(1.5);
    EXPECT_FALSE(Star()->isStopGame);
    EXPECT_FALSE(Landed());
    // A strike moves the tool down, so a height exactly equal to the top shows that none is under
    // way.
    EXPECT_EQ(Star()->pointDrill->localPosition().y, Star()->pointMoveUp->localPosition().y);
}

}  // namespace

namespace {

// ---------------- challenge mode ----------------

TEST_F(StarManagerTest, AChallengeHitWinsWithTheEmojiAtOnceAfterTheWaitAndTheScreenOneAndAHalfSecondsLater) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_BOBA);
    ASSERT_TRUE(Star()->isChallenge);
    ASSERT_TRUE(Ui()->UIInGameChallenge->IsShow());
    HoldStarTool();
    // The strike starts on the press, without a release. The frame count below therefore begins
    // here, with one frame of slack.
    Press();
    EXPECT_NEAR(FramesUntil(Landed), FramesOf(TapCorrectStarManager::kStrikeHitSeconds), 1);
    EXPECT_FALSE(ToolVisible());
    // Counted from the landing, not from the press, because the wait above has just ended there.
    EXPECT_NEAR(FramesUntil([] { return Star()->isGameDone; }),
                FramesOf(TapCorrectStarManager::kAfterHitSeconds), 1);
    EXPECT_TRUE(Ui()->UIEmoji->IsShow());
    EXPECT_FALSE(Ui()->UIInGameChallenge->IsShow());
    EXPECT_FALSE(Star()->missionTime->gameObject()->activeSelf());
    // The flag is set on a win too: here it only means the countdown no longer runs, and no lose
    // event goes with it.
    EXPECT_TRUE(Star()->missionTime->isGameLose);  // stopped
    EXPECT_FALSE(Star()->uIGameWin->IsShow());
    EXPECT_NEAR(FramesUntil([] { return Star()->uIGameWin->IsShow(); }),
                FramesOf(TapCorrectStarManager::kWinScreenSeconds), 1);
    EXPECT_EQ(engine::Prefs::GetInt("WinLvlTapBoba", 0), 1);
    EXPECT_FALSE(Star()->missionCount->gameObject()->activeSelf());
    EXPECT_EQ(Events("level_win").size(), 1u);  // the win screen's bookkeeping, with the campaign level
    EXPECT_TRUE(Events("level_lose").empty());
    // The hit's pulse, then the win emoji's: both reach the one haptics call.
    EXPECT_EQ(platform::Device::Vibration().Lengths(),
              (std::vector<int>{50, UIInGame::kVibrateMilliseconds}));
}

TEST_F(StarManagerTest, TheCountdownEndingDuringTheWaitLeavesOnlyItsLoseScreen) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_BOBA);
    HoldStarTool();
    Tap();
    // The countdown is shortened only after the nail has landed. Doing it earlier would end the
    // game during the strike and never reach the pending win.
    ASSERT_GT(FramesUntil(Landed), 0);
    Star()->missionTime->numTimeNow = 0.1f;  // runs out well inside the 0.4 s wait
    // A win would need 0.4 s for the emoji and 1.5 s more for its screen, 1.9 s in all. After 3 s
    // a win that was still pending would have shown itself.
    Seconds(3);
    EXPECT_TRUE(Star()->isGameDone);
    EXPECT_FALSE(Star()->uIGameWin->IsShow());
    EXPECT_FALSE(Ui()->UIEmoji->IsShow());
    EXPECT_TRUE(Star()->uIGameLose->IsShown());
    EXPECT_EQ(engine::Prefs::GetInt("WinLvlTapBoba", 0), 0);
    EXPECT_TRUE(Events("level_win").empty());
    EXPECT_EQ(Events("level_lose").size(), 1u);
}

TEST_F(StarManagerTest, AChallengeMissStopsTheCountdownAndOpensTheLoseScreenSilentlyWhereItLands) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayChallenge(LEVEL_NAME::LVL_TAP_PENCIL);
    // The argument is the distance from the target, and 2.5 has to lie beyond this scene's
    // disCheck for the strike to miss.
    HoldStarTool(2.5f);
    Press();
    // The lose screen itself marks the landing, so this also proves that no extra wait lies
    // between the two.
    const int landing = FramesUntil([] { return Star()->uIGameLose->IsShown(); });
    EXPECT_NEAR(landing, FramesOf(TapCorrectStarManager::kStrikeMissSeconds), 1);
    EXPECT_TRUE(Star()->missionTime->isGameLose);
    EXPECT_TRUE(Star()->isGameDone);
    EXPECT_TRUE(Star()->isStopGame);
    EXPECT_FALSE(Landed());
    EXPECT_TRUE(platform::Device::Vibration().Lengths().empty());
    // Only the hit's own clip is ruled out; other recorded sounds do not fail the test.
    for (const auto& event : engine::Audio::Recorded().events)
        EXPECT_NE(event.clip, "sfx_tap_pencil_draw") << "a miss makes no sound";
}

// The hint shows in challenge mode until the scene's first challenge win; in normal mode never.
struct HintCase {
    TypeLevelPlay mode;
    // Written to the preferences before launch, so the target is built with the stored win already
    // in place.
    int storedWin;
    bool shown;
};

class StarHintTest : public StarManagerTest, public ::testing::WithParamInterface<HintCase> {};

// The normal case uses a stored win of 0, the value that shows the hint in challenge mode, so the
// mode alone must be what hides it.
TEST_P(StarHintTest, TheHintFollowsTheModeAndTheFirstWin) {
    const HintCase c = GetParam();
    engine::Prefs::SetInt("WinLvlTapCookie", c.storedWin);
    ASSERT_NE(LaunchMaster(), nullptr);
    if (c.mode == TypeLevelPlay::CHALLENGE)
        PlayChallenge(LEVEL_NAME::LVL_TAP_COOKIE);
    else
        PlayNormal(LEVEL_NAME::LVL_TAP_COOKIE);
    EXPECT_EQ(Star()->nailWoodNow->objFakeSelect->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(ModesAndWins, StarHintTest,
                         ::testing::Values(HintCase{TypeLevelPlay::CHALLENGE, 0, true},
                                           HintCase{TypeLevelPlay::CHALLENGE, 1, false},
                                           HintCase{TypeLevelPlay::NORMAL, 0, false}));

// ---------------- normal mode ----------------

TEST_F(StarManagerTest, ANormalMissBringsTheToolBackInHalfASecondWithoutCounting) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_RING);
    HoldStarTool(-2.0f);
    Press();
    // A normal miss opens no screen to wait for, so the landing is read from the tool's height,
    // within 1e-4 for rounding.
    const auto atBottom = [] {
        return std::fabs(Star()->pointDrill->position().y - Star()->pointMoveDown->position().y) < 1e-4f;
    };
    EXPECT_NEAR(FramesUntil(atBottom), FramesOf(TapCorrectStarManager::kStrikeMissSeconds), 1);
    // Counted from the bottom of the stroke: the return trip alone must take kToolBackSeconds
    // before taps open again.
    EXPECT_NEAR(FramesUntil([] { return !Star()->isStopGame; }),
                FramesOf(TapCorrectStarManager::kToolBackSeconds), 1);
    EXPECT_TRUE(Star()->doMoveLoop->IsPlaying());
    EXPECT_EQ(Star()->pointDrill->position().y, Star()->pointMoveUp->position().y);
    // One more second gives a late count, advertisement or lose event time to appear.
    Seconds(1);
    EXPECT_EQ(Star()->missionCount->numNow, 0);
    EXPECT_EQ(AdCalls("ShowInterstitialInGame", "inter_ingame"), 0);
    EXPECT_TRUE(Events("level_lose").empty());
}

TEST_F(StarManagerTest, ANormalHitCountsOneAndBringsAFreshTargetWhileTapsWait) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOBA);
    // Held as a Ref rather than a raw pointer, so it can still be asked after the board is
    // destroyed.
    engine::Ref<NailWood> first = Star()->nailWoodNow;
    HoldStarTool();
    Press();
    Release();
    // Taps while the nail goes down, while the board is changed, and just before the tool is back.
    int frame = 0;
    // The two ones are the frames spent in Press and Release before counting starts. The predicate
    // also drives the finger: frame 20 lifts it, 40 presses, 60 lifts, 80 presses, and so on until
    // taps open.
    const int untilOpen = 1 + 1 + FramesUntil([&frame] {
                              if (++frame % 20 == 0)
                                  engine::Input::InjectPointer(kPlayPoint, frame % 40 == 0);
                              return !Star()->isStopGame;
                          });
    // The loop may stop with the finger down, so it is lifted before the fresh target is examined.
    engine::Input::InjectPointer(kPlayPoint, false);
    // Strike 1 s, the 0.4 s wait, the 0.5 s slide: taps open again about 1.9 s after the hit.
    EXPECT_NEAR(untilOpen, FramesOf(1.9), 2);
    EXPECT_EQ(Star()->missionCount->numNow, 1);
    EXPECT_EQ(Star()->missionCount->txtNumNowNormal->text, "1");
    // Gives the old board's destruction a frame to take effect.
    Frames(1);
    EXPECT_FALSE(first) << "the struck board is destroyed once the fresh one is in";
    NailWood* fresh = Star()->nailWoodNow.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NEAR(fresh->transform()->position().x, 0, 1e-4);
    EXPECT_NEAR(fresh->transform()->position().y, 2.52, 1e-4);
    EXPECT_FALSE(fresh->objFakeSelect->activeSelf());
    EXPECT_FALSE(fresh->pointNail->gameObject()->activeSelf());
    EXPECT_TRUE(ToolVisible());
    EXPECT_TRUE(Star()->doMoveLoop->IsPlaying());
    EXPECT_EQ(AdCalls("ShowInterstitialInGame", "inter_ingame"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("NumberGamesPlayed", 0), 1);
    EXPECT_TRUE(Data()->IsFireEventPlayedMinigames(LEVEL_NAME::LVL_TAP_BOBA));
    // Longer than a whole hit cycle, so a tap that had been queued would have had time to land and
    // raise the count to 2.
    Seconds(3);
    EXPECT_EQ(Star()->missionCount->numNow, 1);  // the taps while it was closed struck nothing
}

// New boards slide in from the right; the needle's buttons rise from below.
struct ArrivalCase {
    LEVEL_NAME level;
    // Start and end are world positions, and only x and y are compared. The boba board travels 8
    // units along x at a fixed height, the needle's target 10 units up, from -9.805 to 0.195.
    engine::Vector3 start;
    engine::Vector3 end;
};

class StarArrivalTest : public StarManagerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(StarArrivalTest, TheFreshTargetComesFromItsSideOfTheScreen) {
    const ArrivalCase c = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(c.level);
    HoldStarTool();
    Tap();
    // During the slide both targets exist: nailWoodNew is the one arriving and nailWoodNow still
    // the struck one. The comparison skips frames where there is no separate newcomer yet.
    ASSERT_GT(FramesUntil([] { return Star()->nailWoodNew && Star()->nailWoodNew != Star()->nailWoodNow; }),
              0);
    const engine::Vector3 entering = Star()->nailWoodNew->transform()->position();
    EXPECT_NEAR(entering.x, c.start.x, 0.8);  // at most one frame of the slide
    EXPECT_NEAR(entering.y, c.start.y, 1.0);
    ASSERT_GT(FramesUntil([] { return !Star()->isStopGame; }), 0);
    // Once taps are open the newcomer has become nailWoodNow, so the arrival is read from there.
    const engine::Vector3 arrived = Star()->nailWoodNow->transform()->position();
    EXPECT_NEAR(arrived.x, c.end.x, 1e-3);
    EXPECT_NEAR(arrived.y, c.end.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    BothDirections, StarArrivalTest,
    ::testing::Values(ArrivalCase{LEVEL_NAME::LVL_TAP_BOBA, {8, 2.52f, 0}, {0, 2.52f, 0}},
                      ArrivalCase{LEVEL_NAME::LVL_TAP_NEEDLE, {-2.07f, -9.805f, 0}, {-2.07f, 0.195f, 0}}));

}  // namespace
