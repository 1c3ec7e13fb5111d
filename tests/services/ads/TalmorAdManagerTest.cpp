/*
 * Tests when interstitials may show: the interval of each game family, the grace after a fresh
 * install, the lowest level, and the routing of end-of-game requests. Each interval runs from a
 * static stamp on the engine's clock, which resets and counting ads move forward. The tests set
 * that clock by hand, make a request and look at the shows, the events or the tea break. kFamilies
 * drives the checks that go through the families. After a show, a test has to close the ad and
 * wait for the next load before it can expect another.
 */
#include "AdsServiceFixture.h"
#include "services/ads/AdmobMediationController.h"
#include "services/ads/UiTeaBreak.h"
#include "ui/ads/AdViews.h"

namespace {

using platform::AdFormat;
using platform::MediationSdk;

class TalmorAdManagerTest : public AdsServiceTest {
protected:
    static PlayerDataManager& Store() { return *PlayerDataManager::Instance; }
    // Counts the interstitials among all recorded shows, so a test with several requests in one
    // launch compares the number before and after.
    static int InterstitialShows() {
        return static_cast<int>(
            std::count_if(Shows().begin(), Shows().end(),
                          [](const platform::ShowRequest& s) { return s.format == AdFormat::Interstitial; }));
    }
    // Closes an interstitial the request put on screen and waits for the next one to load.
    void CloseAndReload() {
        // Must follow a request that did show, since without an ad on screen the first assert
        // fails. Closing also restarts the intervals, so the next request needs an advance of the
        // clock or a fresh launch.
        ASSERT_TRUE(StepUntilAdOnScreen());
        CloseAd();
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return BackEnd().IsLoadInterstitial(); }, 60));
    }
    // Moves the clock on from its present value, where SetClock takes an absolute time.
    static void Advance(double seconds) { SetClock(engine::Clock::Monotonic() + seconds); }
};

// Points to the check and to the static stamp behind it, so a loop can read the live values after
// each reset.
struct Family {
    const char* name;
    bool (*capped)();
    double* stamp;
    const char* key;
    int defaultSeconds;
};

// The order matters. The collapsible banner has to stay last, because the interstitial rows are
// taken as the first kInterstitialFamilies entries, and the reset test compares names in table
// order.
const Family kFamilies[] = {
    {"general", &TalmorAdManager::IsCapping, &TalmorAdManager::cappedTime, "config_capping_time_inter_ads",
     30},
    {"normal", &TalmorAdManager::IsCappingNormal, &TalmorAdManager::cappedTimeNormalMode,
     "config_capping_time_inter_ads_normal", 30},
    {"fruit", &TalmorAdManager::IsCappingFruit, &TalmorAdManager::cappedTimeFruit,
     "config_capping_time_inter_ads_fruit", 45},
    {"solitaire", &TalmorAdManager::IsCappingSolitaire, &TalmorAdManager::cappedTimeSolitaire,
     "config_capping_time_inter_ads_solitaire", 75},
    {"scream new", &TalmorAdManager::IsCappingVerozaRuvuvovNewUser,
     &TalmorAdManager::cappedTimeVerozaRuvuvovNewUser,
     "config_capping_time_inter_ads_ridodi_divizez_new_user", 25},
    {"scream old", &TalmorAdManager::IsCappingVerozaRuvuvovOldUser,
     &TalmorAdManager::cappedTimeVerozaRuvuvovOldUser,
     "config_capping_time_inter_ads_ridodi_divizez_old_user", 25},
    {"merge new", &TalmorAdManager::IsCappingBrainrotMergeNewUser,
     &TalmorAdManager::cappedTimeBrainrotMergeNewUser, "config_capping_time_inter_ads_merge_brainrot", 75},
    {"merge old", &TalmorAdManager::IsCappingBrainrotMergeOldUser,
     &TalmorAdManager::cappedTimeBrainrotMergeOldUser,
     "config_capping_time_inter_ads_merge_brainrot_old_user", 75},
    {"challenge new", &TalmorAdManager::IsCappingBrainrotChallengeNewUser,
     &TalmorAdManager::cappedTimeBrainrotChallengeNewUser,
     "config_capping_time_inter_ads_brainrot_challenge_new", 30},
    {"challenge old", &TalmorAdManager::IsCappingBrainrotChallengeOldUser,
     &TalmorAdManager::cappedTimeBrainrotChallengeOldUser,
     "config_capping_time_inter_ads_brainrot_challenge_old", 30},
    {"sound new", &TalmorAdManager::IsCappingBrainrotSoundNewUser,
     &TalmorAdManager::cappedTimeBrainrotSoundNewUser, "config_capping_time_inter_ads_brainrot_sound_new",
     25},
    {"sound old", &TalmorAdManager::IsCappingBrainrotSoundOldUser,
     &TalmorAdManager::cappedTimeBrainrotSoundOldUser, "config_capping_time_inter_ads_brainrot_sound_old",
     25},
    {"collab", &TalmorAdManager::IsCappingCollab, &TalmorAdManager::cappedTimeCollab,
     "config_capping_time_collab_ads", 15},
};
// A new interstitial row goes above the banner's and raises this number. Otherwise the loops over
// the interstitials skip a row.
constexpr size_t kInterstitialFamilies = 12;  // every row but the collapsible banner's

