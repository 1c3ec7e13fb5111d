/*
 * Drives the ad facade and its mediation back end against the simulated SDK, and checks what they
 * request, show and report. A test usually picks settings, launches, starts the facade, asks for
 * an ad, closes it and then reads the SDK's request lists and the recorded analytics and
 * attribution. Callbacks arrive only as frames are stepped, so results are read after stepping.
 * Preferences survive a relaunch while the SDK, its settings and the launch state do not, which is
 * why counts kept in preferences are compared with an earlier reading.
 */
#include "AdsServiceFixture.h"

namespace {

using platform::AdFormat;
using platform::LoadOutcome;
using platform::MediationSdk;
using ShowType = AdEnums::ShowType;

class MaxMediationControllerTest : public AdsServiceTest {};

// The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 3 waits 8
// seconds, attempt 6 waits 64, and so do 7 and 30. It needs no launch, so it runs without the
// fixture.
TEST(MaxMediationControllerRetry, TheBackOffDoublesFromTwoSecondsUpToSixtyFour) {
    const std::pair<int, double> table[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                            {5, 32}, {6, 64}, {7, 64}, {30, 64}};
    for (const auto& [attempt, seconds] : table)
        EXPECT_EQ(MaxMediationController::RetryDelaySeconds(attempt), seconds);
}

// Seven failed loads, one fill, a show, then a failure again: the waits between load requests.
TEST_F(MaxMediationControllerTest, FailedLoadsRetryAfter2To64SecondsAndASuccessStartsOver) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        auto settings = Quick();
        auto& unit = Unit(settings, platform::AdFormatSettingName(format));
        // Nine scripted outcomes, used one per load: requests 0 to 6 fail, request 7 fills, and
        // request 8, made after the ad closes, fails. Request 9 is the retry of that last failure,
        // which makes the ten requests counted below.
        unit.outcomes = std::vector<LoadOutcome>(7, LoadOutcome::Fail);
        unit.outcomes.push_back(LoadOutcome::Fill);
        unit.outcomes.push_back(LoadOutcome::Fail);
        unit.rewardSeconds = 0;
        LaunchAds({}, settings);
        // Init is called directly because StartAds waits for every full-screen unit to be ready,
        // and this one stays empty through seven failures.
        TalmorAdManager::Init();
        auto& backEnd = BackEnd();
        const std::string unitId =
            format == AdFormat::Interstitial ? backEnd.interstitialAdUnitId : backEnd.rewardedAdUnitId;
        auto loaded = [&] {
            return format == AdFormat::Interstitial ? backEnd.IsLoadInterstitial()
                                                    : backEnd.IsLoadRewardedAd();
        };
        // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 seconds, so the step limit
        // is far above the 600 used elsewhere.
        ASSERT_TRUE(engine::Runtime::StepUntil(loaded, 60 * 300));
        // The fill must clear the attempt count. Otherwise the next failure would wait 64 seconds
        // instead of 2.
        EXPECT_EQ(format == AdFormat::Interstitial ? backEnd.interstitialRetryAttempt
                                                   : backEnd.rewardedRetryAttempt,
                  0);
        if (format == AdFormat::Interstitial)
            backEnd.ShowInterstitial("p");
        else
            backEnd.ShowRewardedAd("p");
        ASSERT_TRUE(StepUntilAdOnScreen());
        CloseAd();  // reloads at once: the ninth outcome fails
        // Long enough for the 2-second retry but too short for the 4-second one after it, so the
        // request count stays at ten even if that retry fails too.
        engine::Runtime::StepSeconds(3);

        const auto requests = MediationSdk::LoadRequestsOf(unitId);
        ASSERT_EQ(requests.size(), 10u) << platform::AdFormatLabel(format);
        const double expected[] = {2, 4, 8, 16, 32, 64, 64};
        // Entry i is the wait after failure number i + 1. For i = 2 the third request failed, and
        // the fourth must follow 8 seconds later, give or take the frames allowed.
        for (size_t i = 0; i < 7; ++i) {
            const double wait = requests[i + 1].time - requests[i].time;
            // The failure arrives a frame after the request, the retry within a frame of its time.
            EXPECT_GE(wait, expected[i]) << i;
            EXPECT_LE(wait, expected[i] + 3 * engine::Runtime::kHeadlessFrame) << i;
        }
        // Request 8 is the reload after the close and request 9 its retry, so the back-off has to
        // be at its first step again.
        const double afterSuccess = requests[9].time - requests[8].time;
        EXPECT_GE(afterSuccess, 2);
        EXPECT_LE(afterSuccess, 2 + 3 * engine::Runtime::kHeadlessFrame);
    }
}

