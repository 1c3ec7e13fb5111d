// The challenge lose screen, the normal lose screen and the score screen.
#include "EndScreenFixture.h"
#include "ui/end_screens/ConfettiEffect.h"

namespace {
// Plays games in the real master scene, opens a lose screen and checks what it causes: analytics
// events, ad calls, sounds, play counts and which scenes are loaded. A test launches, plays, shows
// the screen, steps a few frames, taps a button and settles. Recorded calls add up over a whole
// test, so the expected counts are totals. A replay replaces the scene, so the game has to be
// fetched again after it.
constexpr int kGame = 14;
// Gives the campaign tests a second game with a scene.
constexpr int kOtherGame = 20;
}  // namespace

class LoseScreensTest : public EndScreenTest {};

TEST_F(LoseScreensTest, AChallengeLossLogsLevelLoseOnceWithTheStoredLevelAndLeavesTheCampaign) {
    Launch({kGame, kOtherGame});
    // Waits until the MREC is loaded, so the lose screen's request can show it at once.
    StartAdsWithOnlyTheMrec();
    EndScreenProbeGame* game = PlayChallenge(5, kGame);
    ASSERT_NE(game, nullptr);
    // No frame runs between here and Show, so the game cannot add to the time and the event must
    // carry exactly 7.25.
    Game()->TimePlay = 7.25;
    // The game opens its lose screen itself, and once more through its countdown.
    game->uiGameLose->Show(true);
    game->uiGameLose->Show(true);
    Frames(3);
    // Fatal on failure, because the lines below read the first record.
    ASSERT_EQ(Events("level_lose").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_lose")[0], "level"), 5);
    EXPECT_DOUBLE_EQ(DoubleParameter(Events("level_lose")[0], "time"), 7.25);
    EXPECT_EQ(TextParameter(Events("level_lose")[0], "mode_play"), "CHALLENGE");
    EXPECT_FALSE(Game()->isStartCount);
    // The loss leaves the campaign level at 5, both in memory and in the store.
    EXPECT_EQ(Game()->LevelDisplay, 5);
    EXPECT_EQ(engine::Prefs::GetInt("LevelDisplay"), 5);
    EXPECT_EQ(Game()->levelNow, kGame);
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 0) << "the challenge lose screen never counts a play";
    EXPECT_EQ(ClipsStarted("sfx_lose"), 1);
    EXPECT_EQ(AdCalls("LoadBannerCollab", ""), 1);
    EXPECT_TRUE(MrecShown());
    EXPECT_TRUE(Award()->awardedGames.empty());
}

TEST_F(LoseScreensTest, KeepGoingAsksForAVideoAndOnlyTheRewardSkipsToTheNextCampaignGame) {
    Launch({kGame, kOtherGame});
    EndScreenProbeGame* game = PlayChallenge(5, kGame);
    ASSERT_NE(game, nullptr);
    game->uiGameLose->Show(true);
    Frames(2);
    Tap(game->uiGameLose->btnKeepGoing);
    EXPECT_EQ(AdCalls("ShowAdsReward", "video_keep_going"), 1);
    Seconds(1);
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGame}) << "no reward yet: the screen stays";
    EXPECT_TRUE(game->uiGameLose->IsShown());
    EXPECT_EQ(Game()->LevelDisplay, 5);

    game->uiGameLose->OnKeepGoingRewarded();  // the ad layer pays the reward
    game->uiGameLose->OnKeepGoingRewarded();  // a late second payment changes nothing
    // One skip takes level 5 to 6; if the second payment counted, this would be 7.
    EXPECT_EQ(Game()->LevelDisplay, 6);
    // Read before the scene change finishes, so the test needs no assumption about which game the
    // campaign picks, only that this one gets loaded.
    const int nextGame = Game()->levelNow;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{nextGame});
    EXPECT_EQ(Game()->LevelDisplay, 6);
    EXPECT_TRUE(Award()->awardedGames.empty()) << "a skip pays no stars";
    EXPECT_TRUE(Events("level_win").empty()) << "and logs no win";
}

