// The challenge countdown: its text, the last-seconds warning, expiry and its switches.
#include "../end_screens/EndScreenFixture.h"

namespace {
constexpr int kGame = 14;
}

// Fractions are cut off, not rounded, so 75.9 gives 01:15 and 59.99 stays at 00:59. Anything below
// zero shows as 00:00, and minutes beyond 99 take a third digit instead of wrapping to hours.
TEST(MissionTimeText, ShowsWholeMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        float seconds;
        const char* shown;
    };
    for (const Case& c :
         {Case{75.9f, "01:15"}, Case{9.5f, "00:09"}, Case{10.f, "00:10"}, Case{59.99f, "00:59"},
          Case{600.f, "10:00"}, Case{3599.9f, "59:59"}, Case{6000.f, "100:00"}, Case{0.f, "00:00"},
          Case{-0.4f, "00:00"}, Case{-7.f, "00:00"}}) {
        EXPECT_EQ(MissionTime::FormatTime(c.seconds), c.shown) << c.seconds;
    }
}

class MissionTimeTest : public EndScreenTest {
protected:
    // Starts a round in the given mode and runs its countdown from the given seconds. numTime has
    // to be set before Init, which starts the countdown from it, and the listener is in place
    // before any frame can expire it. A null result means that the game did not start.
    MissionTime* StartCountdown(TypeLevelPlay mode, float seconds) {
        Launch({kGame});
        EndScreenProbeGame* game =
            mode == TypeLevelPlay::CHALLENGE ? PlayChallenge(2, kGame) : PlayNormal(kGame);
        if (!game) return nullptr;
        MissionTime* countdown = game->missionTime.get();
        countdown->numTime = seconds;
        countdown->ActionLoseGame.AddListener([this] { ++loseActions; });
        countdown->Init();
        return countdown;
    }
    // Counts how often the lose action ran, so tests can tell one expiry from a repeated one.
    int loseActions = 0;
};

TEST_F(MissionTimeTest, WarnsWithSoundAndRedTextAsTheDisplayGoesFromSixToFiveSeconds) {
    MissionTime* countdown = StartCountdown(TypeLevelPlay::CHALLENGE, 10);
    ASSERT_NE(countdown, nullptr);
    const engine::Color authored = countdown->txtTime->color;
    EXPECT_EQ(countdown->txtTime->text, "00:10");
    std::string last = countdown->txtTime->text;
    int frames = 0;
    // Steps one frame at a time to catch the exact change of the text. Because fractions are cut
    // off, 00:05 appears once less than 6 seconds remain, about 4 seconds into this countdown. The
    // frame cap ends the loop if the text never gets there, and the checks below then fail instead
    // of the test hanging.
    while (countdown->txtTime->text != "00:05" && frames++ < 700) {
        // Taken before the frame is stepped, so after the loop it holds the text shown just before
        // 00:05.
        last = countdown->txtTime->text;
        EXPECT_EQ(ClipsStarted("sfx_5s_warning"), 0) << "at " << last;
        EXPECT_EQ(countdown->txtTime->color, authored) << "at " << last;
        Frames(1);
    }
    EXPECT_EQ(last, "00:06");
    EXPECT_EQ(ClipsStarted("sfx_5s_warning"), 1);
    EXPECT_EQ(countdown->txtTime->color, MissionTime::kWarningColor);
    EXPECT_TRUE(countdown->isOnly5s);
    // Just under 6 seconds remained, so about 1.5 are left after this and the countdown has not
    // expired yet.
    Seconds(4.5);
    EXPECT_EQ(ClipsStarted("sfx_5s_warning"), 1) << "the warning comes once";
}

