// Link-Dot's play under the master scene and on its own: every authored level solved by its own
// strokes, the win once, the win and the loss exclusive, the stored level and its wrap, the hints, the
// tutorial hand, the challenge countdown, and the scene's settings given back when it goes.
#include "LinkDotFixture.h"

namespace {
using engine::Vector2;

// The strokes go in authored order. This helper sits outside the fixture, so the tests hand it the
// fixture's static Drag as a plain function pointer.
void DrawSolution(const LinkDotLevelData& level, void (*drag)(const std::vector<Vector2>&, bool, float)) {
    for (const auto& stroke : level.solution) drag(stroke, true, 0.2f);
}
}  // namespace

TEST_F(LinkDotTest, EveryAuthoredLevelIsSolvedByItsStrokes) {
    const LinkDotData& data = Authored();
    // Fatal, because the loop below checks nothing on an empty list and the test would then pass
    // without playing a level.
    ASSERT_GE(data.levels.size(), 8u);
    EXPECT_EQ(data.kinds._listLinkDot.size(), 6u);
    for (size_t i = 0; i < data.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LinkDotLevelData& level = data.levels[i];
        // Pairs only: every kind twice.
        std::map<TypeDot, int> kinds;
        // A kind seen for the first time starts at zero in the map, so after the loop each entry
        // holds the number of dots of that kind.
        for (const auto& dot : level.dots) ++kinds[dot.kind];
        for (const auto& [kind, count] : kinds) EXPECT_EQ(count, 2) << static_cast<int>(kind);
        // One stroke joins one pair, so a level with eight dots of four kinds needs exactly four
        // strokes.
        EXPECT_EQ(level.solution.size(), kinds.size());
        // The scene is started anew on each level, so the dot counter and the game state checked
        // below belong to this level and not to the one just won.
        RunAlone(static_cast<int>(i));
        ASSERT_NE(Level(), nullptr);
        EXPECT_EQ(Level()->_numDot, static_cast<int>(level.dots.size()));
        DrawSolution(level, &LinkDotTest::Drag);
        // The counter began at the full number of dots and has to reach exactly zero, which shows
        // that the authored strokes leave no dot unjoined.
        EXPECT_EQ(Level()->_numDot, 0);
        EXPECT_EQ(Ctl()->GamePlayState(), GAMEPLAYSTATE::WIN);
        EXPECT_EQ(Notices(), 0);
    }
}