TEST_F(LoseScreensTest, NoThanksReplaysTheSameCampaignGame) {
    Launch({kGame, kOtherGame});
    EndScreenProbeGame* game = PlayChallenge(5, kGame);
    ASSERT_NE(game, nullptr);
    // The replay has the same id, so only the object's lifetime tells the two apart. The reference
    // turns empty when the first game is destroyed, where the plain pointer would dangle.
    engine::Ref<EndScreenProbeGame> first(game);
    game->uiGameLose->Show(true);
    Frames(2);
    Tap(game->uiGameLose->btnNoThanks);
    // A double tap must count once: a second replay would show as three scene builds and two
    // interstitial calls.
    Tap(game->uiGameLose->btnNoThanks);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(first);
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGame});
    EXPECT_EQ(SceneBuilds()[kGame], 2) << "played, then replayed once";
    EXPECT_EQ(Game()->LevelDisplay, 5);
    EXPECT_EQ(AdCalls("ShowInterstitial", "inter_end_game_lose"), 1);
}

TEST_F(LoseScreensTest, MoreGamesGoesHomeAndSetsTheHandFlagEachTime) {
    Launch({kGame});
    StartAdsWithOnlyTheMrec();
    // The second round proves that the flag and the MREC work again after a trip home.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Cleared so that the 1 read below was written in this round.
        engine::Prefs::SetInt("HandLoseGame", 0);
        EndScreenProbeGame* game = PlayChallenge(5, kGame);
        ASSERT_NE(game, nullptr);
        // Any value but 0 would do: it makes the button's reset visible.
        Game()->isPlaying = 3;
        game->uiGameLose->Show(true);
        Frames(2);
        // The MREC must be up first, or its absence after the tap would prove nothing.
        ASSERT_TRUE(MrecShown());
        Tap(game->uiGameLose->btnMoreGames);
        EXPECT_EQ(Game()->isPlaying, 0);
        EXPECT_EQ(engine::Prefs::GetInt("HandLoseGame"), 1);
        EXPECT_TRUE(UIGameLose::IsTutHand());
        EXPECT_FALSE(MrecShown());
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(LoadedGames().empty());
    }
    EXPECT_EQ(AdCalls("ShowInterstitialInGame", "inter_end_game_lose_home"), 2);
}

TEST_F(LoseScreensTest, TheNormalLoseScreenCountsTheFirstPlayOnceAndLeadsToReplayOrHome) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    ASSERT_NE(game, nullptr);
    game->uiLoseNormal->Show(true);
    // Opening twice must neither count a second play nor start the jingle again.
    game->uiLoseNormal->Show(true);
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 1);
    EXPECT_TRUE(Events("level_lose").empty()) << "in normal mode the game logs its loss itself";
    EXPECT_EQ(ClipsStarted("sfx_lose"), 1);
    Frames(2);
    Tap(game->uiLoseNormal->btnKeepGoing);
    Tap(game->uiLoseNormal->btnKeepGoing);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kGame});
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_replay_lose_normal,force"), 1);

    // The replay built a new scene, so the old pointer must not be used any more.
    game = CurrentGame();
    game->uiLoseNormal->Show(true);
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 1) << "the same game lost again";
    Frames(2);
    Game()->isPlaying = 1;
    Tap(game->uiLoseNormal->btnNoThanks);
    EXPECT_EQ(Game()->isPlaying, 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_EQ(AdCalls("ShowInterAdsEndGame", "inter_home_lose_normal,force"), 1);
}

