// The win screen's end-of-game work in both modes, and where its buttons lead.
#include "EndScreenFixture.h"
#include "core/catalogue/DataLevel.h"

namespace {
// Plays a game to its win in challenge or normal mode through a probe game, opens the win screen,
// and checks saved progress, rewards, analytics events, ad requests and scene loads. Each test
// launches first, starts a play, and then calls Show on that game's uiGameWin, which does the
// win's bookkeeping at once; timed effects need the clock stepped afterwards with Seconds or
// Frames. Button tests tap after a couple of frames and let Settle finish the scene change before
// they count loads. Preferences and counters carry over from play to play within one test, so
// several expectations depend on the order of the wins.
constexpr int kGame = 14;
constexpr int kOtherGame = 20;
}  // namespace

class WinScreenTest : public EndScreenTest {};

// Level 3 is the lowest campaign level at which these tests expect the offer; levels 1 and 2 are
// covered by the next test. The work splits in two: preference, event, level, award and banner
// request are there as soon as Show returns, while the popup waits for the clock.
TEST_F(WinScreenTest, AChallengeWinAtLevelThreeDoesItsBookkeepingOnceAndOffersTheRatePopupHalfASecondLater) {
    Launch({kGame, kOtherGame});
    StartAdsWithOnlyTheMrec();
    EndScreenProbeGame* game = PlayChallenge(3, kGame);
    ASSERT_NE(game, nullptr);
    // 12.5 has an exact binary form, so the time in the event can be compared without rounding
    // trouble.
    Game()->TimePlay = 12.5;
    Game()->isStartCount = false;

    game->uiGameWin->Show(true, true);
    EXPECT_EQ(engine::Prefs::GetInt("showRate"), 1) << "set at once, before the popup opens";
    EXPECT_FALSE(RatePopupShown());
    // Must be an ASSERT: the next lines index element 0, which would be out of bounds if no event
    // had been logged.
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 3)
        << "the level just won, from before the advance";
    EXPECT_EQ(TextParameter(Events("level_win")[0], "mode_play"), "CHALLENGE");
    EXPECT_DOUBLE_EQ(DoubleParameter(Events("level_win")[0], "time"), 12.5);
    // The level is checked in memory and in the preferences, since a win kept in only one of them
    // would be lost or ignored later.
    EXPECT_EQ(Game()->LevelDisplay, 4);
    EXPECT_EQ(engine::Prefs::GetInt("LevelDisplay"), 4);
    EXPECT_FALSE(Game()->isStartCount);
    EXPECT_EQ(Award()->awardedGames, std::vector<LEVEL_NAME>{static_cast<LEVEL_NAME>(kGame)});
    EXPECT_TRUE(MrecShown());
    EXPECT_EQ(AdCalls("LoadBannerCollab", ""), 1);

    // A game that opens its win screen twice changes nothing the second time.
    game->uiGameWin->Show(true, true);
    // 0.45 s and then 0.1 s more straddle the half second: the popup must still be absent at 0.45
    // and present at 0.55.
    Seconds(0.45);
    EXPECT_FALSE(RatePopupShown());
    Seconds(0.1);
    ASSERT_TRUE(RatePopupShown());
    EXPECT_EQ(PopupRateGame::Instance()->star, 5);
    EXPECT_FALSE(MrecShown()) << "the popup puts the MREC away";
    // Hidden by hand so that a second popup queued by the second Show would become visible during
    // the two seconds that follow.
    PopupRateGame::Instance()->Hide();
    Seconds(2);
    EXPECT_FALSE(RatePopupShown()) << "offered once, not once per Show";
    EXPECT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(Game()->LevelDisplay, 4);
    EXPECT_EQ(Award()->awardedGames.size(), 1u);
    EXPECT_EQ(AdCalls("LoadBannerCollab", ""), 1);
    EXPECT_EQ(ClipsStarted("sfx_win"), 1);
}

TEST_F(WinScreenTest, ChallengeWinsBelowLevelThreeNeverOfferTheRatePopupAndDoNotCountNormalWins) {
    Launch({kGame, kOtherGame});
    // Both levels run under one launch, so a preference wrongly raised by the win at level 1 would
    // also show up in the round for level 2.
    for (int level : {1, 2}) {
        SCOPED_TRACE("campaign level " + std::to_string(level));
        EndScreenProbeGame* game = PlayChallenge(level, kGame);
        ASSERT_NE(game, nullptr);
        game->uiGameWin->Show(true, true);
        // One second is well past the half second after which the popup would have opened.
        Seconds(1);
        EXPECT_EQ(engine::Prefs::GetInt("showRate"), 0);
        EXPECT_EQ(engine::Prefs::GetInt("winNormal"), 0);
        EXPECT_FALSE(RatePopupShown());
        EXPECT_EQ(Game()->LevelDisplay, level + 1);
    }
}