TEST_F(MaxMediationControllerTest, TheFirstFacadeStaysAndBeforeItsStartEveryRequestIsHarmless) {
    AdManager& first = Facade();
    // The handle turns false once its object is destroyed, which shows that the second facade
    // removed itself within the frame.
    engine::Ref<AdManager> later(AdManager::Create());
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(&Facade(), &first);
    EXPECT_FALSE(later);  // the later one removed its own object, its back end with it
    EXPECT_EQ(first.Mediation(), nullptr);
    EXPECT_FALSE(first.ShowAd("p", ShowType::INTERSTITIAL));
    EXPECT_FALSE(first.IsReady());
    // With no back end a reward request still answers with a status the caller can act on, here
    // that neither a video nor an interstitial was available.
    EXPECT_EQ(first.ShowAdsReward([] {}, "p", true), RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_FALSE(first.ShowBanner());
    first.ShowMREC(true);
    first.ShowAOA();
    EXPECT_FALSE(first.IsShowingAds());
    EXPECT_TRUE(MediationSdk::LoadRequests().empty());
    // The call is recorded even though there was no back end to carry it out.
    EXPECT_EQ(first.CountOf("ShowAOA"), 1);
}

TEST_F(MaxMediationControllerTest, TheFacadeRefusesWhatIsNotLoadedAndAsksForALoad) {
    StartAds();
    bool closed = false;
    Facade().onClosed = [&closed] { closed = true; };
    // NO_AD counts as a success: it returns true and runs the close callback within the call,
    // before any frame, so a caller waiting for the close can go on.
    EXPECT_TRUE(Facade().ShowAd("p", ShowType::NO_AD));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Shows().empty());  // the SDK untouched
    // Neither of these types can be shown through ShowAd, even with every full-screen unit loaded.
    EXPECT_FALSE(Facade().ShowAd("p", ShowType::BANNER));
    EXPECT_FALSE(Facade().ShowAd("p", ShowType::INTERSTITIAL_REWARD));

    // Use the interstitial up; the next request is refused, logged and reloads.
    EXPECT_TRUE(Facade().ShowAd("first", ShowType::INTERSTITIAL));
    ASSERT_TRUE(StepUntilAdOnScreen());
    // Swapped while the ad is still on screen, because closing it reloads at once. With the quick
    // settings that reload would fill within CloseAd's two frames and the second request would be
    // accepted.
    platform::UseAdsStandInSettings([] {
        auto settings = Quick();
        Unit(settings, "interstitial").fillRate = 0;
        return settings;
    }());
    CloseAd();
    // Taken after the close has made its own reload, so the one extra load belongs to the refused
    // request alone.
    const size_t loadsBefore = MediationSdk::LoadRequestsOf(BackEnd().interstitialAdUnitId).size();
    ClearReports();
    EXPECT_FALSE(Facade().ShowAd("second", ShowType::INTERSTITIAL));
    EXPECT_EQ(CountEvents("Monetize_no_interstitial"), 1);
    EXPECT_EQ(MediationSdk::LoadRequestsOf(BackEnd().interstitialAdUnitId).size(), loadsBefore + 1);
}