TEST_F(TalmorAdManagerTest, EachFamilyIsCappedForItsIntervalFromItsStampAndNeverBeforeIt) {
    // The first pass uses the in-code intervals. The second gives each key a remote 7, which
    // differs from every default, so a key that is not read shows up.
    for (int pass = 0; pass < 2; ++pass) {
        platform::ConfigValues remote;
        if (pass == 1)
            for (const auto& family : kFamilies) remote[family.key] = "7";
        LaunchAds(remote);
        // A stamp that was never set does not cap, so no family is held back before the first
        // InitCappingTime.
        for (const auto& family : kFamilies) EXPECT_FALSE(family.capped()) << family.name << ": never reset";
        SetClock(100);
        TalmorAdManager::InitCappingTime();
        for (const auto& family : kFamilies) {
            const int seconds = pass == 1 ? 7 : family.defaultSeconds;
            EXPECT_EQ(*family.stamp, 100) << family.name;
            // With the general 30 s and a stamp of 100, the family is capped at 129.99 and free at
            // 130. The interval is over at exactly its length.
            SetClock(100 + seconds - 0.01);
            EXPECT_TRUE(family.capped()) << family.name << " pass " << pass;
            SetClock(100 + seconds);
            EXPECT_FALSE(family.capped()) << family.name << " pass " << pass;
        }
    }
}

TEST_F(TalmorAdManagerTest, EachResetRestartsItsFamilies) {
    struct Case {
        const char* name;
        void (*reset)();
        std::vector<std::string> restarted;
    };
    std::vector<std::string> interstitials;
    for (size_t i = 0; i < kInterstitialFamilies; ++i) interstitials.push_back(kFamilies[i].name);
    std::vector<std::string> everything = interstitials;
    everything.push_back("collab");
    const Case cases[] = {
        {"ResetCappingTimeAds", &TalmorAdManager::ResetCappingTimeAds, interstitials},
        {"InitCappingTime", &TalmorAdManager::InitCappingTime, everything},
        {"ResetCappingMinigameMerge",
         &TalmorAdManager::ResetCappingMinigameMerge,
         {"fruit", "merge new", "merge old"}},
    };
    for (const auto& c : cases) {
        // Clears the stamps of the previous case, so that the ones found below come from this
        // reset alone.
        TalmorAdManager::ResetLaunchState();
        Advance(10);
        // No time passes between this reading and the reset, so the stamps can be compared for
        // exact equality.
        const double now = engine::Clock::Monotonic();
        c.reset();
        std::vector<std::string> restarted;
        for (const auto& family : kFamilies)
            if (*family.stamp == now) restarted.push_back(family.name);
        // Compares the whole list, so a family restarted by mistake fails the case just as a
        // forgotten one does.
        EXPECT_EQ(restarted, c.restarted) << c.name;
    }
}