TEST_F(LinkDotTest, ANormalWinIsLoggedOnceWithTheNextLevelAndTheHandGoesAfterIt) {
    LaunchMaster();
    PlayNormal();
    EXPECT_EQ(minigame::MainCamera()->orthographicSize, LinkDotGameplayController::kCameraSize);
    EXPECT_TRUE(Ctl()->objTut->activeSelf()) << "a first visit shows the hand";
    EXPECT_FALSE(Ctl()->missionTime->gameObject()->activeSelf()) << "no widget runs in normal mode";
    EXPECT_TRUE(Panel()->btnRetry->gameObject()->activeSelf());
    ASSERT_EQ(Events("level_start").size(), 1u);
    // Events count levels from 1 while the stored place counts from 0, so the first level, stored
    // as 0, is reported as 1.
    EXPECT_EQ(IntParameter(Events("level_start")[0], "level"), 1);
    DrawSolution(Authored().levels[0], &LinkDotTest::Drag);
    EXPECT_FALSE(Ctl()->objTut->activeSelf()) << "the pair connected hides the hand";
    EXPECT_EQ(Ctl()->GamePlayState(), GAMEPLAYSTATE::WIN);
    // The win state is set at once but its window comes about a second and a half later: still
    // closed at 1.4 seconds, open at 1.6.
    Seconds(1.4);
    EXPECT_FALSE(Ctl()->uIGameWin->IsShow());
    Seconds(0.2);
    EXPECT_TRUE(Ctl()->uIGameWin->IsShow());
    // The stored place has already moved to the next level, index 1, while the win event below
    // still names the level just won, which is also 1 when counted from 1. The default of -1 keeps
    // a missing key from passing.
    EXPECT_EQ(engine::Prefs::GetInt("LvlConnect", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TutConnectDot", 0), 1);
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 1);
    EXPECT_EQ(TextParameter(Events("level_win")[0], "mode_play"), "LVL_CONNECT_DOT");
    // A later pair changes nothing; leaving logs nothing more.
    Ctl()->WinGame();
    GoHome();
    // Read only after going home, so that one count covers both the repeated win call and the way
    // out of the scene.
    EXPECT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(minigame::MainCamera()->orthographicSize, minigame::kLobbyCameraSize);
    PlayNormal();
    EXPECT_FALSE(Ctl()->objTut->activeSelf()) << "no hand once a level was won";
    EXPECT_EQ(Ctl()->lvl, 1);
}

TEST_F(LinkDotTest, TheStoredLevelWrapsAndAPlaceOutsideTheTemplatesPlaysTheFirst) {
    const int count = static_cast<int>(Authored().levels.size());
    struct Case {
        int stored, plays, nextStored;
        bool reported;
    };
    // With eight levels, for example, a stored 7 is valid: it plays level 7, and the win wraps the
    // stored place to 0. A stored 8, 99 or -3 lies outside the list, so level 0 plays, the problem
    // is logged and the win stores 1.
    const Case cases[] = {
        {count - 1, count - 1, 0, false},
        {count, 0, 1, true},
        {99, 0, 1, true},
        {-3, 0, 1, true},
    };
    LaunchMaster();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, since a report left from the case before would satisfy the check
        // on the log.
        logs.clear();
        engine::Prefs::SetInt("LvlConnect", c.stored);
        PlayNormal();
        EXPECT_EQ(Ctl()->lvl, c.plays);
        // The default of -9 is none of the expected places, so a key that was never written fails
        // here. This is read before the strokes are drawn, while the win has not yet moved the
        // place on.
        EXPECT_EQ(engine::Prefs::GetInt("LvlConnect", -9), c.plays) << "a bad place is stored back";
        EXPECT_EQ(Logged("LvlConnect"), c.reported);
        DrawSolution(Authored().levels[static_cast<size_t>(c.plays)], &LinkDotTest::Drag);
        // Long enough to pass the win window's delay of about a second and a half before the next
        // place is read and the scene is left.
        Seconds(1.6);
        EXPECT_EQ(engine::Prefs::GetInt("LvlConnect", -9), c.nextStored);
        GoHome();
    }
}

