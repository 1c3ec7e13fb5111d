// Test tube catch under the master scene: the target of the first game and after a win, the first press
// anywhere starting the drops, the hand's clamp, tubes caught only in the moment after an open or a
// close, a caught tube held where it was caught, and the whole game won and lost in both modes with
// the right screens and events.
#include "TestTubeFixture.h"

// The tests open the level through the fixture, tap to move the controller from LOBBY to IN_GAME,
// step frames and read the controller's fields, screens and logged events. A tube leaves listTubes
// when it drops and is kept in droppedTubes, and the game ends once the hanging list is empty. The
// stored win under kWinKey decides the target, so tests that need a target of exactly three rely
// on it being 0. Some tests take over a part of the game, holding back the drop timer or calling
// OnCollect directly, to check one rule without the others. Manager() is read again after every
// load, since each visit builds a new game.
TEST_F(TestTubeTest, TheFirstGameAsksForThreeAndAfterAWinThreeToSix) {
    LaunchMaster();
    struct Case {
        int won;
        int lowest, highest;
    };
    for (const Case c : {Case{0, 3, 3}, Case{1, 3, 6}}) {
        SCOPED_TRACE(c.won);
        engine::Prefs::SetInt(kWinKey, c.won);
        std::vector<int> seen;
        for (int visit = 0; visit < 16; ++visit) {
            PlayNormal();
            EXPECT_EQ(Manager()->numberCollect, 0);
            EXPECT_EQ(Manager()->textTarget->text,
                      "<color=#FFC000>0</color>/" + std::to_string(Manager()->numberTarget));
            seen.push_back(Manager()->numberTarget);
            GoHome();
        }
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.lowest);
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.highest);
    }
}

TEST_F(TestTubeTest, TheFirstPressAnywhereStartsAndTubesDropAfterThreeSecondsThenEveryOneToTwo) {
    LaunchMaster();
    PlayNormal();
    Controller* game = Manager();
    EXPECT_EQ(game->gameState, GameState::LOBBY);
    // Longer than the 3 s before a first drop, so a timer already running in the lobby would have
    // let a tube go.
    Seconds(5);
    EXPECT_EQ(game->listTubes.size(), 8u) << "nothing drops before the first press";
    // The first press may be over the HUD: it only wakes the game.
    engine::Button* heart = Ui()->UIInGameNormal->btnHeart.get();
    ASSERT_TRUE(heart && heart->gameObject()->activeInHierarchy());
    Press(engine::ui::GetRectTransform(heart->gameObject())->ScreenCenter());
    EXPECT_EQ(game->gameState, GameState::IN_GAME);
    EXPECT_TRUE(game->hand->objHandOpen->activeSelf());
    Release();
    // Cleared after the press and release, so the sound and the pulse counted below can only come
    // from the drop.
    engine::Audio::ClearRecorded();
    platform::Device::Vibration().ClearCalls();
    // Press and Release took a frame each, so this reaches frame 176 after the press, short of the
    // 180 that make 3 s. The next 0.2 s goes to frame 188 and past it.
    Seconds(2.9);
    EXPECT_EQ(game->listTubes.size(), 8u);
    Seconds(0.2);
    ASSERT_EQ(game->listTubes.size(), 7u) << "the first tube drops 3 s after the first press";
    EXPECT_EQ(Started("sfx_test_tube_drop"), 1);
    EXPECT_EQ(Pulses(), std::vector<int>{Controller::kDropPulseMs});
    std::vector<int> frames;
    int last = 0, frame = 0;
    // The cap of 1800 frames only guards against a hang: seven gaps of at most 122 frames need
    // 854.
    while (!game->listTubes.empty() && frame < 60 * 30) {
        const size_t before = game->listTubes.size();
        Frames(1);
        ++frame;
        if (game->listTubes.size() < before) {
            frames.push_back(frame - last);
            last = frame;
        }
    }
    // Eight tubes hang at the start and one has already dropped, which leaves seven gaps.
    ASSERT_EQ(frames.size(), 7u);
    for (int gap : frames) {
        // 60 frames are 1 s and 120 are 2 s; the upper limit allows two more frames for rounding
        // to whole frames.
        EXPECT_GE(gap, 60);
        EXPECT_LE(gap, 122);
    }
    // No frame is stepped after the list runs empty, so the state must change in the same frame as
    // the last drop.
    EXPECT_EQ(game->gameState, GameState::END_GAME);
    EXPECT_EQ(game->droppedTubes.size(), 8u) << "every tube dropped once";
}

