// Toilet picking's round in the shipped scene under the master scene: the level clock, the start panel
// and the replay, the level reached, the boosters, the revive offer and its countdown, and the ends that
// must not cross (a jump landing under the offer, a guest taken out in the air).
#include <algorithm>

#include "ToiletRoundFixture.h"

namespace {

// ---------------- the level clock ----------------

TEST_F(ToiletRoundTest, TheLevelClockCountsPausesTopsUpAndRunsOutOnceAtZero) {
    // No frame is stepped anywhere in this test, so the clock moves only by the UpdateTimer calls
    // below and the values stay exact.
    engine::GameObject* object = engine::GameObject::Create("Clock");
    auto* timer = object->AddComponent<LevelTimer>();
    int timesUp = 0;
    // The count adds up over the whole table and is not reset between runs, so the second run-out
    // is expected as 2, not 1.
    timer->OnTimesUp.AddListener([&timesUp] { ++timesUp; });
    enum class Op { START, TICK, PAUSE, RESUME, ADD, STOP };
    struct Step {
        Op op;
        float value;
        float left, elapsed;
        bool counting;
        int timesUp;
    };
    // Every row acts on the same timer, so the order matters: a row gives an operation, its value
    // and the state expected right after it. From 3 s, a tick of 1 leaves 2, the top-up of 1.5
    // makes 3.5, and a tick of 3 leaves 0.5. The next tick of 2 clamps the time left to 0, yet
    // elapsed takes the full 2 and goes from 4 to 6. Topping up and resuming keep elapsed, while
    // START sets it back to 0.
    const Step steps[] = {
        {Op::TICK, 1, 0, 0, false, 0},  // not started: nothing moves
        {Op::START, 3, 3, 0, true, 0},
        {Op::TICK, 1, 2, 1, true, 0},
        {Op::PAUSE, 0, 2, 1, false, 0},
        {Op::TICK, 5, 2, 1, false, 0},  // paused: the time stands
        {Op::RESUME, 0, 2, 1, true, 0},
        {Op::ADD, 1.5f, 3.5f, 1, true, 0},
        {Op::TICK, 3, 0.5f, 4, true, 0},
        {Op::TICK, 2, 0, 6, false, 1},  // past 0: stopped at 0, once
        {Op::TICK, 2, 0, 6, false, 1},
        {Op::ADD, 60, 60, 6, false, 1},  // a revive's top-up stands until
                                         // counting resumes
        {Op::RESUME, 0, 60, 6, true, 1},
        {Op::TICK, 60, 0, 66, false, 2},  // exactly 0 runs out too
        {Op::START, 10, 10, 0, true, 2},
        {Op::STOP, 0, 0, 0, false, 2},  // stopped by hand: no time-up
        {Op::TICK, 1, 0, 0, false, 2},
    };
    // The table index of the row being run, so that a failure names its row.
    int line = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(line++);
        switch (step.op) {
            case Op::START:
                timer->StartCounting(step.value);
                break;
            case Op::TICK:
                timer->UpdateTimer(step.value);
                break;
            case Op::PAUSE:
                timer->PauseCounting();
                break;
            case Op::RESUME:
                timer->ResumeCounting();
                break;
            case Op::ADD:
                timer->AddTime(step.value);
                break;
            case Op::STOP:
                timer->StopCounting();
                break;
        }
        // Checked after every row, even where nothing should change: a tick after zero is what
        // would show a second time-up.
        EXPECT_FLOAT_EQ(timer->CountTime(), step.left);
        EXPECT_FLOAT_EQ(timer->ElapsedTime(), step.elapsed);
        EXPECT_EQ(timer->IsCounting(), step.counting);
        EXPECT_EQ(timesUp, step.timesUp);
    }
}

// ---------------- start panel, level, replay, home ----------------

