// Drop toy under the master scene: the target of a fresh install and after the first win, drops by tap
// (not on the HUD, not while the claw is open), the sounds and pulses of a toy's touches, catches that
// move the ground piece, two catches in one step, a toy that misses, the win and the loss by time in
// both modes with their screens and events, nothing counted after the end, and the authored data.
#include "DropToyFixture.h"

// The upper bound is exclusive. Before the first win the target lies in 2 to below 3, so it is 2
// on each visit; afterwards it runs from numMin to numMax - 1, which is 4 or more with the
// authored data.
TEST_F(DropToyTest, TheFirstTargetIsBelowThreeUntilTheFirstWinThenTheAuthoredRange) {
    LaunchMaster();
    ASSERT_EQ(Authored().numMin, 2);
    ASSERT_GE(Authored().numMax, 5) << "the authored range reaches past the first game's";
    struct Case {
        int won;  // "WinDropToy"
        int lowest, highestExclusive;
    };
    for (const Case c : {Case{0, Authored().numMin, 3}, Case{1, Authored().numMin, Authored().numMax}}) {
        SCOPED_TRACE(c.won);
        // Written before the visit, because the target is drawn when the game starts.
        engine::Prefs::SetInt(kWinKey, c.won);
        std::vector<int> seen;
        // The target is random, so one visit proves little; twelve give the wider range a fair
        // chance to show a higher number, and the seeded source makes the outcome repeatable.
        for (int visit = 0; visit < 12; ++visit) {
            PlayNormal();
            const int target = Count()->numMission;
            EXPECT_GE(target, c.lowest);
            EXPECT_LT(target, c.highestExclusive);
            EXPECT_EQ(Count()->numNow, 0);
            seen.push_back(target);
            GoHome();
        }
        if (c.won) {
            EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 2) << "the authored top is reached";
        }
    }
}