TEST_F(TestTubeTest, TheHandFollowsTheFingerWithinItsClamp) {
    LaunchMaster();
    PlayNormal();
    StartGame();
    struct Case {
        float screenY;  // pointer pixels from the bottom
        // Equal limits mark the clamped cases. Otherwise the hand stands about 2 units above the
        // finger: at half height the finger is at y 0 and the hand near 2, at a quarter height the
        // finger is at -9.2 and the hand near -7.2.
        float lowest, highest;
    };
    // The visible world is 36.8 high: the top of the screen is y 18.4, the bottom -18.4.
    for (const Case c : {Case{0, -10, -10}, Case{kScreenHeight - 1.f, 4.5f, 4.5f},
                         Case{kScreenHeight * 0.5f, 1.8f, 2.2f}, Case{kScreenHeight * 0.25f, -7.4f, -7}}) {
        SCOPED_TRACE(c.screenY);
        Press({kScreenWidth * 0.3f, c.screenY});
        // One pixel is about 0.04 world units (36.8 / 960), so the move keeps the finger in place
        // for the limits while giving the hand a held frame to follow.
        MoveTo({kScreenWidth * 0.3f, c.screenY + 1});
        EXPECT_GE(HandAt().y, c.lowest - 0.05f);
        EXPECT_LE(HandAt().y, c.highest + 0.05f);
        EXPECT_LT(HandAt().x, 0) << "x follows the finger";
        Release();
        EXPECT_TRUE(HandOf()->objHandClose->activeSelf()) << "a release closes the hand";
    }
    // The hand stays where it was left while no finger is down.
    const Vector2 left = HandAt();
    // With no finger down nothing may move the hand, so the position is compared exactly.
    Seconds(1);
    EXPECT_EQ(HandAt().x, left.x);
    EXPECT_EQ(HandAt().y, left.y);
}

TEST_F(TestTubeTest, OnlyAnOpenOrCloseAsTheTubePassesCatchesIt) {
    LaunchMaster();
    struct Case {
        const char* name;
        bool closeAsItPasses;
        bool caught;
    };
    for (const Case c : {Case{"idle hand", false, false}, Case{"closed as it passes", true, true}}) {
        SCOPED_TRACE(c.name);
        PlayNormal();
        StartGame();
        Controller* game = Manager();
        // Puts the timer so far back that no other tube can fall during the few seconds of a case.
        game->time = -100;  // the test drops the tubes itself
        // Taken before DropNow removes the entry from the hanging list; the tube itself lives on
        // in droppedTubes.
        TestTube::Tube* tube = game->listTubes[2].get();
        const float x = tube->transform()->position().x;
        Press(FingerFor({x, 1}));
        MoveTo(FingerFor({x, 1}));
        EXPECT_NEAR(HandAt().x, x, 0.05f) << "the finger is clear of the HUD and the banner";
        // The press opened the hand and with it a catching window. It has to run out first, or the
        // idle hand could catch the tube as well.
        Seconds(1);
        EXPECT_FALSE(HandOf()->IsCatching()) << "the press's window has passed";
        DropNow(2);
        bool released = false;
        float caughtY = 0;
        // At most 3 s of falling. The idle case uses all of it, because its tube is never caught.
        for (int frame = 0; frame < 180 && !tube->isCaught; ++frame) {
            // The release comes while the tube is still up to 5 units above the hand, so the
            // window is open when the tube arrives.
            if (c.closeAsItPasses && !released && tube->transform()->position().y < HandAt().y + 5) {
                Release();
                released = true;
                // Release already stepped a frame, so stepping another would let the tube fall two
                // frames in one pass.
                continue;
            }
            Frames(1);
        }
        EXPECT_EQ(tube->isCaught, c.caught) << "hand " << HandAt().x << "," << HandAt().y << " tube " << x << ","
                                            << tube->transform()->position().y << " released " << released;
        EXPECT_EQ(game->numberCollect, c.caught ? 1 : 0);
        if (c.caught) {
            caughtY = tube->transform()->position().y;
            EXPECT_NEAR(caughtY, HandAt().y, 3.5f);
            // A kinematic body is no longer pulled by gravity, which is what keeps the tube at the
            // caught height below.
            EXPECT_TRUE(tube->rigi->isKinematic());
            EXPECT_FALSE(tube->box->enabled()) << "caught once";
            // The target is 3 because no win has been stored in this test.
            EXPECT_EQ(game->textTarget->text, "<color=#FFC000>1</color>/3");
            EXPECT_EQ(Started("sfx_test_tube_catch"), 1);
            Seconds(1);
            EXPECT_NEAR(tube->transform()->position().y, caughtY, 1e-3f) << "it stays in the hand";
            // Another open over it catches nothing more.
            Tap(FingerFor({x, HandAt().y}));
            Seconds(0.6);
            EXPECT_EQ(game->numberCollect, 1);
        } else {
            Seconds(1);
            EXPECT_LT(tube->transform()->position().y, HandAt().y - 5) << "it fell through";
        }
        GoHome();
    }
}