TEST_F(LoseScreensTest, TheScoreScreenCelebratesOnlyANewBest) {
    Launch({kGame});
    struct Case {
        int score, best;
        bool isNew;
        const char* jingle;
    };
    // A new best is passed with score and best equal, 120 and 120, so the best handed over already
    // includes this score. The second row, 40 against 120, is an ordinary loss.
    for (const Case& c : {Case{120, 120, true, "sfx_win"}, Case{40, 120, false, "sfx_lose"}}) {
        SCOPED_TRACE(c.jingle);
        EndScreenProbeGame* game = PlayNormal(kGame);
        ASSERT_NE(game, nullptr);
        UILoseHighscore* screen = game->uiLoseHighscore.get();
        // Turned on first, so that finding it hidden below is the work of opening the screen.
        Ui()->UIEmoji->TurnOnEmoji();
        // Sounds from the earlier round stay recorded, so only the increase is compared.
        const int jinglesBefore = ClipsStarted(c.jingle);
        screen->Show(true);
        screen->Init(c.score, c.best, c.isNew);
        EXPECT_FALSE(Ui()->UIEmoji->IsShow()) << "opening hides the win emoji";
        EXPECT_EQ(screen->objectNewBest->activeSelf(), c.isNew);
        EXPECT_EQ(screen->objectConfetti->activeSelf(), c.isNew);
        EXPECT_EQ(screen->txtYourScore->text, std::to_string(c.score));
        EXPECT_EQ(screen->txtBestScore->text, std::to_string(c.best));
        EXPECT_EQ(ClipsStarted(c.jingle), jinglesBefore + 1);
        Frames(2);
        if (c.isNew) {
            EXPECT_GT(screen->objectConfetti->GetComponent<ConfettiEffect>()->aliveCount(), 0);
        }
    }
    // Both rounds played the same game, which counts as one.
    EXPECT_EQ(Data()->GetNumberGamesPlayed(), 1);
}

TEST_F(LoseScreensTest, TheScoreScreensButtonsCloseTheAwardPanelAndLeave) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    game->uiLoseHighscore->Show(true);
    game->uiLoseHighscore->Init(10, 20, false);
    Frames(2);
    Tap(game->uiLoseHighscore->btnKeepGoing);
    ASSERT_TRUE(Settle());
    // This screen asks through ShowInterstitial, where the normal lose screen uses
    // ShowInterAdsEndGame with the same argument.
    EXPECT_EQ(AdCalls("ShowInterstitial", "inter_replay_lose_normal,force"), 1);
    game = CurrentGame();
    // Init is left out here: the home button has to work without a score being set.
    game->uiLoseHighscore->Show(true);
    Frames(2);
    Tap(game->uiLoseHighscore->btnNoThanks);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_EQ(AdCalls("ShowInterstitial", "inter_home_lose_normal,force"), 1);
}

TEST_F(LoseScreensTest, TheMrecFollowsEachScreenAndGoesWithIt) {
    Launch({kGame});
    StartAdsWithOnlyTheMrec();
    EndScreenProbeGame* game = PlayNormal(kGame);
    ASSERT_NE(game, nullptr);
    game->uiLoseNormal->Show(true);
    EXPECT_TRUE(MrecShown());
    game->uiLoseNormal->Show(false);
    EXPECT_FALSE(MrecShown());
    game->uiLoseNormal->Show(true);
    Frames(1);
    // The screen was made without the game's root as its parent, so both roots are destroyed. The
    // screen is still open, so the MREC has to go through its teardown and not through
    // Show(false).
    engine::Destroy(game->gameObject()->transform()->root()->gameObject());
    engine::Destroy(game->uiLoseNormal->transform()->root()->gameObject());
    Frames(1);
    EXPECT_FALSE(MrecShown());
}

TEST_F(LoseScreensTest, EveryLoseScreensSettingsButtonOpensTheSettingsPopup) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    CloseHuds();
    // The casts give the list one element type, so each screen is driven through the shared base
    // class.
    for (LoseScreenBase* screen : {static_cast<LoseScreenBase*>(game->uiGameLose.get()),
                                   static_cast<LoseScreenBase*>(game->uiLoseNormal.get()),
                                   static_cast<LoseScreenBase*>(game->uiLoseHighscore.get())}) {
        // Closed before each screen, so an open popup below comes from this screen's own button.
        Ui()->uISetting->Show(false, false);
        screen->Show(true);
        Frames(2);
        Tap(screen->btnMoreSetting);
        EXPECT_TRUE(Ui()->uISetting->IsShow()) << screen->gameObject()->name;
        // Left open, this screen could cover the next one's button.
        screen->Show(false);
    }
}