// The two modes differ only in the log: the widgets run alike, but the game's own start event,
// with level 0, comes in normal mode alone.
TEST_F(DropToyTest, TheStartRunsBothWidgetsInBothModesAndLogsLevelZeroInNormal) {
    LaunchMaster();
    for (bool challenge : {true, false}) {
        SCOPED_TRACE(challenge ? "challenge" : "normal");
        back.analytics->records.clear();
        Play(challenge);
        ASSERT_NE(Manager(), nullptr);
        EXPECT_EQ(Manager()->isChallenge, challenge);
        EXPECT_EQ(Manager()->currentGameState, GameState::LOBBY);
        EXPECT_TRUE(Manager()->ClawReady());
        EXPECT_TRUE(Clock()->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(Clock()->numTime, Authored().numTime);
        EXPECT_TRUE(Count()->txtMission->gameObject()->activeInHierarchy()) << "the target shows";
        EXPECT_EQ(Count()->txtMission->text, "/ " + std::to_string(Count()->numMission));
        const float left = Clock()->numTimeNow;
        Seconds(1);
        EXPECT_LT(Clock()->numTimeNow, left - 0.9f);
        const auto starts = Events("level_start");
        // Counted by the game's own mode, since a challenge may log a start under another name.
        const auto own = std::count_if(starts.begin(), starts.end(), [](const platform::AnalyticsRecord& r) {
            return TextParameter(r, "mode_play") == "LVL_DROP_TOY";
        });
        EXPECT_EQ(own, challenge ? 0 : 1);
        if (!challenge) {
            EXPECT_EQ(IntParameter(starts.back(), "level"), 0);
        }
        GoHome();
    }
}

TEST_F(DropToyTest, ATapDropsTheClawsToyButNotOnTheHudNorWhileTheClawIsOpen) {
    LaunchMaster();
    PlayNormal();
    DropToyContrller* game = Manager();
    engine::Button* heart = Ui()->UIInGameNormal->btnHeart.get();
    ASSERT_TRUE(heart && heart->gameObject()->activeInHierarchy());
    TapButton(heart);
    EXPECT_TRUE(game->droppedToys.empty()) << "a press on the HUD drops nothing";
    EXPECT_EQ(game->currentGameState, GameState::LOBBY);

    // The position and colour are kept from before the tap, because the drop opens the claw and a
    // new toy then takes the place of this one. The claw also glides on, hence the slack of 0.2 in
    // the position.
    const engine::Vector3 held = game->sprSpawnToy->transform()->position();
    const engine::Color heldColor = game->sprSpawnToy->color;
    TapField();
    ASSERT_EQ(game->droppedToys.size(), 1u);
    EXPECT_EQ(game->currentGameState, GameState::IN_GAME);
    EXPECT_EQ(Started(Authored().clipDrop), 1);
    DropToy::Toy* first = game->droppedToys[0].get();
    EXPECT_NEAR(first->transform()->position().y, held.y, 0.2f) << "made where the claw held it";
    EXPECT_NEAR(first->transform()->position().x, held.x, 0.2f);
    EXPECT_EQ(first->sprRenderer->color, heldColor) << "the picture the claw showed";
    EXPECT_FALSE(game->ClawReady());
    EXPECT_FALSE(game->listObjClaws[0]->activeSelf());
    EXPECT_TRUE(game->listObjClaws[1]->activeSelf()) << "the claw opens";

    // Both taps fall inside the half second in which the claw is open: the first right after the
    // drop and the second about a quarter of a second later.
    TapField();
    Seconds(0.2);
    TapField();
    EXPECT_EQ(game->droppedToys.size(), 1u) << "the open claw holds nothing to drop";
    // A tap takes two frames, so by the end of this wait 2 + 12 + 2 + 18 = 34 frames, about 0.57
    // s, have passed since the first tap.
    Seconds(0.3);
    EXPECT_TRUE(game->ClawReady()) << "closed again with a new toy 0.5 s after the drop";
    EXPECT_TRUE(game->listObjClaws[0]->activeSelf());
    EXPECT_FALSE(game->listObjClaws[1]->activeSelf());
    TapField();
    EXPECT_EQ(game->droppedToys.size(), 2u);
    EXPECT_GE(game->ToysFalling(), 1) << "several toys fall at once";
}

// The first touch sounds and pulses wherever it happens, and the exit adds its own sound and pulse
// after it. A toy that lands in the basket therefore gives two of each and a miss one. Switching
// vibration off silences the pulses and leaves the sounds.
TEST_F(DropToyTest, AToysTouchesSoundAndPulseAsTheyCome) {
    struct Case {
        const char* name;
        bool atExit;  // placed over the basket's floor, else on the room floor beside the basket
        bool vibration;
        std::vector<std::string> sounds;
        std::vector<int> pulses;
        int catches;
    };
    LaunchMaster();
    const std::string hit = Authored().clipHit, exit = Authored().clipExit;
    const Case cases[] = {
        {"first touch the exit", true, true, {hit, exit}, {DropToy::Toy::kHitPulseMs, DropToy::Toy::kExitPulseMs}, 1},
        {"the exit, vibration off", true, false, {hit, exit}, {}, 1},
        {"the floor beside the basket", false, true, {hit}, {DropToy::Toy::kHitPulseMs}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetInt(kWinKey, 1);
        PlayNormal();
        // Set after the start, which draws a target of its own. At 10, a single catch cannot win
        // and end the game.
        Count()->numMission = 10;
        Game()->isVibration = c.vibration;
        // Cleared once the game is running, so that only what the toy itself causes is compared
        // below.
        platform::Device::Vibration().ClearCalls();
        engine::Audio::ClearRecorded();
        const float groundBefore = GroundX();
        DropToy::Toy* toy = PlaceToy(c.atExit ? AboveExit() : BesideBasket());
        // Long enough for the toy to land and short enough to stay ahead of the fade, which begins
        // 2 s after the catch.
        Seconds(1.5);
        EXPECT_EQ(StartedOf({hit, exit}), c.sounds);
        EXPECT_EQ(Pulses(), c.pulses);
        EXPECT_EQ(Count()->numNow, c.catches);
        EXPECT_EQ(toy->isExitDone, c.atExit);
        EXPECT_TRUE(toy->isHit);
        if (c.atExit) {
            EXPECT_EQ(toy->sprRenderer->color.a, 1.f) << "the fade waits 2 s";
            // This makes 2.9 s since the toy was placed, so the fade has begun but not ended; a
            // second later, at 3.9 s, the toy must be hidden.
            Seconds(1.4);
            EXPECT_TRUE(toy->gameObject()->activeSelf());
            EXPECT_LT(toy->sprRenderer->color.a, 1.f) << "fading from 2 s after the catch";
            Seconds(1);
            EXPECT_FALSE(toy->gameObject()->activeSelf()) << "hidden when the fade ends";
            EXPECT_NE(GroundX(), groundBefore) << "the ground piece moved";
        } else {
            // At 6.5 s in all, this is well past the moment a caught toy would have been hidden.
            Seconds(5);
            EXPECT_TRUE(toy->gameObject()->activeSelf()) << "a toy that missed stays in the scene";
            EXPECT_EQ(Count()->numNow, 0);
            EXPECT_EQ(GroundX(), groundBefore);
        }
        GoHome();
    }
}

// The piece is looked at twice after each catch, 0.1 s into its slide and again at 1.2 s when it
// rests, so a jump and a slide can be told apart.
TEST_F(DropToyTest, EachCatchMovesTheGroundPieceWithinItsRangeOverASecond) {
    LaunchMaster();
    engine::Prefs::SetInt(kWinKey, 1);
    PlayNormal();
    Count()->numMission = 50;
    std::vector<float> places;
    for (int catchNo = 1; catchNo <= 6; ++catchNo) {
        SCOPED_TRACE(catchNo);
        const float before = GroundX();
        // AboveExit reads where the ground piece is now, so each toy is placed over the basket
        // wherever the last catch left it.
        PlaceToy(AboveExit());
        ASSERT_TRUE(engine::Runtime::StepUntil([&] { return Count()->numNow == catchNo; }, 120));
        Frames(6);
        const float moving = GroundX();
        Seconds(1.1);
        const float after = GroundX();
        EXPECT_LE(std::abs(after), Authored().groundRange + 1e-4f);
        // A new place close to the old one is left out, since so short a slide hardly differs
        // between the two looks.
        if (std::abs(after - before) > 0.3f) {
            EXPECT_GT(std::abs(after - moving), 1e-3f) << "it slides, no jump";
        }
        places.push_back(after);
    }
    // Sorted so that the last minus the first is the spread of the places.
    std::sort(places.begin(), places.end());
    EXPECT_GT(places.back() - places.front(), 1.f) << "the ground piece goes to different places";
}

// The toys start at the same height, 0.9 to either side of the middle, so they land together. Both
// catches must count even though the first of them already sets the ground piece moving.
TEST_F(DropToyTest, TwoToysAtTheExitInOneStepCountTwice) {
    LaunchMaster();
    engine::Prefs::SetInt(kWinKey, 1);
    PlayNormal();
    Count()->numMission = 10;
    DropToy::Toy* left = PlaceToy(AboveExit(-0.9f));
    DropToy::Toy* right = PlaceToy(AboveExit(0.9f));
    // Stops as soon as either toy is caught, so the check that follows fails if the other needed
    // even one more frame.
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return left->isExitDone || right->isExitDone; }, 120));
    EXPECT_TRUE(left->isExitDone && right->isExitDone) << "both landed in the same step";
    EXPECT_EQ(Count()->numNow, 2);
}