TEST_F(ToiletRoundTest, FromTheListTheStartPanelWaitsAndPlayStartsTheFirstLevelWithItsHint) {
    // The mode is NONE on this way in, which is what makes the scene stop at its start panel.
    EnterFromList();
    EXPECT_TRUE(Shown(Manager()->uiLobby.get()));
    EXPECT_EQ(State(), "lobby");
    EXPECT_FALSE(Timer()->IsCounting());
    EXPECT_FALSE(Shown(Hud()));
    EXPECT_TRUE(Manager()->listGuestPlayer.empty()) << "no level before Play";
    EXPECT_TRUE(Events("level_start").empty());
    EXPECT_FALSE(Game()->mainCamera->gameObject()->activeSelf()) << "the scene looks through its own camera";

    // The tap takes two frames, about 0.03 s, which is why the clock is compared with 120 within
    // 0.1 and not exactly.
    PressPlay();
    EXPECT_FALSE(Shown(Manager()->uiLobby.get()));
    EXPECT_EQ(State(), "playing");
    EXPECT_EQ(Game()->MINIGAME_CURRENT_MODE, MINIGAME_CURRENT_MODE::TAP);
    EXPECT_TRUE(Shown(Hud()));
    EXPECT_EQ(Hud()->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(Manager()->listGuestPlayer.size(), 2u);
    EXPECT_TRUE(Shown(Manager()->firstTutorial.get()));
    EXPECT_FALSE(Shown(Manager()->secondTutorial.get()));
    EXPECT_TRUE(Timer()->IsCounting());
    EXPECT_NEAR(Timer()->CountTime(), 120, 0.1);
    // About 118.5 s are left after this, so the text drops the fraction: a display that rounded up
    // would read 01:59.
    Seconds(1.5);
    EXPECT_EQ(Hud()->txtTimer->text, "01:58");
    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(IntParameter(starts[0], "level"), 1);
    EXPECT_EQ(TextParameter(starts[0], "mode_play"), "LVL_TOILET_PICKING");

    // A replay starts at once: the mode stays the tap mode.
    Replay();
    EXPECT_FALSE(Shown(Manager()->uiLobby.get()));
    EXPECT_EQ(State(), "playing");
    EXPECT_TRUE(Timer()->IsCounting());
    // Analytics records outlive the scene reload, so this is the total of the first start and the
    // replay.
    EXPECT_EQ(Events("level_start").size(), 2u);

    // The back button: home, behind the forced interstitial.
    Tap(Hud()->btnBack.get());
    if (engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 60))
        platform::MediationSdk::CloseShowingAd();  // the interstitial, if one was ready
    // The manager's Instance turns null once the scene is left, so that is the sign of being home;
    // the wait is limited to 600 frames, 10 s.
    EXPECT_TRUE(engine::Runtime::StepUntil([] { return Manager() == nullptr; }, 600)) << "home";
    // Both the operation and its argument have to match, so a second forced request on the way
    // home would fail here.
    EXPECT_EQ(std::count(TalmorAdManager::recordedCalls.begin(), TalmorAdManager::recordedCalls.end(),
                         TalmorAdManager::RecordedCall{"ShowInterstitial", "inter_choose_home,force"}),
              1);
}