TEST_F(MaxMediationControllerTest, APaidImpressionIsReportedEverywhereAndRaisesTheFacadeEvent) {
    struct Case {
        bool challenge;
        LEVEL_NAME game;
        std::string mode;
    };
    // The first two cases share a minigame, so the second shows that challenge mode takes
    // precedence over its name. The third shows that having no minigame is still reported, as
    // NONE.
    for (const Case& c :
         {Case{false, LEVEL_NAME::LVL_EGG, "LVL_EGG"}, Case{true, LEVEL_NAME::LVL_EGG, "CHALLENGE"},
          Case{false, LEVEL_NAME::NONE, "NONE"}}) {
        LaunchAds();
        StartAds();
        GameFlowLink::challengeMode = c.challenge;
        GameFlowLink::currentMinigame = c.game;
        std::vector<ImpressionData> raised;
        Facade().OnRevenuePaid.AddListener([&raised](const ImpressionData& data) { raised.push_back(data); });
        // Preferences outlive the relaunch in each round, so the counter is compared with its
        // value before the show. It wraps at 3: from 2 it goes to (2 + 1) % 3 = 0.
        const int thresholdCount = engine::Prefs::GetInt("NumberShowAdsThre3", 0);
        Facade().ShowAd("inter_end_game_win", ShowType::INTERSTITIAL);
        ASSERT_TRUE(StepUntilAdOnScreen());
        CloseAd();
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].AdFormat, "INTER");
        EXPECT_EQ(raised[0].Placement, "inter_end_game_win");
        EXPECT_EQ(raised[0].CountryCode, "US");
        EXPECT_EQ(raised[0].NetworkName, "Sandbox Network");
        EXPECT_EQ(raised[0].AdUnitIdentifier, BackEnd().interstitialAdUnitId);
        EXPECT_EQ(CountEvents("ad_impression"), 1);
        EXPECT_EQ(CountEvents("ad_impression_brisvel"), 1);
        ASSERT_EQ(CountEvents("show_ad"), 1);
        const auto showAd = EventsNamed("show_ad")[0];
        // Looked up by position, so mode_play has to stay the second parameter of show_ad.
        EXPECT_EQ(showAd.parameters[1], platform::Parameter("mode_play", c.mode));
        EXPECT_EQ(back.attribution->OfKind("ad_revenue").size(), 1u);
        EXPECT_EQ(engine::Prefs::GetInt("NumberShowAdsThre3", 0), (thresholdCount + 1) % 3);  // counted
        EXPECT_EQ(back.attribution->OfKind("event").size(), 1u);
        EXPECT_EQ(back.attribution->OfKind("event")[0].name, "event_interstitial_ad_impression");
    }
}

TEST_F(MaxMediationControllerTest, TheUserTypeFollowsTheAdsWatchedInThisRun) {
    StartAds();
    // Raises the SDK's paid event directly, so the watch counters can be driven to their
    // thresholds without loading or showing an ad.
    auto revenue = [](AdFormat format) {
        platform::AdInfo info{"unit", platform::AdFormatLabel(format), "Net", "p", 0.001};
        auto& events = format == AdFormat::Rewarded ? MediationSdk::Rewarded() : MediationSdk::Interstitial();
        events.OnAdRevenuePaidEvent.Invoke("unit", info);
    };
    std::vector<std::string> types;
    // The dash stands for no value written yet, which lets the comparison fail readably instead of
    // reading the back of an empty list.
    auto lastType = [this] {
        auto properties = back.analytics->UserProperties("user_type");
        return properties.empty() ? std::string("-") : properties.back().value;
    };
    // Nine interstitials leave the player FREE and the tenth changes the type. Rewarded ads have a
    // threshold of their own, five, and passing both gives SUPER_ADS.
    for (int i = 1; i <= 9; ++i) revenue(AdFormat::Interstitial);
    EXPECT_EQ(PlayerDataManager::GetUserType(), USER_TYPE::FREE);
    revenue(AdFormat::Interstitial);  // the tenth
    EXPECT_EQ(PlayerDataManager::GetUserType(), USER_TYPE::WATCH_10_INTER);
    types.push_back(lastType());
    for (int i = 1; i <= 4; ++i) revenue(AdFormat::Rewarded);
    EXPECT_EQ(PlayerDataManager::GetUserType(), USER_TYPE::WATCH_10_INTER);
    revenue(AdFormat::Rewarded);  // the fifth: both thresholds passed
    EXPECT_EQ(PlayerDataManager::GetUserType(), USER_TYPE::SUPER_ADS);
    types.push_back(lastType());
    revenue(AdFormat::Interstitial);  // every later one writes the inter type, then the super type
    EXPECT_EQ(PlayerDataManager::GetUserType(), USER_TYPE::SUPER_ADS);
    EXPECT_EQ(types, (std::vector<std::string>{"USER_WATCH_10_INTER", "USER_SUPER_ADS"}));
    EXPECT_EQ(BackEnd().numberWatchInter, 11);
    EXPECT_EQ(BackEnd().numberWatchReward, 5);
}