TEST_F(DropToyTest, TheTargetWinsWithTheCountdownStoppedInBothModes) {
    LaunchMaster();
    for (bool challenge : {true, false}) {
        SCOPED_TRACE(challenge ? "challenge" : "normal");
        // Written again in each round, because the win of the challenge round sets it to 1 and the
        // normal round would then draw from the wider range.
        engine::Prefs::SetInt(kWinKey, 0);
        back.analytics->records.clear();
        Play(challenge);
        const int target = Count()->numMission;
        ASSERT_LT(target, 3);
        for (int i = 0; i < target; ++i) {
            PlaceToy(AboveExit());
            // Returns on the very frame of the catch, so the checks after the loop see the state
            // the winning catch leaves before anything else has run.
            ASSERT_TRUE(engine::Runtime::StepUntil([&] { return Count()->numNow == i + 1; }, 120));
            if (i + 1 < target) {
                EXPECT_NE(Manager()->currentGameState, GameState::END_GAME);
                Seconds(1.2);  // the ground piece settles before the next
            }
        }
        EXPECT_EQ(Manager()->currentGameState, GameState::END_GAME);
        EXPECT_EQ(engine::Prefs::GetInt(kWinKey, 0), 1);
        EXPECT_FALSE(Clock()->gameObject()->activeInHierarchy()) << "the countdown hidden";
        const float frozen = Clock()->numTimeNow;
        Frames(2);
        EXPECT_FALSE(Ui()->UIInGameNormal->IsShow());
        EXPECT_FALSE(Ui()->UIInGameChallenge->IsShow());
        // With the two frames above this is about 1.38 s after the last catch and the win screen
        // is still closed; the 0.3 s that follow bring it to 1.68 s, and it must be open.
        Seconds(1.35);
        EXPECT_FALSE(Manager()->uiWin->IsShow());
        EXPECT_FLOAT_EQ(Clock()->numTimeNow, frozen);
        Seconds(0.3);
        EXPECT_TRUE(Manager()->uiWin->IsShow());
        EXPECT_FALSE(Manager()->uiLoseNormal->IsShown());
        EXPECT_FALSE(Manager()->uiLose->IsShown());
        const auto wins = Events("level_win");
        if (challenge) {
            // Wins logged by others are allowed in a challenge; only one under the game's own mode
            // would be wrong.
            for (const auto& w : wins) EXPECT_NE(TextParameter(w, "mode_play"), "LVL_DROP_TOY");
        } else {
            ASSERT_EQ(wins.size(), 1u);
            EXPECT_EQ(IntParameter(wins[0], "level"), 0);
            EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_DROP_TOY");
        }
        EXPECT_TRUE(Events("level_lose").empty());
        // A toy that still reaches the exit counts nothing more and leaves the ground piece.
        const float ground = GroundX();
        const int caught = Count()->numNow;
        PlaceToy(AboveExit());
        Seconds(1.5);
        EXPECT_EQ(Count()->numNow, caught);
        EXPECT_EQ(GroundX(), ground);
        GoHome();
        EXPECT_EQ(Events("level_win").size(), wins.size()) << "leaving logs nothing more";
    }
}