// A closed interstitial, a paid video and a closed app-open ad restart every interstitial interval; a
// video closed before its reward does not.
TEST_F(TalmorAdManagerTest, FullScreenAdsRestartTheIntervalsWhenTheyCount) {
    auto settings = Quick();
    // Three seconds separate the two video cases: one kept up for 3 s is paid, one closed after 1
    // s is not.
    Unit(settings, "rewarded").rewardSeconds = 3;
    LaunchAds({}, settings);
    StartAds();
    struct Case {
        const char* name;
        AdFormat format;
        double keptUpSeconds;
        bool restarts;
    };
    for (const Case c :
         {Case{"interstitial", AdFormat::Interstitial, 1, true},
          Case{"paid video", AdFormat::Rewarded, 3, true}, Case{"early video", AdFormat::Rewarded, 1, false},
          Case{"app open", AdFormat::AppOpen, 1, true}}) {
        // Puts the stamps back to kNever, so an ad that must not restart the intervals can be told
        // from one that does.
        TalmorAdManager::ResetLaunchState();
        auto& backEnd = BackEnd();
        // The ad shown by the previous case has to load again, so all three formats are awaited
        // before the next show.
        ASSERT_TRUE(engine::Runtime::StepUntil([&] {
            return backEnd.IsLoadInterstitial() && backEnd.IsLoadRewardedAd() &&
                   MediationSdk::IsAdReady(AdFormat::AppOpen, backEnd.appOpenAdUnitId);
        }));
        if (c.format == AdFormat::Interstitial) backEnd.ShowInterstitial("p");
        if (c.format == AdFormat::Rewarded) backEnd.ShowRewardedAd("p");
        if (c.format == AdFormat::AppOpen) backEnd.ShowAdIfReady();
        ASSERT_TRUE(StepUntilAdOnScreen()) << c.name;
        engine::Runtime::StepSeconds(c.keptUpSeconds);
        // Taken before the close, so a greater stamp can only have been set by the close or after
        // it.
        const double closedAt = engine::Clock::Monotonic();
        CloseAd();
        for (size_t i = 0; i < kInterstitialFamilies; ++i) {
            const auto& family = kFamilies[i];
            if (c.restarts)
                EXPECT_GT(*family.stamp, closedAt) << c.name << " " << family.name;
            else
                EXPECT_EQ(*family.stamp, TalmorAdManager::kNever) << c.name << " " << family.name;
        }
    }
}

TEST_F(TalmorAdManagerTest, OnAFreshInstallTheFirstRequestEndsTheZeroGraceAndGoesOn) {
    StartAds();
    // Above the default lowest level of 4, so the level gate does not decide the outcome.
    Store().SetDisplayLevel(5);
    ASSERT_TRUE(Store().CheckNoShowAds60sFirst());
    // One call does both: it ends the grace, whose default length is zero, and then shows the ad.
    // The end is stored in the preferences as 1.
    TalmorAdManager::ShowInterstitial("inter_level_next", false);
    EXPECT_FALSE(Store().CheckNoShowAds60sFirst());
    EXPECT_EQ(engine::Prefs::GetInt("CheckNoShowAds60s", 0), 1);
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_EQ(CountEvents("inter_level_next"), 1);
}