TEST_F(LinkDotTest, TheHintIsFreeOncePerInstallThenBehindAVideoOncePerVisit) {
    LaunchMaster();
    TalmorAdManager::Init();
    // The first level has no hint.
    PlayNormal();
    EXPECT_FALSE(Panel()->btnHint->gameObject()->activeSelf());
    GoHome();
    // Index 2 is the third level. It is stored before entering because the scene picks its level
    // from this key when play starts.
    engine::Prefs::SetInt("LvlConnect", 2);
    PlayNormal();
    ASSERT_TRUE(Panel()->btnHint->gameObject()->activeSelf());
    EXPECT_TRUE(Panel()->objFree->activeSelf());
    EXPECT_FALSE(Panel()->objVideo->activeSelf());
    Tap(Panel()->btnHint.get());
    EXPECT_TRUE(Panel()->objHint->activeSelf());
    EXPECT_TRUE(Panel()->imgHint->gameObject()->activeSelf());
    EXPECT_GT(Panel()->imgHint->childCount(), 0);
    // The free hint is spent by this stored flag, which outlives the scene, so the next visit
    // starts with the video badge. No reward request may be counted for it.
    EXPECT_EQ(engine::Prefs::GetInt("FreeConnectDot", 0), 1);
    EXPECT_EQ(RewardRequests("video_hint_connect"), 0);
    Tap(Panel()->btnCloseHint.get());
    EXPECT_FALSE(Panel()->objHint->activeSelf());
    EXPECT_FALSE(Panel()->imgHint->gameObject()->activeSelf());
    GoHome();

    // The next visit: the video badge, and the hint only once a video has paid.
    PlayNormal();
    // Waits up to 600 frames for a rewarded video to load. It is fatal because a tap without a
    // loaded video would fail the later checks for the wrong reason.
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [] {
            auto* mediation = AdManager::Instance().Mediation();
            return mediation && mediation->IsLoadRewardedAd();
        },
        600));
    EXPECT_TRUE(Panel()->objVideo->activeSelf());
    EXPECT_FALSE(Panel()->objFree->activeSelf());
    Tap(Panel()->btnHint.get());
    // A request is counted when the button is tapped, whether or not the reward follows: the video
    // closed early makes it 1 and the one watched to the end makes it 2.
    EXPECT_EQ(RewardRequests("video_hint_connect"), 1);
    WatchVideo(false);
    EXPECT_FALSE(Panel()->objHint->activeSelf()) << "a video closed early shows nothing";
    // The first video has been shown, so another must be loaded before the second tap.
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [] {
            auto* mediation = AdManager::Instance().Mediation();
            return mediation && mediation->IsLoadRewardedAd();
        },
        600));
    Tap(Panel()->btnHint.get());
    WatchVideo(true);
    EXPECT_TRUE(Panel()->objHint->activeSelf());
    EXPECT_FALSE(Panel()->objVideo->activeSelf());
    EXPECT_EQ(RewardRequests("video_hint_connect"), 2);
    Tap(Panel()->btnCloseHint.get());
    // Closing and tapping again must open the hint directly, with the request count staying at 2.
    Tap(Panel()->btnHint.get());
    EXPECT_TRUE(Panel()->objHint->activeSelf()) << "a watched video frees the rest of the visit";
    EXPECT_EQ(RewardRequests("video_hint_connect"), 2);
}

TEST_F(LinkDotTest, RetryReloadsBehindTheForcedInterstitialInNormalOnly) {
    LaunchMaster();
    PlayNormal();
    ASSERT_TRUE(Panel()->btnRetry->gameObject()->activeSelf());
    Tap(Panel()->btnRetry.get());
    EXPECT_EQ(AdCalls("ShowInterstitial", "inter_reset_connect,force"), 1);
    // Retry reloads the scene, so the test waits for the load to settle and then looks the
    // controller up afresh through Ctl().
    ASSERT_TRUE(Settle());
    Frames(2);
    ASSERT_NE(Ctl(), nullptr);
    GoHome();
    PlayChallenge();
    EXPECT_FALSE(Panel()->btnRetry->gameObject()->activeSelf());
    EXPECT_TRUE(Ctl()->missionTime->gameObject()->activeSelf()) << "the countdown alone, no target";
}

TEST_F(LinkDotTest, TheCountdownLosesOnceHalfASecondLaterAndALaterWinIsIgnored) {
    LaunchMaster();
    PlayChallenge();
    // Dropped after entering, so that the events counted below come from the countdown and what
    // follows it.
    back.analytics->records.clear();
    const float limit = Ctl()->missionTime->numTime;
    // The wait allows one second more than the countdown's own length. The result becomes 0 if the
    // game ended in that time and -1 if it did not.
    const int toEnd =
        engine::Runtime::StepUntil([] { return Ctl()->isDoneGame; }, FramesOf(limit + 1)) ? 0 : -1;
    ASSERT_EQ(toEnd, 0);
    EXPECT_FALSE(Ctl()->uIGameLose->IsShown());
    // Brackets the half-second delay between the end of the countdown and the lose window: closed
    // after 0.45 seconds, open after 0.55.
    Seconds(0.45);
    EXPECT_FALSE(Ctl()->uIGameLose->IsShown());
    Seconds(0.1);
    EXPECT_TRUE(Ctl()->uIGameLose->IsShown());
    // The countdown's own opening a second after the end opens nothing more.
    Seconds(1);
    EXPECT_EQ(Events("level_lose").size(), 1u);
    // A win after the loss is ignored.
    Ctl()->uIGameLose->Show(false);
    Ctl()->WinGame();
    // Longer than the delay of a real win window, so a win that had been accepted would show by
    // now.
    Seconds(2);
    EXPECT_FALSE(Ctl()->uIGameWin->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt("LvlConnect", 0), 0);
}