// Two parts ask for a lose screen, the countdown 1 s after it runs out and the game at 1.5 s. Only
// the first may take effect, so the sound, the banner, the count of games played and the loss
// event are each checked to have come exactly once.
TEST_F(DropToyTest, TheCountdownLosesInBothModesWithOneLoseScreenOpeningAndOneLoss) {
    LaunchMaster();
    for (bool challenge : {true, false}) {
        SCOPED_TRACE(challenge ? "challenge" : "normal");
        back.analytics->records.clear();
        TalmorAdManager::ClearRecorded();
        engine::Audio::ClearRecorded();
        // Removed so that both rounds start from the same stored state; the count of games played
        // is kept and compared with its value before the round.
        engine::Prefs::DeleteKey("FireEventPlayedMinigamesLVL_DROP_TOY");
        const int played = engine::Prefs::GetInt("NumberGamesPlayed", 0);
        Play(challenge);
        TapField();  // one drop, then nothing
        // The limit of 40 s only keeps the test from hanging; the wait ends on the first frame
        // below zero.
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return Clock()->numTimeNow < 0; }, 60 * 40));
        Frames(2);
        EXPECT_EQ(Manager()->currentGameState, GameState::END_GAME);
        const float frozen = Clock()->numTimeNow;
        // Counted from the end of the countdown, this reaches about 0.83 s. The tap and the 0.3 s
        // after it lead to about 1.17 s, past the first screen, and the last second to about 2.17
        // s, past the second request.
        Seconds(0.8);
        EXPECT_FALSE(Manager()->uiLoseNormal->IsShown());
        EXPECT_FALSE(Manager()->uiLose->IsShown());
        TapField();
        EXPECT_EQ(Manager()->droppedToys.size(), 1u) << "no drop after the end";
        Seconds(0.3);  // the countdown's own lose screen, 1 s after it ran out
        EXPECT_EQ(Manager()->uiLoseNormal->IsShown(), !challenge);
        EXPECT_EQ(Manager()->uiLose->IsShown(), challenge);
        Seconds(1);  // and the game's, at 1.5 s
        EXPECT_FLOAT_EQ(Clock()->numTimeNow, frozen);
        EXPECT_EQ(Manager()->uiLoseNormal->IsShown(), !challenge);
        EXPECT_EQ(Manager()->uiLose->IsShown(), challenge);
        EXPECT_FALSE(Manager()->uiWin->IsShow());
        EXPECT_EQ(Started("sfx_lose"), 1);
        EXPECT_EQ(TalmorAdManager::CountOf("LoadBannerCollab"), 1);
        EXPECT_EQ(engine::Prefs::GetInt("NumberGamesPlayed", 0), played + 1);
        const auto loses = Events("level_lose");
        ASSERT_EQ(loses.size(), 1u);
        if (challenge) {
            EXPECT_EQ(TextParameter(loses[0], "mode_play"), "CHALLENGE");
        } else {
            EXPECT_EQ(IntParameter(loses[0], "level"), 0);
            EXPECT_EQ(TextParameter(loses[0], "mode_play"), "LVL_DROP_TOY");
        }
        EXPECT_TRUE(Events("level_win").empty());
        EXPECT_EQ(engine::Prefs::GetInt(kWinKey, 0), 0);
        // A toy reaching the exit after the end counts nothing.
        const float ground = GroundX();
        const int caught = Count()->numNow;
        DropToy::Toy* late = PlaceToy(AboveExit());
        Seconds(1.5);
        // The toy itself still notices the exit; it is the game that no longer counts it or moves
        // the piece.
        EXPECT_TRUE(late->isExitDone);
        EXPECT_EQ(Count()->numNow, caught);
        EXPECT_EQ(GroundX(), ground);
        GoHome();
    }
}