TEST_F(TestTubeTest, AllTubesDroppedWinsOnTheTargetOrLosesInBothModes) {
    LaunchMaster();
    struct Case {
        bool challenge;
        int catches;
    };
    // Catches beyond the target still count, and the game waits for the last tube.
    for (const Case c : {Case{false, 4}, Case{true, 3}, Case{false, 2}, Case{true, 0}}) {
        SCOPED_TRACE(std::string(c.challenge ? "challenge " : "normal ") + std::to_string(c.catches));
        // A winning case stores 1, and the next game could then ask for up to six. Resetting it
        // keeps the target at three, so the same catches always give the same result.
        engine::Prefs::SetInt(kWinKey, 0);
        back.analytics->records.clear();
        Play(c.challenge);
        Controller* game = Manager();
        EXPECT_EQ(game->isChallenge, c.challenge);
        EXPECT_EQ(Own(Events("level_start")).size(), c.challenge ? 0u : 1u);
        StartGame();
        // Counts catches directly, before any tube has dropped, so the result does not depend on
        // the hand.
        for (int i = 0; i < c.catches; ++i) game->OnCollect();
        // The drops need at most about 3 + 7 * 2 = 17 s, well within the 30 s allowed.
        ASSERT_TRUE(engine::Runtime::StepUntil([&] { return game->gameState == GameState::END_GAME; }, 60 * 30));
        EXPECT_EQ(game->numberCollect, c.catches);
        // Brackets the pause before the result: nothing at 1.9 s after the end, the result at 2.1
        // s.
        Seconds(1.9);
        EXPECT_FALSE(game->uiWin->IsShow());
        EXPECT_FALSE(game->uiLoseNormal->IsShown());
        EXPECT_FALSE(game->uiLose->IsShown());
        const bool win = c.catches >= 3;
        Seconds(0.2);
        if (win) {
            EXPECT_FALSE(game->objMission->activeSelf());
            EXPECT_FALSE(Ui()->UIInGameNormal->IsShow());
            EXPECT_FALSE(Ui()->UIInGameChallenge->IsShow());
            // On a win the HUD goes first. The screen is still closed at 3.4 s after the end and
            // open at 3.6 s, and the win is stored only together with it.
            Seconds(1.3);
            EXPECT_FALSE(game->uiWin->IsShow());
            EXPECT_EQ(engine::Prefs::GetInt(kWinKey, 0), 0);
            Seconds(0.2);
            EXPECT_TRUE(game->uiWin->IsShow());
            EXPECT_EQ(engine::Prefs::GetInt(kWinKey, 0), 1);
            EXPECT_EQ(Own(Events("level_win")).size(), c.challenge ? 0u : 1u);
        } else {
            // Each mode has its own lose screen, and exactly one of the two may open.
            EXPECT_EQ(game->uiLose->IsShown(), c.challenge);
            EXPECT_EQ(game->uiLoseNormal->IsShown(), !c.challenge);
            EXPECT_EQ(engine::Prefs::GetInt(kWinKey, 0), 0);
            EXPECT_TRUE(Own(Events("level_win")).empty());
        }
        const auto loses = Own(Events("level_lose"));
        // Own keeps only events with this level's mode_play, and a challenge logs none under that
        // name, neither wins nor losses.
        EXPECT_EQ(loses.size(), !win && !c.challenge ? 1u : 0u);
        for (const auto& r : Own(Events("level_win"))) EXPECT_EQ(IntParameter(r, "level"), 0);
        for (const auto& r : loses) EXPECT_EQ(IntParameter(r, "level"), 0);
        // Taken before leaving, so the comparison after GoHome would reveal a result logged a
        // second time.
        const size_t logged = Own(Events("level_win")).size() + loses.size();
        GoHome();
        EXPECT_EQ(Own(Events("level_win")).size() + Own(Events("level_lose")).size(), logged)
            << "leaving logs nothing";
    }
}