// A stored campaign level at the top of the range (a damaged or edited save) stays there after a win
// instead of wrapping to a negative level.
TEST_F(WinScreenTest, AChallengeWinAtTheLastPossibleLevelStaysThere) {
    Launch({kGame, kOtherGame});
    // 2147483647 is the largest 32-bit signed int. Adding 1 to it overflows, which is undefined in
    // C++, so the advance has to stop here, in memory and in the preferences alike.
    EndScreenProbeGame* game = PlayChallenge(2147483647, kGame);
    ASSERT_NE(game, nullptr);
    game->uiGameWin->Show(true, true);
    Seconds(1);
    EXPECT_EQ(Game()->LevelDisplay, 2147483647);
    EXPECT_EQ(engine::Prefs::GetInt("LevelDisplay"), 2147483647);
}

// The lists hold the state after each of five wins. winNormal climbs 1, 2, 3 and then stops; the
// fourth win finds it at 3, sets showRate to 1 and opens the popup. The fifth sees the same 3 and
// 1 and opens nothing, so showRate is what tells the two apart.
TEST_F(WinScreenTest, TheRatePopupComesOnTheFourthNormalWinAndNeverAgain) {
    Launch({kGame});
    const std::vector<int> expectedWinNormal{1, 2, 3, 3, 3};
    const std::vector<int> expectedShowRate{0, 0, 0, 1, 1};
    const std::vector<bool> opensThePopup{false, false, false, true, false};
    for (size_t win = 0; win < expectedWinNormal.size(); ++win) {
        SCOPED_TRACE("normal win " + std::to_string(win + 1));
        EndScreenProbeGame* game = PlayNormal(kGame);
        ASSERT_NE(game, nullptr);
        game->uiGameWin->Show(true, true);
        // 0.6 s lets the half-second delay run out, so a missing popup means it was not offered
        // rather than not yet open.
        Seconds(0.6);
        EXPECT_EQ(engine::Prefs::GetInt("winNormal"), expectedWinNormal[win]);
        EXPECT_EQ(RatePopupShown(), opensThePopup[win]);
        EXPECT_EQ(engine::Prefs::GetInt("showRate"), expectedShowRate[win]);
        if (RatePopupShown()) PopupRateGame::Instance()->Hide();  // it outlives the scene otherwise
    }
}

// Games played counts distinct games and awards count wins: winning kGame, kGame and kOtherGame
// gives 1, 1, 2 games played but three awards.
TEST_F(WinScreenTest, ANormalWinCountsTheFirstPlayOnceAndLogsNothingItself) {
    Launch({kGame, kOtherGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    ASSERT_NE(game, nullptr);
    // Opened first, because a HUD that was already closed would pass the IsShow check below
    // without the win screen having done anything.
    Ui()->UIInGameNormal->Show(true, false);
    game->uiGameWin->Show(true, true);
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 1);
    EXPECT_EQ(back.analytics->Events("event_played_games_1").size(), 1u);
    EXPECT_TRUE(Events("level_win").empty()) << "in normal mode the game logs its win itself";
    EXPECT_FALSE(Ui()->UIInGameNormal->IsShow()) << "the normal HUD is closed";
    EXPECT_FALSE(Shown(game->uiGameWin->btnNextChallenge));
    EXPECT_TRUE(game->uiGameWin->btnNextCampain->gameObject()->activeSelf());
    EXPECT_EQ(Game()->LevelDisplay, 1) << "a normal win does not touch the campaign";
    EXPECT_EQ(Award()->awardedGames, std::vector<LEVEL_NAME>{static_cast<LEVEL_NAME>(kGame)});

    // The same game won again counts nothing more; another game does.
    game = PlayNormal(kGame);
    game->uiGameWin->Show(true, true);
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 1);
    game = PlayNormal(kOtherGame);
    game->uiGameWin->Show(true, true);
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 2);
    EXPECT_EQ(Award()->awardedGames.size(), 3u) << "every win is paid";
}

// The award and winNormal stay at the 1 they reached on opening, so Show(false, false) must not
// run the win's bookkeeping again.
TEST_F(WinScreenTest, ClosingTheScreenOnlyHidesTheMrec) {
    Launch({kGame});
    StartAdsWithOnlyTheMrec();
    EndScreenProbeGame* game = PlayNormal(kGame);
    game->uiGameWin->Show(true, true);
    Frames(2);
    // The MREC has to be up before the close, or the check that it is gone would prove nothing.
    ASSERT_TRUE(MrecShown());
    game->uiGameWin->Show(false, false);
    EXPECT_FALSE(MrecShown());
    EXPECT_EQ(Award()->awardedGames.size(), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("winNormal"), 1);
}