// Loaded without the master scene, the game falls back to normal mode and, with no win stored, to
// the first target of 2. Starting and dropping must both work with nobody there to log.
TEST_F(DropToyTest, TheSceneOnItsOwnPlaysAsNormalAndLogsNothing) {
    engine::SceneManager::LoadSceneAsync(SceneKeyOf(kLevel), engine::LoadSceneMode::Single);
    Frames(3);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->isChallenge);
    EXPECT_LT(Count()->numMission, 3);
    TapField();
    EXPECT_EQ(Manager()->droppedToys.size(), 1u);
    EXPECT_TRUE(back.analytics->records.empty());
}

TEST_F(DropToyTest, TheAuthoredFieldHasItsPiecesInsideTheWalls) {
    const DropToyData& data = Authored();
    EXPECT_GE(data.toys.size(), 5u);
    EXPECT_GE(data.pegs.size(), 8u);
    EXPECT_GE(data.slopes.size(), 2u);
    EXPECT_LT(data.numMin, 3);
    for (const auto& peg : data.pegs) {
        // The whole peg has to be inside the wall, so its radius is added to its distance from the
        // middle.
        EXPECT_LT(std::abs(peg.x) + data.pegRadius, data.wallX);
        // Pegs lie above the top of the basket's sides, so the basket can slide under them.
        EXPECT_GT(peg.y, data.groundY + data.groundWallHeight);
    }
    // The basket at either end of its range stays clear of the walls, with room for a toy beside it.
    EXPECT_LT(data.groundRange + data.groundWidth / 2 + 2 * data.toyRadius + 0.3f, data.wallX);
}