TEST_F(TalmorAdManagerTest, AGraceRefusesEveryInterstitialRestartsWithARewardAndEndsForGood) {
    auto settings = Quick();
    Unit(settings, "rewarded").rewardSeconds = 1;
    LaunchAds({{"config_time_no_show_ads_first", "60"}}, settings);
    StartAds();
    BuildUiTeaBreak();
    Store().SetDisplayLevel(5);
    SetClock(10);
    TalmorAdManager::InitCappingTime();  // the end of the splash
    // 35 s after the stamp, which is past the intervals of the four requests below but within the
    // 60 s grace. Their refusal can therefore come from the grace alone.
    SetClock(45);
    EXPECT_TRUE(TalmorAdManager::IsNoShowAdsFirst());
    // Forced, and still refused: force does not lift the grace.
    TalmorAdManager::ShowInterstitial("a", true);
    TalmorAdManager::ShowInterAdsEndGame("b", true);
    TalmorAdManager::ShowInterstitialVerozaRuvuvovNewUser("c");
    TalmorAdManager::ShowInterstitialInGame("d");
    EXPECT_FALSE(UiTeaBreak::Instance->IsOnBreak());
    EXPECT_EQ(InterstitialShows(), 0);

    // A paid reward at 50 s starts the grace over.
    EXPECT_EQ(TalmorAdManager::ShowAdsReward([] {}, "video_keep_going"), RewardAdStatus::ShowVideoReward);
    ASSERT_TRUE(StepUntilAdOnScreen());
    engine::Runtime::StepSeconds(1);
    CloseAd();
    // The paid reward moved this stamp, and the grace is measured from it. The limits below are
    // therefore counted from here and not from the 10 s of the splash.
    const double rewardedAt = TalmorAdManager::cappedTime;
    ASSERT_GT(rewardedAt, 45);
    SetClock(rewardedAt + 59.9);
    EXPECT_TRUE(TalmorAdManager::IsNoShowAdsFirst());
    EXPECT_TRUE(Store().CheckNoShowAds60sFirst());
    SetClock(rewardedAt + 60);
    // At 60 s the grace is over. This request clears the stored flag and shows at once.
    TalmorAdManager::ShowInterstitial("after", false);
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_FALSE(Store().CheckNoShowAds60sFirst());
    CloseAndReload();

    // Over for good: a fresh stamp does not bring it back.
    TalmorAdManager::InitCappingTime();
    EXPECT_FALSE(TalmorAdManager::IsNoShowAdsFirst());
}

TEST_F(TalmorAdManagerTest, BelowTheLowestLevelTheGeneralInterstitialShowsOnlyWhenForced) {
    struct Case {
        int displayLevel;
        const char* lowestLevel;  // remote; empty for the default 4
        bool force;
        bool shows;
    };
    // The limit is inclusive: level 4 shows under the default 4 and level 3 does not. A remote 8
    // refuses level 6, a remote 1 admits level 1, and force passes the gate in both rows that use
    // it.
    const Case cases[] = {{3, "", false, false}, {3, "", true, true},   {4, "", false, true},
                          {5, "", false, true},  {1, "1", false, true}, {6, "8", false, false},
                          {6, "8", true, true}};
    for (const auto& c : cases) {
        platform::ConfigValues remote;
        if (*c.lowestLevel) remote["config_level_show_inter_ad"] = c.lowestLevel;
        // A fresh launch for each row gives the remote level its effect and lets the show count be
        // compared with 0 or 1.
        LaunchAds(remote);
        StartAds();
        Store().SetDisplayLevel(c.displayLevel);
        TalmorAdManager::ShowInterstitial("inter_choose_level", c.force);
        EXPECT_EQ(InterstitialShows(), c.shows ? 1 : 0) << c.displayLevel << " " << c.force;
        EXPECT_EQ(CountEvents("inter_choose_level"), c.shows ? 1 : 0);
        if (c.shows) CloseAndReload();
    }
    // The tea-break and direct variants know no level.
    LaunchAds();
    StartAds();
    BuildUiTeaBreak();
    Store().SetDisplayLevel(1);
    TalmorAdManager::ShowInterstitialVerozaRuvuvovNewUser("direct");
    EXPECT_EQ(InterstitialShows(), 1);
    CloseAndReload();
    // Closing the direct interstitial restarted the intervals, so the clock moves well past the 30
    // s of the tea-break variant.
    Advance(60);
    TalmorAdManager::ShowInterstitialInGame("inter_ingame");
    EXPECT_TRUE(UiTeaBreak::Instance->IsOnBreak());
}