// ---------------- buttons ----------------

class WinScreenChallengeButtonsTest : public WinScreenTest, public ::testing::WithParamInterface<bool> {};

// Both game buttons stand where the scene authored them in challenge mode, and both lead on.
TEST_P(WinScreenChallengeButtonsTest, NextAndReplayBothLoadTheNextCampaignGameOnce) {
    // True taps btnNextChallenge, false taps btnNextCampain, the button that asks for the replay
    // ad.
    const bool isNext = GetParam();
    // The campaign's fourth game is the core list's fourth entry, whichever the catalogue names.
    auto catalogue = LoadDataLevel();
    // Guards the index 3 below; with fewer than four entries the read would be out of bounds.
    ASSERT_TRUE(catalogue && catalogue->ListLevelCore.size() >= 4);
    const int fourthCampaignGame = ToInt(catalogue->ListLevelCore[3]);
    // If the next game were the one just played, its scene would have been built twice and the
    // load count of 1 below could not hold.
    ASSERT_NE(fourthCampaignGame, kGame);
    Launch({kGame, fourthCampaignGame});
    EndScreenProbeGame* game = PlayChallenge(3, kGame);
    ASSERT_NE(game, nullptr);
    UIGameWin* win = game->uiGameWin.get();
    win->Show(true, true);
    Frames(2);  // the snapshot is in: the screen's buttons are up
    // Read after Show, which has already advanced the campaign from level 3 to 4; reading it
    // earlier would give the game just won.
    const int nextGame = Game()->levelNow;
    ASSERT_EQ(nextGame, fourthCampaignGame) << "the campaign moved on when the screen opened";
    engine::Ref<engine::Button> button = isNext ? win->btnNextChallenge : win->btnNextCampain;
    // Activated by hand, so the tap does not depend on whether the screen has this button showing.
    button->gameObject()->SetActive(true);
    Tap(button);
    Tap(button);  // a second tap while the load is under way
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{nextGame});
    EXPECT_EQ(SceneBuilds()[nextGame], 1) << "the second tap queued no second load";
    EXPECT_EQ(Game()->LevelDisplay, 4) << "leaving does not advance a second time";
    // Exactly one of the two placements is requested, and once despite two taps: Next gives 1 and
    // 0, Replay gives 0 and 1.
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_end_game_win_next"), isNext ? 1 : 0);
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_end_game_win_replay,force"), isNext ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(NextOrReplay, WinScreenChallengeButtonsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the cases readable suffixes; by default GoogleTest would
                             // number them 0 and 1.
                             return info.param ? "Next" : "Replay";
                         });

TEST_F(WinScreenTest, InNormalModeReplayReloadsTheGameJustWon) {
    Launch({kGame, kOtherGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    game->uiGameWin->Show(true, true);
    Frames(2);
    // The reload destroys the scene, so the raw game pointer must not be used after Settle. The
    // Ref can still be tested then, and turns false once its object is gone.
    engine::Ref<EndScreenProbeGame> first(game);
    Tap(game->uiGameWin->btnNextCampain);
    Tap(game->uiGameWin->btnNextCampain);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(first) << "the old scene is gone";
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGame});
    // A third build would mean that the second tap had queued another load.
    EXPECT_EQ(SceneBuilds()[kGame], 2) << "played, then replayed once";
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_end_game_win_replay,force"), 1);
    EXPECT_EQ(AdCalls("LoadBannerCollab", ""), 1);
}

TEST_F(WinScreenTest, HomeClearsThePlayStateGoesToTheLobbyAndAsksForItsInterstitialAfterLeaving) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    // A nonzero start value, so that the 0 expected after the tap shows a real reset.
    Game()->isPlaying = 2;
    game->uiGameWin->Show(true, true);
    Frames(2);
    Tap(game->uiGameWin->btnHome);
    EXPECT_EQ(Game()->isPlaying, 0);
    EXPECT_TRUE(Game()->IsSceneChangePending()) << "LoadHome was called by the tap";
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_end_game_win_home,force"), 1);
    // The scene change is still pending here, so this tap must neither start another one nor ask
    // for a second ad; the count below stays at 1.
    Tap(game->uiGameWin->btnHome);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_end_game_win_home,force"), 1);
}

TEST_F(WinScreenTest, SettingsOpensTheUiRootsSettingsPopup) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    CloseHuds();
    game->uiGameWin->Show(true, true);
    Frames(2);
    Tap(game->uiGameWin->btnSetting);
    EXPECT_TRUE(Ui()->uISetting->IsShow());
}