// Expiry takes three steps: one frame brings the count below zero, the next runs the lose action,
// and the lose screen follows a second after that.
TEST_F(MissionTimeTest, ExpiryShowsZeroRunsTheLoseActionAndOpensTheChallengeLoseScreenASecondLater) {
    MissionTime* countdown = StartCountdown(TypeLevelPlay::CHALLENGE, 2);
    ASSERT_NE(countdown, nullptr);
    EndScreenProbeGame* game = CurrentGame();
    int frames = 0;
    while (countdown->GetTimeRemaining() >= 0 && frames++ < 300) Frames(1);
    EXPECT_EQ(loseActions, 0) << "the frame the count goes below zero only shows it";
    EXPECT_EQ(countdown->txtTime->text, "00:00");
    Frames(1);
    EXPECT_EQ(loseActions, 1);
    EXPECT_TRUE(countdown->isGameLose);
    // The two waits of 0.95 and 0.1 seconds sit on either side of the one-second delay, so a
    // screen that comes too early fails as well as one that comes too late.
    Seconds(0.95);
    EXPECT_FALSE(game->uiGameLose->IsShown());
    Seconds(0.1);
    EXPECT_TRUE(game->uiGameLose->IsShown());
    EXPECT_FALSE(game->uiLoseNormal->IsShown());
    // Time goes on after the loss, to show that neither the action nor the level_lose event comes
    // a second time.
    Seconds(2);
    EXPECT_EQ(loseActions, 1);
    EXPECT_EQ(Events("level_lose").size(), 1u);
}

TEST_F(MissionTimeTest, InNormalModeExpiryOpensTheNormalLoseScreen) {
    MissionTime* countdown = StartCountdown(TypeLevelPlay::NORMAL, 1);
    ASSERT_NE(countdown, nullptr);
    EndScreenProbeGame* game = CurrentGame();
    // One second of countdown and one of delay make 2; the remaining 0.2 covers the frames in
    // between.
    Seconds(2.2);
    EXPECT_TRUE(game->uiLoseNormal->IsShown());
    EXPECT_FALSE(game->uiGameLose->IsShown());
    EXPECT_EQ(loseActions, 1);
}

TEST_F(MissionTimeTest, InNormalModeWithoutALoseScreenExpiryOnlyReportsIt) {
    MissionTime* countdown = StartCountdown(TypeLevelPlay::NORMAL, 1);
    ASSERT_NE(countdown, nullptr);
    // Taking the screen away after Init still works on this expiry: the lose action runs first and
    // does not depend on the screen.
    countdown->uILoseNormal = nullptr;
    Seconds(2.2);
    EXPECT_EQ(loseActions, 1);
    EXPECT_TRUE(Logged("no normal lose screen"));
}

// One row of the switch table. onlyCount, notOnly5s and noLoseScreen choose which switches are
// set; warnings, loseActions and loseScreen are the expected results. Mind the order when adding a
// row: noLoseScreen is an input although it comes last.
struct CountdownSwitches {
    const char* name;
    bool onlyCount, notOnly5s;
    int warnings, loseActions;
    bool loseScreen;
    bool noLoseScreen;
};

class MissionTimeSwitchTest : public MissionTimeTest,
                              public ::testing::WithParamInterface<CountdownSwitches> {};

TEST_P(MissionTimeSwitchTest, ExpiryDoesWhatTheSwitchesLeave) {
    const CountdownSwitches& c = GetParam();
    // Seven seconds start above the warning threshold, so each row passes through the change from
    // 00:06 to 00:05 with its switches already set.
    MissionTime* countdown = StartCountdown(TypeLevelPlay::CHALLENGE, 7);
    ASSERT_NE(countdown, nullptr);
    if (c.onlyCount) countdown->SetOnlyCout();
    if (c.notOnly5s) countdown->SetNotOnly5s();
    if (c.noLoseScreen) countdown->SetNoLoseScreen();
    // The countdown ends at 7 seconds and a lose screen would be up by about 8, so at 9.5 a
    // missing screen is truly missing and not just late.
    Seconds(9.5);
    EXPECT_TRUE(countdown->isGameLose);
    EXPECT_EQ(ClipsStarted("sfx_5s_warning"), c.warnings);
    EXPECT_EQ(loseActions, c.loseActions);
    EXPECT_EQ(CurrentGame()->uiGameLose->IsShown(), c.loseScreen);
}