TEST_F(MaxMediationControllerTest, TheAppOpenAdShowsOnAResumeButNotAfterAnInterstitialOrAPermissionDialog) {
    StartAds();
    auto& backEnd = BackEnd();
    // One suspended frame, then two running ones, so the resume is noticed and a show it triggers
    // is requested before the test looks.
    auto resume = [] {
        engine::Runtime::SetSuspended(true);
        engine::Runtime::StepFrames(1);
        engine::Runtime::SetSuspended(false);
        engine::Runtime::StepFrames(2);
    };
    // Counts show requests made so far in this launch, not ads on screen, so the expected number
    // only grows through the test.
    auto appOpenShows = [] {
        return std::count_if(Shows().begin(), Shows().end(),
                             [](const platform::ShowRequest& s) { return s.format == AdFormat::AppOpen; });
    };

    // The resume that ends an interstitial skips it, and clears the mark.
    Facade().ShowAd("inter_choose_level", ShowType::INTERSTITIAL);
    EXPECT_TRUE(Facade().IsShowingAds());
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    EXPECT_EQ(appOpenShows(), 0);
    EXPECT_FALSE(backEnd.isAdsShowing);

    // After a permission dialog: none either, and the flag is cleared.
    Helper::IsPausePermission = true;
    resume();
    EXPECT_EQ(appOpenShows(), 0);
    EXPECT_FALSE(Helper::IsPausePermission);

    // A plain return to the foreground shows it.
    resume();
    ASSERT_EQ(appOpenShows(), 1);
    ASSERT_TRUE(StepUntilAdOnScreen());
    // Read before the close, whose callback arrives one frame later. That is why the capping time
    // expected below is this value plus one frame.
    const double closedAt = engine::Clock::Monotonic();
    CloseAd();
    // Its own close is a resume too, but one load shows once: it asks for a new one instead.
    EXPECT_EQ(appOpenShows(), 1);
    EXPECT_FALSE(MediationSdk::Showing());
    // A closed app-open ad restarts every interval, the collapsible one included.
    EXPECT_DOUBLE_EQ(TalmorAdManager::cappedTime, closedAt + engine::Runtime::kHeadlessFrame);
    EXPECT_DOUBLE_EQ(TalmorAdManager::cappedTimeCollab, TalmorAdManager::cappedTime);
    // An app-open ad serves a single show, so the next resume has to wait until the reload that
    // followed the close has filled.
    EXPECT_TRUE(engine::Runtime::StepUntil(
        [&] { return MediationSdk::IsAdReady(AdFormat::AppOpen, backEnd.appOpenAdUnitId); }, 60));
    resume();
    EXPECT_EQ(appOpenShows(), 2);  // reloaded: the next resume shows it again
}

TEST_F(MaxMediationControllerTest, TheMrecSitsAboveTheBannerByDensity) {
    struct Case {
        float density, margin;
    };
    for (const Case c :
         {Case{1.0f, 250}, Case{1.75f, 170}, Case{2.625f, 150}, Case{2.75f, 150}, Case{3.5f, 130}}) {
        // The position is in density-independent units. The ad is 300 wide, so x is half the
        // screen less 150: at density 1 that is 540 - 150 = 390. The margin shrinks as density
        // grows. For y, the ad's 250 and the margin are taken off in pixels before dividing: at
        // 3.5 it is (1920 - 875 - 455) / 3.2 = 184.375.
        const auto at = MaxMediationController::ComputeMRecPosition(0, 0, 1080, 1920, c.density);
        EXPECT_EQ(at.margin, c.margin) << c.density;
        EXPECT_NEAR(at.x * c.density + 150 * c.density, 540, 1e-3) << c.density;  // centred
        EXPECT_NEAR(at.y, (1920 - 250 * c.density - c.margin * c.density) / (c.density - 0.3f), 1e-3);
    }
}