TEST_F(LinkDotTest, AChallengeWinStopsTheCountdownSoItNeverLoses) {
    LaunchMaster();
    PlayChallenge();
    DrawSolution(Authored().levels[0], &LinkDotTest::Drag);
    Seconds(1.6);
    EXPECT_TRUE(Ctl()->uIGameWin->IsShow());
    // Called directly after the win, then followed by the countdown's full length and two seconds
    // more. Neither the call nor a countdown left running may open the lose window.
    Ctl()->LoseGame();
    Seconds(Ctl()->missionTime->numTime + 2);
    EXPECT_FALSE(Ctl()->uIGameLose->IsShown());
    EXPECT_EQ(Events("level_lose").size(), 0u);
}

TEST_F(LinkDotTest, ALevelWithoutDotsIsNeverWon) {
    // The template's root carries the level controller and no dots, so the counter is zero from
    // the start, the same value a solved level ends with. The state must still stay at playing.
    engine::Templates::Register(
        "LinkDotTest/Empty", [](engine::GameObject& root) { root.AddComponent<LevelLinkDotController>(); });
    RunAlone(0);
    // The list of level templates is replaced by this single name, which makes index 0 the empty
    // level.
    Ctl()->levelNew = {"LinkDotTest/Empty"};
    Ctl()->LoadLevel(0);
    Frames(3);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->_numDot, 0);
    Seconds(2);
    EXPECT_EQ(Ctl()->GamePlayState(), GAMEPLAYSTATE::PLAYING);
}

TEST_F(LinkDotTest, LeavingGivesBackTheFrameRateTheMatrixAndTheHandsListener) {
    LaunchMaster();
    const int spent = minigame::LayerNumber(minigame::PhysicsLayer::SPENT_DRAWING);
    const int obstacle = minigame::LayerNumber(minigame::PhysicsLayer::OBSTACLE);
    // The scene turns this pair's collisions on, so the test starts from the opposite value.
    // Otherwise a scene that forgot to restore the matrix would look the same as one that did.
    engine::Physics2D::IgnoreLayerCollision(spent, obstacle, true);  // as some other scene may keep them
    const int rate = engine::Time::targetFrameRate;
    const size_t listeners = Ornithal::ORN_DrawingManager::A_DoneDot.listenerCount();
    PlayNormal();
    EXPECT_EQ(engine::Time::targetFrameRate, 300);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(spent, obstacle));
    EXPECT_EQ(engine::Physics2D::LayerToName(minigame::LayerNumber(minigame::PhysicsLayer::CURRENT_DRAWING)),
              "CurrentDrawing");
    ASSERT_TRUE(Ctl()->objTut->activeSelf());
    EXPECT_EQ(Ornithal::ORN_DrawingManager::A_DoneDot.listenerCount(), listeners + 1);
    // Leaving with the pair unjoined matters: a win hides the hand, and here the listener has to
    // go with the scene itself.
    GoHome();  // the hand still shows
    EXPECT_EQ(engine::Time::targetFrameRate, rate);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(spent, obstacle));
    EXPECT_EQ(Ornithal::ORN_DrawingManager::A_DoneDot.listenerCount(), listeners);
    // The next visit's first pair calls no hand of the last one.
    PlayNormal();
    DrawSolution(Authored().levels[0], &LinkDotTest::Drag);
    EXPECT_EQ(Level()->_numDot, 0);
}
