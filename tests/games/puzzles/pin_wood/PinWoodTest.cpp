// Pin wood under the real master scene, headless on the fixed-step clock with a seeded random source:
// the pole's build, the strike rule, the kicks, the taps, the first-visit target and the chooser after
// a win, the skins, and the three ways play ends.
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Contacts2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/puzzles/pin_wood/LevelPinWoodController.h"
#include "games/puzzles/pin_wood/PinWoodData.h"
#include "games/puzzles/pin_wood/PinWoodPieces.h"
#include "games/puzzles/pin_wood/PinWoodScenes.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {

using PinWoodGame::Cat;
using PinWoodGame::GameState;
using PinWoodGame::Pin;
using PinWoodGame::Wood;

// Launches the master scene afresh for a test and gives it ways into the level, taps and hand-made
// contacts. The level is looked up through its static instance at every use, because a new visit
// brings a new level and a kept pointer would go stale.
class PinWoodTest : public MasterSceneFixture {
protected:
    static constexpr int kWidth = 216, kHeight = 384;
    static constexpr engine::Vector2 kPlayPoint{150, 200};  // over the sky right of the pole

    void SetUp() override {
        // A fixed seed and a fixed start time make the random targets and kicks the same on every
        // run. The pin wood scenes are registered before the launch, so they are known by the time
        // a level is asked for.
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kWidth, kHeight);
        RegisterPinWoodScenes();
        ASSERT_NE(LaunchMaster(), nullptr);
    }

    // Loads the level outside the campaign and lets two more frames run once loading has settled.
    // A failed ASSERT in this helper ends only the helper, not the test that called it.
    void PlayNormal() {
        Game()->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_PIN_WOOD));
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Level(), nullptr);
    }
    void PlayChallenge() {
        // The begin call takes no arguments, so the shown level, the level to play and the
        // challenge mode must all be in place before it.
        Data()->SetDisplayLevel(3);
        Data()->SetDataLevel(ToInt(LEVEL_NAME::LVL_PIN_WOOD));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Level(), nullptr);
    }

    static LevelPinWoodController* Level() { return LevelPinWoodController::Ins.get(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so a
    // product that falls just short, such as 17.999, still gives 18.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The pointer state is only injected here; a frame must run for the game to see it. A tap
    // therefore takes two frames, one down and one up.
    static void Press() {
        engine::Input::InjectPointer(kPlayPoint, true);
        Frames(1);
    }
    static void Release() {
        engine::Input::InjectPointer(kPlayPoint, false);
        Frames(1);
    }
    static void Tap() {
        Press();
        Release();
    }
    // The cats out of the way: each keeps still high above the pins' line, so a test's pins meet none.
    static void HoldCatsHigh() {
        for (auto& cat : Level()->listCats) {
            // A kinematic body is not pulled down by gravity, and zeroing its velocity takes away
            // what motion it had, so the cat stays where it is put.
            cat->rigi->SetBodyType(engine::RigidbodyType2D::Kinematic);
            cat->rigi->SetVelocity({0, 0});
            engine::Vector3 at = cat->transform()->position();
            cat->transform()->SetPosition({at.x, Level()->posStart.y + 8, at.z});
        }
    }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static int LevelParameter(const platform::AnalyticsRecord& record) { return IntParameter(record, "level"); }
    // A pin of the scene's template at the height that puts it `d` below a cat's centre, and the
    // contact the cat hears when the two meet.
    engine::GameObject* PinBelow(Cat& cat, float d) {
        // The pin is made under the level, so it goes when the level goes. A negative `d` puts it
        // above the cat.
        engine::GameObject* pin = engine::Templates::Instantiate(kPinWoodPinTemplate, Level()->transform());
        engine::Vector3 at = cat.transform()->position();
        pin->transform()->SetPosition({at.x, at.y - d, 0});
        return pin;
    }
    // Only the collider is filled in, which is enough for the cat's handler. Calling the handler
    // with it tests the rule itself, without waiting for the physics to bring two bodies together.
    static engine::Collision2D ContactWith(engine::GameObject* other) {
        engine::Collision2D contact;
        contact.collider = other->GetComponent<engine::Collider2D>();
        return contact;
    }
};

// A target with the segment count it should give and the local height of the marker. The count
// includes one segment that is not in the pole's list, so the list is one shorter.
struct PoleCase {
    int target;
    int count;
    float marker;
};

class PinWoodPoleTest : public PinWoodTest, public ::testing::WithParamInterface<PoleCase> {};

TEST_P(PinWoodPoleTest, ThePoleHasItsSegmentsAndItsMarkerForTheTarget) {
    const PoleCase c = GetParam();
    PlayNormal();
    Wood* wood = Level()->wood.get();
    // The level has already built a pole for its own target of 16. Building again must replace
    // that pole: for a target of 5 the list has to end up empty, not with the earlier 8 segments.
    wood->BuildCandy(c.target);
    EXPECT_EQ(Wood::SegmentCount(c.target), c.count);
    // The max covers a count of 0, where count - 1 would turn into a huge size.
    ASSERT_EQ(wood->segments.size(), static_cast<size_t>(std::max(0, c.count - 1)));
    for (size_t i = 0; i < wood->segments.size(); ++i)
        EXPECT_NEAR(wood->segments[i]->localPosition().y, (i + 1) * 1.96f, 1e-4) << i;
    // The marker rises 1.5 for each pin of the target, from -6.38: for 16 that is 24 - 6.38 =
    // 17.62, for 4 it is 6 - 6.38 = -0.38. Divided by the segment height of 1.96 and rounded, the
    // four markers give the counts 9, 1, 0 and 6.
    EXPECT_NEAR(wood->pointDich->localPosition().y, c.marker, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Targets, PinWoodPoleTest,
                         ::testing::Values(PoleCase{16, 9, 17.62f}, PoleCase{5, 1, 1.12f}, PoleCase{4, 0, -0.38f},
                                           PoleCase{12, 6, 11.62f}));

TEST_F(PinWoodTest, AFirstVisitAsksSixteenBuildsItsPoleAndOpensNoChooser) {
    PlayNormal();
    // With no win saved the target is the fixed 16, not a draw. Its count of 9 leaves 8 segments
    // in the list.
    EXPECT_EQ(Level()->missionCount->numMission, 16);
    EXPECT_TRUE(Level()->missionCount->txtMission->gameObject()->activeInHierarchy());
    EXPECT_EQ(Level()->wood->segments.size(), 8u);
    EXPECT_FALSE(Level()->uIChooseSkinPinWood->gameObject()->activeSelf());
    EXPECT_EQ(Level()->currentGameState, GameState::LOBBY);
    ASSERT_NE(Level()->pinCurrent.get(), nullptr);
    // The first pin's place, the marker, stands on the pins' line.
    EXPECT_NEAR(Level()->wood->pointDich->position().y, Level()->posStart.y, 1e-4);
    // The countdown runs in normal mode too.
    const float left = Level()->missionTime->numTimeNow;
    Seconds(1);
    // A full second has passed; asking for only 0.9 leaves room for a frame more or less.
    EXPECT_LT(Level()->missionTime->numTimeNow, left - 0.9f);
    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(LevelParameter(starts[0]), 0);
    // The cats keep still until the first tap.
    for (auto& cat : Level()->listCats) EXPECT_TRUE(cat->rigi->isKinematic());
}

TEST_F(PinWoodTest, AfterAWinTheTargetComesFromTheRangeAndTheChooserHoldsTheCountdownUntilItCloses) {
    // The saved win must be there before the level loads, since it decides both the target and
    // whether the chooser opens.
    engine::Prefs::SetInt(LevelPinWoodController::kWinKey, 1);
    std::set<int> targets;
    for (int visit = 0; visit < 12; ++visit) {
        // Going home at the end of the loop makes every visit build its level anew, with a new
        // draw. The chooser pointer is good for this visit only.
        PlayNormal();
        targets.insert(Level()->missionCount->numMission);
        UIChooseSkinPinWood* chooser = Level()->uIChooseSkinPinWood.get();
        ASSERT_TRUE(chooser->gameObject()->activeSelf());
        const float left = Level()->missionTime->numTimeNow;
        Seconds(1);
        EXPECT_FLOAT_EQ(Level()->missionTime->numTimeNow, left) << "stands while the chooser is open";
        chooser->OnClickNoThank();
        Seconds(1);
        EXPECT_LT(Level()->missionTime->numTimeNow, left - 0.9f) << "runs once it closes";
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
    // The set is sorted, so its two ends are the smallest and largest target drawn. The range
    // takes in 10 and leaves out 20, and more than two different values in twelve visits show that
    // the target is really drawn.
    EXPECT_GE(*targets.begin(), 10);
    EXPECT_LT(*targets.rbegin(), 20);
    EXPECT_GT(targets.size(), 2u);
}

TEST_F(PinWoodTest, TheCampaignOpensNoChooserEvenAfterAWin) {
    engine::Prefs::SetInt(LevelPinWoodController::kWinKey, 1);
    PlayChallenge();
    EXPECT_FALSE(Level()->uIChooseSkinPinWood->gameObject()->activeSelf());
    EXPECT_TRUE(Level()->isChallenge);
    // The saved win still moves the target to the range; only the chooser is held back by the
    // campaign. With no chooser open, the countdown runs from the start.
    EXPECT_GE(Level()->missionCount->numMission, 10);
    const float left = Level()->missionTime->numTimeNow;
    Seconds(1);
    EXPECT_LT(Level()->missionTime->numTimeNow, left - 0.9f);
}

// `d` is how far the pin lies below the cat's centre, negative when it lies above, and `dies`
// tells whether that contact kills.
struct StrikeCase {
    float d;
    bool dies;
};

class PinWoodStrikeTest : public PinWoodTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(PinWoodStrikeTest, APinStrikesACatAtMostSevenTenthsBelowItOrAboveItAndOnlyOnce) {
    const StrikeCase c = GetParam();
    PlayNormal();
    Tap();  // the cats come alive
    Cat* cat = Level()->listCats[0].get();
    // At height 0 a pin at -d lies exactly d below (elsewhere the float difference may miss by a bit).
    engine::Vector3 at0 = cat->transform()->position();
    cat->transform()->SetPosition({at0.x, 0, at0.z});
    engine::GameObject* pin = PinBelow(*cat, c.d);
    ASSERT_TRUE(pin->CompareTag("Player"));
    cat->OnCollisionEnter2D(ContactWith(pin));
    // The first contact takes the tag off the pin whether it kills or not, and that is what limits
    // a pin to one strike.
    EXPECT_EQ(pin->tag, "Untagged");
    EXPECT_EQ(cat->isDead, c.dies);
    // One struck cat is enough to end play.
    EXPECT_EQ(Level()->currentGameState == GameState::END_GAME, c.dies);
    if (c.dies) {
        // A dead cat leaves the physics: it no longer falls or collides, and as a child of the
        // pole it moves along when the pole rises.
        EXPECT_TRUE(cat->rigi->isKinematic());
        EXPECT_FALSE(cat->boxCollider->enabled());
        EXPECT_EQ(cat->transform()->parent(), Level()->wood->transform());
        return;
    }
    EXPECT_GE(cat->lastKick, Cat::kKickMin);
    // The same pin, now untagged, only kicks even where it would have struck.
    engine::Vector3 at = pin->transform()->position();
    // 0.3 below is well inside the striking distance, so only the missing tag can save the cat
    // here. The height is read from the cat again rather than taken from the first contact.
    pin->transform()->SetPosition({at.x, cat->transform()->position().y - 0.3f, 0});
    cat->OnCollisionEnter2D(ContactWith(pin));
    EXPECT_FALSE(cat->isDead);
}

// The limit of 0.7 itself still kills and 0.71 does not. A pin above the cat kills at -0.3, but
// one exactly level with it, at 0, is neither below nor above and only kicks.
INSTANTIATE_TEST_SUITE_P(Heights, PinWoodStrikeTest,
                         ::testing::Values(StrikeCase{0.7f, true}, StrikeCase{0.71f, false},
                                           StrikeCase{-0.3f, true}, StrikeCase{0.f, false}));

TEST_F(PinWoodTest, EveryOtherContactKicksTheCatUpByAWholeImpulseFromOneToFourteen) {
    PlayNormal();
    Tap();
    Cat* cat = Level()->listCats[1].get();
    engine::GameObject* floor = engine::GameObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    std::set<int> kicks;
    for (int i = 0; i < 400; ++i) {
        // Starting from rest makes the velocity afterwards the work of this one kick. No frame is
        // stepped in the loop, so gravity has no part in it either.
        cat->rigi->SetVelocity({0, 0});
        cat->OnCollisionEnter2D(ContactWith(floor));
        kicks.insert(cat->lastKick);
        // The impulse on a body of the authored mass: the velocity it leaves is the impulse over it.
        EXPECT_NEAR(cat->rigi->velocity().y * cat->rigi->mass(), static_cast<float>(cat->lastKick), 1e-3);
    }
    // 400 contacts are plenty to meet every whole number from 1 to 14. Lowest 1, highest 14 and
    // fourteen different values together leave no gap.
    EXPECT_EQ(*kicks.begin(), 1);
    EXPECT_EQ(*kicks.rbegin(), 14);
    EXPECT_EQ(kicks.size(), 14u);
    // Each kick also buzzes the device, so there is at least one vibration for each contact.
    EXPECT_GE(platform::Device::Vibration().Calls().size(), 400u);
}

TEST_F(PinWoodTest, ASecondTapWhileAPinFliesLaunchesNothingAndEachArrivalRaisesThePole) {
    PlayNormal();
    // The cats must be out of the way before the first tap, or a pin might strike one and end play
    // before it reaches the pole.
    HoldCatsHigh();
    const float poleBefore = Level()->wood->transform()->position().y;
    Tap();
    // The tap hands the waiting pin over to its flight, and no pin waits until it arrives. That
    // empty place is why the second tap has nothing to launch.
    EXPECT_EQ(Level()->pinCurrent.get(), nullptr);
    EXPECT_EQ(Level()->currentGameState, GameState::IN_GAME);
    Tap();  // the first pin is still on its way
    Seconds(0.5);
    // Half a second covers the flight. A count of 2 here would mean that the second tap had
    // launched a pin or had been kept for later.
    EXPECT_EQ(Level()->pinsInPole, 1);
    EXPECT_EQ(Level()->missionCount->numNow, 1);
    // The pole goes up by 1.5 for an arrived pin, the same step by which the marker's height grows
    // with the target. After two pins it stands 3 above its start.
    EXPECT_NEAR(Level()->wood->transform()->position().y, poleBefore + 1.5f, 1e-3);
    ASSERT_NE(Level()->pinCurrent.get(), nullptr);
    Tap();
    Seconds(0.5);
    EXPECT_EQ(Level()->pinsInPole, 2);
    EXPECT_NEAR(Level()->wood->transform()->position().y, poleBefore + 3.f, 1e-3);
    EXPECT_FALSE(Level()->finger->activeSelf());
}

TEST_F(PinWoodTest, TheTargetsLastPinIsDrawnOverTheCatsAndTheTargetWins) {
    PlayNormal();
    HoldCatsHigh();
    // Two short of the target, the waiting pin is the last but one and keeps its usual order. When
    // it arrives one pin is left to throw, and the pin that then appears gets the top order.
    Level()->missionCount->numNow = Level()->missionCount->numMission - 2;
    EXPECT_LT(Level()->pinCurrent->spriteRenderer->sortingOrder, LevelPinWoodController::kLastPinOrder);
    Tap();
    Seconds(0.5);
    ASSERT_NE(Level()->pinCurrent.get(), nullptr);
    EXPECT_EQ(Level()->pinCurrent->spriteRenderer->sortingOrder, LevelPinWoodController::kLastPinOrder);
    Tap();
    Seconds(0.3);
    EXPECT_EQ(Level()->currentGameState, GameState::END_GAME);
    // The win is saved and the countdown hidden as soon as play ends, while the win screen comes
    // later: it is still closed at 0.3 s and open 1.5 s after that.
    EXPECT_EQ(engine::Prefs::GetInt(LevelPinWoodController::kWinKey, 0), 1);
    EXPECT_FALSE(Level()->missionTime->gameObject()->activeSelf());
    EXPECT_FALSE(Level()->uiWin->IsShow());
    Seconds(1.5);
    EXPECT_TRUE(Level()->uiWin->IsShow());
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(LevelParameter(wins[0]), 0);
}

TEST_F(PinWoodTest, ThemeTwoDressesTheCatsInLivingPicturesSixToEightAndStrikesThemInTheSame) {
    PlayNormal();
    UIChooseSkinPinWood* chooser = Level()->uIChooseSkinPinWood.get();
    // Theme 2 with three cats reaches picture 2 * 3 + 2 = 8, so at least nine are needed. The die
    // list is read with the same index and must be as long.
    ASSERT_GE(chooser->listSpritesLive.size(), 9u);
    ASSERT_EQ(chooser->listSpritesDie.size(), chooser->listSpritesLive.size());
    for (size_t i = 0; i < Level()->listCats.size(); ++i)
        EXPECT_EQ(Level()->listCats[i]->numSkinNow, static_cast<int>(i));  // theme 0 as authored
    Level()->ChangeSkinLiveAnimalAll(2);
    EXPECT_EQ(Level()->numSkinNow, 2);
    for (size_t i = 0; i < Level()->listCats.size(); ++i) {
        Cat* cat = Level()->listCats[i].get();
        // A cat's picture is theme * 3 plus its own place: 6, 7 and 8 for theme 2.
        EXPECT_EQ(cat->numSkinNow, static_cast<int>(6 + i));
        EXPECT_EQ(cat->spriteRenderer->sprite, chooser->listSpritesLive[6 + i]);
        // Die() swaps in the struck picture at once, at the same index as the living one; the red
        // is read only after a further 0.3 s.
        cat->Die();
        EXPECT_EQ(cat->spriteRenderer->sprite, chooser->listSpritesDie[6 + i]);
    }
    Seconds(0.3);
    const engine::Color red = Level()->listCats[0]->spriteRenderer->color;
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 0);
    EXPECT_FLOAT_EQ(red.b, 0);
}

// The three ways play ends, each order of them: the first stands and the later ones change nothing.
enum class End { HIT, TIME, TARGET };

// The parameter is the order in which the three ends are called. Only its first entry decides what
// the test expects.
class PinWoodEndTest : public PinWoodTest, public ::testing::WithParamInterface<std::array<End, 3>> {};

TEST_P(PinWoodEndTest, TheFirstEndStandsAndTheLaterOnesChangeNothing) {
    const auto order = GetParam();
    PlayNormal();
    // The ends are called directly, so their order is exact and depends on neither physics nor the
    // countdown. Ten frames, a sixth of a second, keep them apart, and the screens are read only
    // two seconds after the last.
    for (End end : order) {
        switch (end) {
            case End::HIT:
                Level()->OnHitCat();
                break;
            case End::TIME:
                Level()->TimeOut();
                break;
            case End::TARGET:
                Level()->OnMissionDone();
                break;
        }
        Frames(10);
    }
    Seconds(2);
    const bool won = order[0] == End::TARGET;
    EXPECT_EQ(Level()->uiWin->IsShow(), won);
    EXPECT_EQ(Level()->uiLoseNormal->IsShown(), !won);
    // The counts are exact, so a later end that logged a second result, or a loss on top of a win,
    // would fail here even with the right screen showing.
    EXPECT_EQ(Events("level_win").size(), won ? 1u : 0u);
    EXPECT_EQ(Events("level_lose").size(), won ? 0u : 1u);
    EXPECT_EQ(engine::Prefs::GetInt(LevelPinWoodController::kWinKey, 0), won ? 1 : 0);
}

// Three ends can come in six orders, and all six are listed.
INSTANTIATE_TEST_SUITE_P(
    Orders, PinWoodEndTest,
    ::testing::Values(std::array{End::HIT, End::TIME, End::TARGET}, std::array{End::HIT, End::TARGET, End::TIME},
                      std::array{End::TIME, End::HIT, End::TARGET}, std::array{End::TIME, End::TARGET, End::HIT},
                      std::array{End::TARGET, End::HIT, End::TIME}, std::array{End::TARGET, End::TIME, End::HIT}));

TEST_F(PinWoodTest, TheCountdownRunningOutInNormalModeLosesWithOneScreenAndOneLog) {
    PlayNormal();
    // 0.05 s is three frames, so the countdown runs out early in the next 0.2 s, and play has
    // ended well before a lose screen opens.
    Level()->missionTime->numTimeNow = 0.05f;
    Seconds(0.2);
    EXPECT_EQ(Level()->currentGameState, GameState::END_GAME);
    EXPECT_FALSE(Level()->missionTime->txtTime->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Level()->uiLoseNormal->IsShown());
    Seconds(0.9);  // the countdown opens it a second after it ran out, before the game's own beat
    EXPECT_TRUE(Level()->uiLoseNormal->IsShown());
    EXPECT_TRUE(Events("level_lose").empty()) << "the game logs its loss at its own beat";
    // About two seconds after the start of the wait the game's own beat has passed as well. It
    // finds the screen already open, which stays as it is, and adds the one log entry.
    Seconds(1);
    EXPECT_TRUE(Level()->uiLoseNormal->IsShown());
    const auto loses = Events("level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(LevelParameter(loses[0]), 0);
    // This tap would launch the waiting pin during play; the half second is as long as a flight
    // takes in the tests above.
    Tap();
    Seconds(0.5);
    EXPECT_EQ(Level()->pinsInPole, 0) << "no pin flies once play has ended";
}

TEST_F(PinWoodTest, TheCountdownRunningOutInTheCampaignOpensItsLoseScreenOnceAndLogsOnce) {
    PlayChallenge();
    Level()->missionTime->numTimeNow = 0.05f;
    // 0.05 s of countdown and its one second of delay fit into 1.3 s. By then the campaign's own
    // screen is open, and the normal one stays closed to the end.
    Seconds(1.3);
    EXPECT_TRUE(Level()->uiLose->IsShown());
    Seconds(1);  // the game opens it again at its own beat
    EXPECT_TRUE(Level()->uiLose->IsShown());
    EXPECT_EQ(Events("level_lose").size(), 1u);
    EXPECT_FALSE(Level()->uiLoseNormal->IsShown());
}

TEST_F(PinWoodTest, TheShippedDataReadsCleanWithThemesOfThreeCats) {
    // What was logged while the master started is dropped, so a line found afterwards comes from
    // loading this data.
    logs.clear();
    const PinWoodData data = LoadPinWoodData(kPinWoodDataFile);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_GE(data.themes.size(), 3u);
    EXPECT_EQ(data.cats.size(), 3u);
    EXPECT_FALSE(data.pins.empty());
    EXPECT_FALSE(data.segment.name.empty());
    EXPECT_EQ(data.numMin, 10);
    EXPECT_EQ(data.numMax, 20);
}

TEST_F(PinWoodTest, DataWithAShortThemeOrABadRangeIsReportedAndLeftOut) {
    // Three faults in one text: a range whose start is above its end, a theme with one cat's
    // pictures where three are needed, and four cats where there is room for three.
    const PinWoodData data = ParsePinWoodData(R"({
        "targetRange": [20, 5],
        "themes": [
          { "live": [ {"name": "a", "colors": ["#FFFFFF", "#000000"]} ],
            "die":  [ {"name": "b", "colors": ["#FFFFFF", "#000000"]} ] }
        ],
        "cats": [ {"x": -4, "height": 2}, {"x": -5, "height": 3}, {"x": -3, "height": 1}, {"x": -2, "height": 1} ]
    })",
                                              "bad.json");
    // The bad range is not swapped or cut to fit: 10 and 20 stand in its place. The short theme is
    // dropped whole, and of the four cats three are kept.
    EXPECT_EQ(data.numMin, 10);
    EXPECT_EQ(data.numMax, 20);
    EXPECT_TRUE(data.themes.empty());
    EXPECT_EQ(data.cats.size(), 3u);
    // Looks for the field's name anywhere in the logged lines, because the other faults may be
    // reported there too.
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.find("targetRange") != std::string::npos; }));
}

}  // namespace