TEST_F(TalmorAdManagerTest, EndOfGameRequestsOfGames44And57And59GoToTheirOwnIntervalsInNormalMode) {
    // New users get 10 s and old users 40 s, with the general default of 30 s between them. At 20
    // s only a request measured against the new user's interval shows, so the outcome tells which
    // interval was used.
    platform::ConfigValues remote;
    for (const char* key : {"config_capping_time_inter_ads_ridodi_divizez_new_user",
                            "config_capping_time_inter_ads_brainrot_sound_new",
                            "config_capping_time_inter_ads_brainrot_challenge_new"})
        remote[key] = "10";
    for (const char* key : {"config_capping_time_inter_ads_ridodi_divizez_old_user",
                            "config_capping_time_inter_ads_brainrot_sound_old",
                            "config_capping_time_inter_ads_brainrot_challenge_old"})
        remote[key] = "40";
    LaunchAds(remote);
    StartAds();
    struct Case {
        LEVEL_NAME game;
        bool challenge;
        bool oldUser;
        double secondsAfterReset;
        bool shows;
        // Tells the general path from the routed ones, which show the ad without an event of this
        // name.
        bool byName;  // only the general path logs the placement
    };
    // Rows at 20 s expect a show for a new user of a routed game and a refusal for an old one. In
    // challenge mode, or with LVL_EGG, the general 30 s apply: 20 s is refused and 30.001 s shows.
    // The old user's row at 40.001 s shows that the refusals came from the interval and not from a
    // closed path.
    const Case cases[] = {
        {LEVEL_NAME::LVL_VEROZARUVUVOV, false, false, 20, true, false},
        {LEVEL_NAME::LVL_VEROZARUVUVOV, false, true, 20, false, false},
        {LEVEL_NAME::LVL_BRAINROT, false, false, 20, true, false},
        {LEVEL_NAME::LVL_BRAINROT, false, true, 20, false, false},
        {LEVEL_NAME::LVL_BRAINROT_MINIGAMES, false, false, 20, true, false},
        {LEVEL_NAME::LVL_BRAINROT_MINIGAMES, false, true, 20, false, false},
        {LEVEL_NAME::LVL_BRAINROT_MINIGAMES, false, true, 40.001, true, false},
        {LEVEL_NAME::LVL_VEROZARUVUVOV, true, false, 20, false, false},  // challenge: the general 30 s
        {LEVEL_NAME::LVL_VEROZARUVUVOV, true, false, 30.001, true, true},
        {LEVEL_NAME::LVL_EGG, false, false, 20, false, false},
        {LEVEL_NAME::LVL_EGG, false, false, 30.001, true, true},
    };
    for (const auto& c : cases) {
        // High enough for the general path's level gate, so the interval alone decides.
        Store().SetDisplayLevel(10);
        // Four days of play make an old user and one day a new one.
        Store().SetDaysPlaying(c.oldUser ? 4 : 1);
        GameFlowLink::currentMinigame = c.game;
        GameFlowLink::challengeMode = c.challenge;
        // Restarts every interstitial family together, so whichever interval the request is routed
        // to has the same elapsed time.
        TalmorAdManager::ResetCappingTimeAds();
        Advance(c.secondsAfterReset);
        const int before = InterstitialShows();
        ClearReports();
        TalmorAdManager::ShowInterAdsEndGame("inter_end_game_win_next", false);
        const std::string row =
            ToString(c.game) + (c.challenge ? " challenge" : " normal") + (c.oldUser ? " old" : " new");
        EXPECT_EQ(InterstitialShows() - before, c.shows ? 1 : 0) << row;
        EXPECT_EQ(CountEvents("inter_end_game_win_next"), c.byName ? 1 : 0) << row;
        if (c.shows) CloseAndReload();
    }
    // The routed variants know no level gate either.
    Store().SetDisplayLevel(1);
    GameFlowLink::challengeMode = false;
    GameFlowLink::currentMinigame = LEVEL_NAME::LVL_BRAINROT;
    Store().SetDaysPlaying(1);
    Advance(60);
    const int before = InterstitialShows();
    // Level 1 is below the general limit of 4 and the request is not forced, so it shows only
    // because the routed path does not look at the level.
    TalmorAdManager::ShowInterAdsEndGame("inter_end_game_win_home", false);
    EXPECT_EQ(InterstitialShows() - before, 1);
}