TEST_F(ToiletRoundTest, AWinGlidesTheCameraOpensTheWinScreenAfterTwoSecondsAndStoresTheNextLevel) {
    EnterFromList();
    PressPlay();
    // One guest is still waiting after this drop, so nothing is decided. The second goes to column
    // 2, leaving column 1 empty between them; with nobody side by side the board is won.
    Drop(Player(0), At(0));
    EXPECT_EQ(State(), "playing");
    Drop(Player(1), At(2));
    EXPECT_EQ(State(), "won");
    EXPECT_FALSE(Timer()->IsCounting());
    EXPECT_FALSE(Shown(Manager()->InteractManager()->inputHandler.get()));
    EXPECT_FALSE(Shown(Manager()->firstTutorial.get()));
    // Long enough for the camera to have reached its end position. The waits add up from the win:
    // 0.55 + 1.3 = 1.85 s is still short of the 2 s delay, and the last 0.2 s brings it to 2.05 s.
    Seconds(0.55);
    const engine::Vector3 cam = minigame::MainCamera()->transform()->position();
    EXPECT_NEAR(cam.y, Manager()->endgameCamPos.y, 1e-3);
    EXPECT_TRUE(Game()->uiController->UIEmoji->gameObject()->activeInHierarchy());
    Seconds(1.3);
    EXPECT_FALSE(Shown(Manager()->uiGameWin.get())) << "the win screen waits 2 s";
    // The stored index counts from 0, so 0 is "LEVEL 1". It moves on together with the win screen,
    // not at the winning drop.
    EXPECT_EQ(engine::Prefs::GetInt(kLevelKey, 0), 0);
    Seconds(0.2);
    EXPECT_TRUE(Shown(Manager()->uiGameWin.get()));
    EXPECT_EQ(engine::Prefs::GetInt(kLevelKey, 0), 1);
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 1);
    EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_TOILET_PICKING");
    EXPECT_GT(DoubleParameter(wins[0], "time"), 0.3);

    // The index is now 1, so a replay after a win opens the next level, with the second hint in
    // place of the first.
    Replay();
    EXPECT_EQ(State(), "playing");
    EXPECT_EQ(Hud()->txtLevel->text, "LEVEL 2");
    EXPECT_EQ(Manager()->listGuestPlayer.size(), 3u);
    EXPECT_FALSE(Shown(Manager()->firstTutorial.get()));
    EXPECT_TRUE(Shown(Manager()->secondTutorial.get()));
    EXPECT_EQ(IntParameter(Events("level_start").back(), "level"), 2);
}

TEST_F(ToiletRoundTest, ADamagedStoredLevelBelowZeroPlaysTheFirstLevel) {
    // Written before the scene is loaded, so that loading and Play both meet the bad value. An
    // index of -4 lies before the start of the level list and has to give the same level as index
    // 0.
    engine::Prefs::SetInt(kLevelKey, -4);
    EnterFromList();
    PressPlay();
    EXPECT_EQ(Hud()->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(Manager()->MatrixToilet().size(), 3u) << "the first level's three toilets";
    EXPECT_EQ(Manager()->listGuestPlayer.size(), 2u);
    EXPECT_TRUE(Shown(Manager()->firstTutorial.get()));
}

// ---------------- the revive offer ----------------

TEST_F(ToiletRoundTest, TheOfferCountsDownFromFiveAndEndsInTheLoseScreenAfterSixAndAHalfSeconds) {
    EnterFromList();
    PressPlay();
    // Restarts the running clock with half a second instead of waiting out the level's 120 s.
    Timer()->StartCounting(0.5f);
    Seconds(0.55);
    ASSERT_EQ(State(), "revive");
    EXPECT_TRUE(Shown(Revive()));
    // Passes in two cases: the timer text is hidden, or it is shown and reads exactly 00:00.
    EXPECT_FALSE(Shown(Hud()->txtTimer.get()) && Hud()->txtTimer->text != "00:00");
    EXPECT_FALSE(Shown(Revive()->imgVideo.get())) << "the first revive is free";
    EXPECT_FALSE(Shown(Manager()->InteractManager()->inputHandler.get()));
    // Apart from the first and last, the marks sit just after a change of digit, at 1.25, 2.5,
    // 3.5, 4.75 and 6 s. The first checks the ring midway: 0.6 s into a 1.25 s step that takes off
    // 0.2 gives 1 - 0.2 * 0.6 / 1.25 = 0.904.
    struct Mark {
        double at;  // seconds since the offer opened
        const char* text;
        float fill;
    };
    // The ring empties by a fifth over each 1.25 s step; "3" stands only 1 s.
    const Mark marks[] = {{0.6, "5", 0.904f}, {1.3, "4", 0.8f}, {2.55, "3", 0.6f}, {3.55, "2", 0.44f},
                          {4.8, "1", 0.2f},   {6.05, "0", 0.f}, {6.45, "0", 0.f}};
    // Half a second is 30 frames and 33 were stepped, so the offer has already been open for 3
    // frames, 0.05 s.
    double now = 0.05;  // the offer opened in the frame the clock ran out
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.at);
        // Steps only the gap since the previous mark, so the marks must be listed in rising order.
        // The first step is 0.6 - 0.05 = 0.55 s, 33 frames.
        Seconds(mark.at - now);
        now = mark.at;
        EXPECT_EQ(Revive()->txtCountdownTime->text, mark.text);
        EXPECT_NEAR(Revive()->imgCountdownFill->fillAmount, mark.fill, 0.03f);
        EXPECT_TRUE(Shown(Revive()));
        EXPECT_FALSE(Manager()->uiLoseNormal->IsShown());
    }
    // Goes from 6.45 to 6.55 s, across the 6.5 s at which the offer gives up.
    Seconds(0.1);
    EXPECT_FALSE(Shown(Revive()));
    EXPECT_TRUE(Manager()->uiLoseNormal->IsShown());
    EXPECT_EQ(State(), "lost");
    const auto loses = Events("level_lose");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(IntParameter(loses[0], "level"), 1);
    EXPECT_EQ(TextParameter(loses[0], "mode_play"), "LVL_TOILET_PICKING");
    EXPECT_EQ(engine::Prefs::GetInt(kLevelKey, 0), 0) << "a loss keeps the level";
    EXPECT_TRUE(Events("level_win").empty());

    Replay();
    EXPECT_EQ(Hud()->txtLevel->text, "LEVEL 1");
}