// SetOnlyCout keeps the warning but drops both the lose action and the screen. SetNotOnly5s drops
// the warning and the screen but still runs the action. isGameLose becomes true in all the rows.
INSTANTIATE_TEST_SUITE_P(Switches, MissionTimeSwitchTest,
                         ::testing::Values(CountdownSwitches{"Plain", false, false, 1, 1, true, false},
                                           CountdownSwitches{"SetOnlyCout", true, false, 1, 0, false, false},
                                           CountdownSwitches{"SetNotOnly5s", false, true, 0, 1, false, false},
                                           // The warning still plays; only the lose screen is left to the game.
                                           CountdownSwitches{"SetNoLoseScreen", false, false, 1, 1, false, true}),
                         [](const ::testing::TestParamInfo<CountdownSwitches>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters and digits, without spaces.
                             return info.param.name;
                         });

TEST_F(MissionTimeTest, StopAndResumeKeepTheTimeLeftAndStoppingCutsTheWarning) {
    MissionTime* countdown = StartCountdown(TypeLevelPlay::CHALLENGE, 8);
    ASSERT_NE(countdown, nullptr);
    // Three of the 8 seconds pass, leaving about 5, which is below 6, so the warning has already
    // started and there is something to cut.
    Seconds(3);
    ASSERT_EQ(ClipsStarted("sfx_5s_warning"), 1);
    countdown->SetStopTime();
    const float left = countdown->GetTimeRemaining();
    EXPECT_TRUE(engine::Audio::Recorded().voices.empty() ||
                std::none_of(engine::Audio::Recorded().voices.begin(), engine::Audio::Recorded().voices.end(),
                             [](const engine::AudioVoiceState& v) { return v.clip == "sfx_5s_warning"; }))
        << "the warning is cut";
    // Ten seconds are more than the 5 or so left, so a countdown that kept running would have
    // expired here.
    Seconds(10);
    EXPECT_FLOAT_EQ(countdown->GetTimeRemaining(), left);
    EXPECT_EQ(loseActions, 0);
    countdown->SetResumeTime();
    // Waits just past the remembered remainder, which shows that the count goes on from there and
    // does not start again from 8.
    Seconds(left + 0.2);
    EXPECT_EQ(loseActions, 1);
}

TEST_F(MissionTimeTest, InitResetsTheWarningTheRedTextAndAPendingLoseScreen) {
    MissionTime* countdown = StartCountdown(TypeLevelPlay::CHALLENGE, 6.5f);
    ASSERT_NE(countdown, nullptr);
    const engine::Color authored = countdown->txtTime->color;
    Seconds(6.6);  // expired: the lose screen is a second away
    ASSERT_EQ(countdown->txtTime->color, MissionTime::kWarningColor);
    // Init comes about 0.1 seconds after expiry, while the lose screen of the first countdown is
    // still waiting for its second to pass.
    countdown->Init();
    EXPECT_EQ(countdown->txtTime->color, authored);
    EXPECT_FALSE(countdown->isOnly5s);
    EXPECT_EQ(countdown->txtTime->text, "00:06");
    // This wait passes the moment the old lose screen was due, so a wait that Init failed to drop
    // would show it. It also takes the new countdown from 6.5 to about 5 seconds, past the warning
    // threshold, which gives the second warning.
    Seconds(1.5);
    EXPECT_FALSE(CurrentGame()->uiGameLose->IsShown()) << "the restarted countdown is running";
    EXPECT_EQ(ClipsStarted("sfx_5s_warning"), 2) << "a new Init warns again";
}

TEST_F(MissionTimeTest, BeforeInitTheCountdownDoesNotRun) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayChallenge(2, kGame);
    ASSERT_NE(game, nullptr);
    Seconds(3);
    // The flag is already true before Init although nothing was lost, so on its own it does not
    // prove an expiry.
    EXPECT_TRUE(game->missionTime->isGameLose);
    EXPECT_FALSE(game->uiGameLose->IsShown());
}

// A fresh game has no listener on the lose action; NoAction changes that, so code that looks at
// listenerCount finds a handler.
TEST_F(MissionTimeTest, NoActionGivesTheLoseActionAHandler) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayChallenge(2, kGame);
    EXPECT_FALSE(game->missionTime->ActionLoseGame.listenerCount() > 0);
    game->missionTime->NoAction();
    EXPECT_TRUE(game->missionTime->ActionLoseGame.listenerCount() > 0);
}