TEST_F(MaxMediationControllerTest, AnMrecSetUpAgainKeepsOneSetOfCallbacksSoItsRevenueIsReportedOnce) {
    auto settings = Quick();
    // The first load fails on purpose, so the facade starts without an MREC and the show request
    // below has to run the set-up a second time.
    Unit(settings, "mrec").outcomes = {LoadOutcome::Fail, LoadOutcome::Fill};
    LaunchAds({}, settings);
    StartAds();
    auto& backEnd = BackEnd();
    EXPECT_FALSE(backEnd.isMRecLoaded);
    Facade().ShowMREC(true);  // not loaded: the set-up runs again
    EXPECT_FALSE(Facade().IsShowingMrec());
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(backEnd.isMRecLoaded);
    // A second set-up that added its callbacks again would leave two listeners here, and each
    // impression would be reported twice.
    EXPECT_EQ(MediationSdk::MRec().OnAdRevenuePaidEvent.listenerCount(), 1u);
    // The earlier request is not remembered. Once the ad has loaded it has to be asked for again
    // before it shows.
    Facade().ShowMREC(true);
    EXPECT_TRUE(Facade().IsShowingMrec());
    engine::Runtime::StepFrames(2);
    int mrecReports = 0;
    // The banner reports ad_revenue as well, so the records are told apart by their ad_type value.
    for (const auto& record : back.attribution->OfKind("ad_revenue"))
        for (const auto& [key, value] : record.values)
            if (key == "ad_type" && value == "MREC") ++mrecReports;
    EXPECT_EQ(mrecReports, 1);
    EXPECT_EQ(CountEvents("show_ad"), 0);  // views report to the revenue reporter only
    Facade().ShowMREC(false);
    EXPECT_FALSE(Facade().IsShowingMrec());
    // Hiding keeps the view in the SDK and only makes it invisible.
    EXPECT_FALSE(MediationSdk::AdView(backEnd.mrecAdUnitId)->visible);
}

TEST_F(MaxMediationControllerTest, TheBannerShowsAtTheBottomAndDarkensItsBackgroundOnceLoaded) {
    // StartAds is avoided because it clears the reports at its end, and the banner's first revenue
    // record is checked below.
    TalmorAdManager::Init();
    engine::Runtime::StepFrames(3);
    auto& backEnd = BackEnd();
    EXPECT_TRUE(Facade().Mediation()->IsBannerLoaded());
    const auto banner = MediationSdk::AdView(backEnd.bannerAdUnitId);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->background, (engine::Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(backEnd.GetHeightBannerView(), 50.f);
    bool sentBanner = false;
    for (const auto& record : back.attribution->OfKind("ad_revenue"))
        for (const auto& [key, value] : record.values) sentBanner |= key == "ad_type" && value == "banner";
    EXPECT_TRUE(sentBanner);
    // Hides the mediation's own banner too, and ShowBannerMediation brings the same unit back
    // without a new start.
    TalmorAdManager::HideBannerCollab();
    EXPECT_FALSE(MediationSdk::AdView(backEnd.bannerAdUnitId)->visible);
    TalmorAdManager::ShowBannerMediation();
    EXPECT_TRUE(MediationSdk::AdView(backEnd.bannerAdUnitId)->visible);
}

TEST_F(MaxMediationControllerTest, ClicksReachTheAttributionService) {
    StartAds();
    Facade().ShowAd("p", ShowType::INTERSTITIAL);
    ASSERT_TRUE(StepUntilAdOnScreen());
    // The click has to come while the ad is on screen, so it precedes the close in both rounds.
    MediationSdk::ClickShowingAd();
    CloseAd();
    Facade().ShowAd("p", ShowType::VIDEO_REWARD);
    ASSERT_TRUE(StepUntilAdOnScreen());
    MediationSdk::ClickShowingAd();
    CloseAd();
    std::vector<std::string> names;
    for (const auto& record : back.attribution->OfKind("event")) names.push_back(record.name);
    // Two shows give three events: the interstitial reports its impression and its click, the
    // rewarded video only its click. The order matters, since the interstitial's click is then
    // read at index 1.
    EXPECT_EQ(names,
              (std::vector<std::string>{"event_interstitial_ad_impression", "event_interstitial_ad_clicked",
                                        "event_video_reward_clicked"}));
    const auto clicked = back.attribution->OfKind("event")[1];
    EXPECT_EQ(clicked.values, (platform::TextMap{{"interstitial_ad_clicked", "interstitial_ad_clicked"}}));
}

}  // namespace