TEST_F(ToiletRoundTest, TheFirstReviveIsFreeTheNextNeedsAVideoAndNoThanksLoses) {
    EnterFromList();
    PressPlay();
    // One guest is seated before time runs out, so that the revive can be shown to keep the board
    // instead of rebuilding it.
    Drop(Player(0), At(0));
    Timer()->StartCounting(0.2f);
    Seconds(0.25);
    ASSERT_EQ(State(), "revive");
    Tap(Revive()->btnRevive.get());
    EXPECT_EQ(RewardRequests("_video_revive_toilet_picking"), 0);
    // This stored flag marks the free revive as spent; with it set, the offer shows its video icon
    // and asks for an ad.
    EXPECT_EQ(engine::Prefs::GetInt("toilet_picking_first_time_free", 0), 1);
    EXPECT_FALSE(Shown(Revive()));
    EXPECT_EQ(State(), "playing");
    EXPECT_NEAR(Timer()->CountTime(), 60, 0.05);
    EXPECT_TRUE(Timer()->IsCounting());
    EXPECT_TRUE(Shown(Manager()->InteractManager()->inputHandler.get()));
    EXPECT_TRUE(Game()->uiController->UIInGameNormal->IsShow());
    EXPECT_EQ(Player(0)->SeatToilet(), At(0)) << "the board goes on as it was";

    // Out again: the revive behind a video, with 60 s more.
    Timer()->AddTime(-59.8f);
    // The negative top-up cut the 60 s to under 0.2 s, so 0.25 s is enough to bring the offer
    // back.
    Seconds(0.25);
    ASSERT_EQ(State(), "revive");
    EXPECT_TRUE(Shown(Revive()->imgVideo.get()));
    // The video has to be loaded before the tap, because a paid revive tapped without one leaves
    // the offer standing.
    VideoReady();
    Tap(Revive()->btnRevive.get());
    EXPECT_EQ(RewardRequests("_video_revive_toilet_picking"), 1);
    WatchVideo();
    EXPECT_EQ(State(), "playing");
    EXPECT_NEAR(Timer()->CountTime(), 60, 0.2);

    // A third time, no thanks: the lose screen at once.
    Timer()->AddTime(-59.9f);
    Seconds(0.2);
    ASSERT_EQ(State(), "revive");
    Tap(Revive()->btnNoThanks.get());
    EXPECT_FALSE(Shown(Revive()));
    EXPECT_TRUE(Manager()->uiLoseNormal->IsShown());
    ASSERT_EQ(Events("level_lose").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_lose")[0], "level"), 1);
    // Still the single request of the second revive: neither the free revive nor declining asks
    // for a video.
    EXPECT_EQ(RewardRequests("_video_revive_toilet_picking"), 1);
}

// ---------------- boosters ----------------

TEST_F(ToiletRoundTest, TheRepairBoosterStopsTheClockUntilABrokenToiletIsTappedAndFreesItASecondLater) {
    EnterFromList();
    // Each 2 is a broken toilet, here at columns 1 and 3, and the last argument is the number of
    // waiting guests. Two broken toilets let the test see the button stay after one repair and go
    // after the other.
    StartWith(MakeLevel({"0 2 0 2 0"}, 3));
    EXPECT_TRUE(Shown(BoosterButton(TypeToiletBooster::PLUNG)));
    EXPECT_FALSE(Shown(BoosterButton(TypeToiletBooster::REMOVE))) << "no seated guest to take out";
    VideoReady();
    Tap(BoosterButton(TypeToiletBooster::PLUNG));
    EXPECT_EQ(RewardRequests("video_reward_PLUNG"), 1);
    EXPECT_EQ(State(), "playing") << "nothing before the video pays";
    WatchVideo();
    ASSERT_EQ(State(), "booster");
    // The cast is unchecked and relies on the order of the array: the repair booster is at 0 and
    // the remove booster at 1, the same indices that OnVideoReward takes.
    auto* plung = static_cast<PlungBooster*>(Boosters()->arrBoosters[0].get());
    ASSERT_EQ(plung->Arrows().size(), 2u);
    for (const auto& arrow : plung->Arrows()) {
        EXPECT_TRUE(arrow->activeInHierarchy());
        // Both arrows can be compared with column 1's height because the two broken toilets stand
        // in the same row.
        EXPECT_NEAR(arrow->transform()->position().y, At(1)->transform()->position().y + 1.5f, 1e-3);
    }
    EXPECT_FALSE(Shown(Hud()->boosterHolder.get()));
    EXPECT_FALSE(Shown(Manager()->InteractManager()->inputHandler.get()));
    const float standing = Timer()->CountTime();
    Seconds(2);
    EXPECT_FLOAT_EQ(Timer()->CountTime(), standing) << "the clock stands while the booster waits";
    // A sound toilet is no target: still waiting.
    TapWorld(WorldXY(At(2)->transform()));
    EXPECT_EQ(State(), "booster");
    TapWorld(WorldXY(At(1)->transform()));
    EXPECT_EQ(State(), "playing");
    EXPECT_TRUE(Timer()->IsCounting());
    EXPECT_TRUE(Shown(Hud()->boosterHolder.get()));
    EXPECT_FALSE(plung->Arrows()[0]->activeInHierarchy());
    EXPECT_EQ(At(1)->toiletStatus, ToiletStatus::BROKEN) << "a second to repair";
    // Dropped on it during the repair, the guest goes back.
    Drop(Player(0), At(1));
    EXPECT_EQ(Player(0)->SeatToilet(), nullptr);
    // The tap and the drag above have already used part of the repair's second, so 0.85 s more
    // completes it.
    Seconds(0.85);
    EXPECT_EQ(At(1)->toiletStatus, ToiletStatus::READY_TO_USE);
    Drop(Player(0), At(1));
    EXPECT_EQ(Player(0)->SeatToilet(), At(1));
    EXPECT_TRUE(Shown(BoosterButton(TypeToiletBooster::PLUNG))) << "one broken toilet left";
    // The last one repaired: the button goes.
    Boosters()->OnVideoReward(0);
    TapWorld(WorldXY(At(3)->transform()));
    Seconds(1.1);
    EXPECT_EQ(At(3)->toiletStatus, ToiletStatus::READY_TO_USE);
    EXPECT_FALSE(Shown(BoosterButton(TypeToiletBooster::PLUNG)));
}

TEST_F(ToiletRoundTest, TheRemoveBoosterTakesASeatedGuestOutRefreshesMoodsAndJudgesNothing) {
    EnterFromList();
    // The 1 is a seated guest at column 1, so a player dropped at column 0 sits right beside it
    // and is unhappy until it is taken out.
    StartWith(MakeLevel({"0 1 0 0 0"}, 2));
    EXPECT_FALSE(Shown(BoosterButton(TypeToiletBooster::PLUNG))) << "no broken toilet";
    ASSERT_TRUE(Shown(BoosterButton(TypeToiletBooster::REMOVE)));
    Drop(Player(0), At(0));
    EXPECT_FALSE(Player(0)->approveObjects[0]->activeSelf()) << "beside the seated guest";
    VideoReady();
    Tap(BoosterButton(TypeToiletBooster::REMOVE));
    EXPECT_EQ(RewardRequests("video_reward_REMOVE"), 1);
    WatchVideo();
    ASSERT_EQ(State(), "booster");
    auto* remove = static_cast<RemoveBooster*>(Boosters()->arrBoosters[1].get());
    // Two guests are seated by now but there is one arrow: the player's own guest at column 0 is
    // not a target.
    ASSERT_EQ(remove->Arrows().size(), 1u);
    EXPECT_TRUE(remove->Arrows()[0]->activeInHierarchy());
    // Fetched before the tap, since taking the guest out also removes it from listNpc.
    GuestNpc* npc = Manager()->listNpc.at(0).get();
    TapWorld(WorldXY(At(3)->transform()));  // nobody there
    EXPECT_EQ(State(), "booster");
    TapWorld(WorldXY(npc->transform()));
    EXPECT_EQ(State(), "playing");
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    EXPECT_EQ(At(1)->guestSlot.Owner(), nullptr);
    EXPECT_TRUE(Manager()->listNpc.empty());
    EXPECT_FALSE(Shown(BoosterButton(TypeToiletBooster::REMOVE)));
    EXPECT_TRUE(Player(0)->approveObjects[0]->activeSelf()) << "moods refreshed: nobody beside it now";
    // With the neighbour gone the seated player is fine, but another guest still waits, and the
    // removal itself records no result. The verdict comes with the next drop.
    EXPECT_TRUE(Manager()->endgameResults.empty());
    Drop(Player(1), At(3));
    EXPECT_EQ(State(), "won") << "the next guest seated well ends it";
}

class ToiletRoundNoAdsTest : public ToiletRoundTest {
protected:
    // SetUp asks this after launching the master scene, so the ad layer is not started and no
    // video can become ready.
    bool WithAds() const override { return false; }
};

TEST_F(ToiletRoundNoAdsTest, WithoutAVideoABoosterTapOrAPaidReviveDoesNothing) {
    EnterFromList();
    // One broken toilet and one seated guest, so both booster buttons are shown; Tap fails on a
    // hidden button.
    StartWith(MakeLevel({"0 2 0 1 0"}, 2));
    for (TypeToiletBooster type : {TypeToiletBooster::PLUNG, TypeToiletBooster::REMOVE}) {
        Tap(BoosterButton(type));
        Frames(30);
        EXPECT_EQ(State(), "playing");
        EXPECT_TRUE(Timer()->IsCounting());
        EXPECT_TRUE(Shown(Hud()->boosterHolder.get()));
    }
    // RewardRequests matches by prefix, so this counts both boosters' placements, one request per
    // tap. A request is recorded even when no video can play.
    EXPECT_EQ(RewardRequests("video_reward_"), 2);
    // The free revive spent, the offer's video cannot play: its countdown runs on to the loss.
    engine::Prefs::SetInt("toilet_picking_first_time_free", 1);
    Timer()->StartCounting(0.1f);
    Seconds(0.15);
    ASSERT_EQ(State(), "revive");
    Tap(Revive()->btnRevive.get());
    EXPECT_EQ(RewardRequests("_video_revive_toilet_picking"), 1);
    EXPECT_EQ(State(), "revive");
    // The failed tap does not restart the countdown: with the frames already spent since the offer
    // opened, this passes its 6.5 s.
    Seconds(6.5);
    EXPECT_EQ(State(), "lost");
    EXPECT_TRUE(Manager()->uiLoseNormal->IsShown());
}

// ---------------- ends that must not cross ----------------

TEST_F(ToiletRoundTest, AJumpLandingUnderTheReviveOfferWinsNothingUntilTheRevive) {
    EnterFromList();
    // The jumper at 1 goes to 3 when a guest lands at 0; landed, the board is won.
    StartWith(MakeLevel({"0 3 0 0"}, 1, {{1, 0, 3, 0}}));
    // Landing beside the jumper sets it off, and the state stays "jumping" while it is in the air.
    Drop(Player(0), At(0));
    ASSERT_EQ(State(), "jumping");
    // Shortened while the guest is in the air, so that time runs out before it lands.
    Timer()->StartCounting(0.1f);
    Seconds(0.15);
    ASSERT_EQ(State(), "revive");
    Seconds(0.6);  // landed under the offer
    EXPECT_FALSE(Manager()->listMovingNpc[0]->isMoving);
    EXPECT_EQ(State(), "revive");
    // The one result is the loss recorded when time ran out. The landing leaves the guests at 0
    // and 3 with nobody beside them, a winning board, yet adds no win.
    EXPECT_EQ(Manager()->endgameResults, std::vector<LevelResult>{LevelResult::Lose});
    EXPECT_FALSE(Shown(Manager()->InteractManager()->inputHandler.get())) << "the board stays shut";
    Tap(Revive()->btnRevive.get());
    EXPECT_EQ(State(), "won") << "the revive judges the board";
    // Longer than both the win screen's 2 s delay and the offer's 6.5 s countdown, so a countdown
    // still running after the revive would show up as a loss.
    Seconds(7);
    EXPECT_TRUE(Shown(Manager()->uiGameWin.get()));
    EXPECT_FALSE(Manager()->uiLoseNormal->IsShown());
    EXPECT_TRUE(Events("level_lose").empty());
    EXPECT_EQ(Events("level_win").size(), 1u);
}

TEST_F(ToiletRoundTest, AJumpingGuestTakenOutInTheAirSeatsNoOneAndTheBoardIsJudged) {
    EnterFromList();
    // Two guests, so that one is still waiting after the removal and the board cannot be won
    // before the last drop.
    StartWith(MakeLevel({"0 3 0 0 0"}, 2, {{1, 0, 3, 0}}));
    GuestMovingNpc* mover = Manager()->listMovingNpc.at(0).get();
    Drop(Player(0), At(0));
    ASSERT_TRUE(mover->isMoving);
    ASSERT_TRUE(Shown(Hud()->boosterHolder.get())) << "the bar stays live during a jump";
    // The reward is given directly because watching a video takes over 6 s, by which time the jump
    // would have ended.
    Boosters()->OnVideoReward(static_cast<int>(TypeToiletBooster::REMOVE));
    // The position is read at the moment of the tap, since the guest is somewhere between its two
    // toilets.
    TapWorld(WorldXY(mover->transform()));
    EXPECT_FALSE(mover->isMoving);
    EXPECT_FALSE(mover->gameObject()->activeSelf());
    // Waits past the time the jump would have taken, so a landing that was still pending would
    // have seated the guest by now.
    Seconds(1);
    EXPECT_EQ(At(3)->guestSlot.Owner(), nullptr) << "nobody landed on the target";
    EXPECT_EQ(At(1)->guestSlot.Owner(), nullptr);
    EXPECT_EQ(State(), "playing");
    EXPECT_TRUE(Shown(Manager()->InteractManager()->inputHandler.get()));
    // Seats the last guest on the very toilet the jumper was heading for, which fails if the
    // broken-off jump still holds it. Guests at 0 and 3 are apart, so this wins.
    Drop(Player(1), At(3));
    EXPECT_EQ(Player(1)->SeatToilet(), At(3)) << "the target is free for good";
    EXPECT_EQ(State(), "won");
}

}  // namespace