TEST_F(DropToyTest, UnplayableDataIsReportedWithFileAndFieldAndLeftAtItsDefault) {
    struct Case {
        const char* json;
        const char* said;
    };
    // The pair 3 and 6 is refused although it is in order: the first game draws below 3, so a
    // numMin of 3 would leave it nothing to draw. The pair with 0 falls below the lowest target of
    // 1, and 4 with 3 is the wrong way round.
    const Case cases[] = {
        {R"({"numTime": 0})", "bad.json: numTime: must be above 0"},
        {R"({"numMin": 4, "numMax": 3})", "numMin, numMax"},
        {R"({"numMin": 0, "numMax": 3})", "numMin, numMax"},
        {R"({"numMin": 3, "numMax": 6})", "numMin, numMax"},
        {R"({"toys": []})", "toys: the list is empty"},
        {R"({"toys": [{"color": [1, 0, 0]}]})", "shape: expected"},
        {R"({"toys": [{"shape": "circle", "color": [2, 0, 0]}]})", "color: expected three or four numbers"},
        {R"({"pegs": [[1, 2], [3]]})", "pegs[1]: expected two numbers"},
        {R"({"slopes": [{"from": [1, 2]}]})", "to: expected two numbers"},
        {R"({"ground": {"range": -1}})", "range: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        logs.clear();
        const DropToyData data = ParseDropToyData(c.json, "bad.json");
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                                [&](const std::string& l) { return l.find(c.said) != std::string::npos; }))
            << (logs.empty() ? "nothing logged" : logs.back());
        EXPECT_GT(data.numTime, 0);
        EXPECT_GE(data.numMin, 1);
        // Strictly greater, because the top is exclusive and equal values would give an empty
        // range.
        EXPECT_GT(data.numMax, data.numMin);
        EXPECT_FALSE(data.toys.empty());
        EXPECT_GT(data.groundRange, 0);
    }
}

// The authored field as a player meets it: a drop every half second for the whole countdown, the claw
// gliding, the ground piece moving after each catch. Most toys reach the exit, some miss and stay.
TEST_F(DropToyTest, MostDropsOfAWholeCountdownReachTheExitAndSomeMissAndStay) {
    LaunchMaster();
    engine::Prefs::SetInt(kWinKey, 1);
    PlayNormal();
    Count()->numMission = 1000;  // no win ends the run
    int drops = 0;
    // With the target out of reach, only the countdown can end this loop.
    while (Manager()->currentGameState != GameState::END_GAME) {
        // The claw is asked on each pass, so a tap is made only when there is a toy to drop; this
        // is why the number of taps can be compared with the number of toys later.
        if (Manager()->ClawReady()) {
            TapField();
            ++drops;
        }
        Frames(1);
    }
    Seconds(3);  // the last toys land
    // A toy not caught yet lies in the basket on others (it falls onto the exit once they fade) or
    // beside the basket, a miss.
    int missed = 0, caught = 0, waiting = 0, resting = 0;
    // A toy counts as in the basket when it is less than half the basket's width from its middle,
    // measured where the ground piece has come to rest.
    const float half = Authored().groundWidth / 2;
    for (const auto& ref : Manager()->droppedToys) {
        const DropToy::Toy* toy = ref.get();
        ASSERT_NE(toy, nullptr) << "no toy is destroyed";
        const engine::Vector3 at = toy->transform()->position();
        // Asked first, because a caught toy counts as caught wherever it lies by now.
        if (toy->isExitDone) {
            ++caught;
        } else if (std::abs(at.x - GroundX()) < half && at.y < Authored().groundY + 4) {
            ++waiting;
        } else {
            ++missed;
            // Counted apart from the misses, so that a missed toy that was hidden would show as a
            // difference below.
            if (toy->gameObject()->activeSelf()) ++resting;
        }
    }
    std::printf("drops %d caught %d waiting %d missed %d counted %d\n", drops, caught, waiting, missed, Count()->numNow);
    // Allows 0.55 s for each drop, the half second of the open claw and a few frames for the tap:
    // a countdown of 30 s would ask for at least 54.
    EXPECT_GE(drops, static_cast<int>(Authored().numTime / 0.55f));
    // Each tap must have made exactly one toy, none lost and none doubled.
    EXPECT_EQ(static_cast<int>(Manager()->droppedToys.size()), drops);
    EXPECT_GT(caught, drops / 2) << "most drops reach the exit";
    EXPECT_GT(caught + waiting, drops * 2 / 3) << "most drops land in the basket";
    EXPECT_GT(missed, 0) << "some do not";
    EXPECT_EQ(resting, missed) << "a toy that missed stays in the scene";
    // Toys that land in the last three seconds are marked as caught but no longer counted, so the
    // counter may be lower than the number caught, never higher.
    EXPECT_LE(Count()->numNow, caught) << "catches after the end do not count";
}