TEST_F(TalmorAdManagerTest, TheTeaBreakVariantsUseTheirOwnIntervals) {
    StartAds();
    // These variants announce the ad with a tea break before it shows, so the break's UI has to
    // exist before the first request.
    BuildUiTeaBreak();
    struct Case {
        void (*show)(const std::string&);
        int seconds;
    };
    const Case cases[] = {{&TalmorAdManager::ShowInterstitialInGame, 30},
                          {&TalmorAdManager::ShowInterstitialInGameFruit, 45},
                          {&TalmorAdManager::ShowInterstitialInGameSolitaire, 75},
                          {&TalmorAdManager::ShowInterstitialInGameBrainrotMergeNewUser, 75},
                          {&TalmorAdManager::ShowInterstitialGameBrainrotMergeOldUser, 75}};
    for (const auto& c : cases) {
        TalmorAdManager::ResetCappingTimeAds();
        // Half a second short of the interval, so the request is refused. The 0.501 s added below
        // bring it a millisecond past.
        Advance(c.seconds - 0.5);
        c.show("inter_ingame");
        EXPECT_FALSE(UiTeaBreak::Instance->IsOnBreak()) << c.seconds;
        Advance(0.501);
        c.show("inter_ingame");
        ASSERT_TRUE(UiTeaBreak::Instance->IsOnBreak()) << c.seconds;
        ASSERT_TRUE(StepUntilAdOnScreen());
        CloseAd();
        // The next case first expects that no break is running, so this one has to end completely
        // before the loop goes on.
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return !UiTeaBreak::Instance->IsOnBreak(); }, 120));
    }
}

TEST_F(TalmorAdManagerTest, TheJournalHoldsTheRequestsAsTheGameMadeThemNotTheirInnerSteps) {
    StartAds();
    // Drops what the start of the ads recorded, so the journal begins with the calls below.
    TalmorAdManager::ClearRecorded();
    // An end-of-game request for this game is passed on to a variant of its own. That inner call
    // must not appear in the journal.
    GameFlowLink::currentMinigame = LEVEL_NAME::LVL_VEROZARUVUVOV;
    TalmorAdManager::InitCappingTime();
    TalmorAdManager::ShowInterAdsEndGame("inter_end_game_win_home", true);
    TalmorAdManager::ShowInterstitial("inter_level_normal", true);
    TalmorAdManager::ShowInterstitialInGame("inter_ingame");
    TalmorAdManager::ShowAdsReward([] {}, "video_keep_going");
    TalmorAdManager::LoadBannerCollab(false);
    using Call = TalmorAdManager::RecordedCall;
    // The argument text is the placement, followed by ",force" when the request was forced. Calls
    // without a placement are kept with an empty text.
    EXPECT_EQ(TalmorAdManager::recordedCalls,
              (std::vector<Call>{{"InitCappingTime", ""},
                                 {"ShowInterAdsEndGame", "inter_end_game_win_home,force"},
                                 {"ShowInterstitial", "inter_level_normal,force"},
                                 {"ShowInterstitialInGame", "inter_ingame"},
                                 {"ShowAdsReward", "video_keep_going"},
                                 {"LoadBannerCollab", ""}}));
    // The end-of-game request is not counted under this name, only the direct call is.
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 1);
}

TEST_F(TalmorAdManagerTest, TheCollapsibleBannerIsAskedForAtMostOncePerIntervalUnlessForced) {
    // Stands in the scene before the requests, since its recorded calls show which of them got
    // through to the banner.
    auto* collab =
        engine::GameObject::Create("AdmobMediationController")->AddComponent<AdmobMediationController>();
    SetClock(100);
    TalmorAdManager::InitCappingTime();
    SetClock(105);
    // 5 s after the stamp and within the default 15 s, so nothing is asked for. The forced call
    // that follows goes through at the same moment.
    TalmorAdManager::LoadBannerCollab(false);
    EXPECT_TRUE(collab->recordedCalls.empty());
    TalmorAdManager::LoadBannerCollab(true);
    SetClock(115);
    // 15 s after the stamp of 100, so the request is let through. The forced load at 105 did not
    // restart the interval, or only 10 s would have passed and this one would be refused.
    TalmorAdManager::LoadBannerCollab(false);
    // Hiding looks at no interval: it reaches the controller right after a load.
    TalmorAdManager::HideBannerCollab();
    EXPECT_EQ(collab->recordedCalls,
              (std::vector<std::string>{"LoadBannerAd", "LoadBannerAd", "DestroyBannerView:false"}));
}

}  // namespace
