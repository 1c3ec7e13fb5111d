/*
 * Tests what a request for a rewarded ad returns, shows, logs and pays, from a loaded video down
 * to no ad at all. Begin launches the ad services with chosen fill settings and clears the startup
 * reports. A test then calls ShowAdsReward, brings the ad up, closes it and counts the runs of the
 * reward callback. Several tests go on to close an unrelated interstitial, because a reward left
 * pending by the earlier request would be paid there.
 */
#include "AdsServiceFixture.h"

namespace {

using platform::AdFormat;
using platform::MediationSdk;

class RewardedRequestTest : public AdsServiceTest {
protected:
    // Ad settings where the rewarded and the interstitial unit fill, or never do.
    static platform::AdsStandInSettings Filling(bool video, bool interstitial) {
        auto settings = Quick();
        if (!video) Unit(settings, "rewarded").fillRate = 0;
        if (!interstitial) Unit(settings, "interstitial").fillRate = 0;
        return settings;
    }
    // The five frames let the first ads load, so a test can ask for one at once. The reports are
    // cleared last, or the events of the startup would be counted with those of the request.
    void Begin(platform::AdsStandInSettings settings) {
        LaunchAds({}, std::move(settings));
        TalmorAdManager::Init();
        engine::Runtime::StepFrames(5);
        ClearReports();
    }
    // Gives an empty text when the dialog is missing or hidden, so a text left in a hidden dialog
    // does not count as shown.
    std::string DialogText() const {
        auto* dialog = PopupDialogCanvas::Instance();
        return dialog && dialog->isShow && dialog->text ? dialog->text->text : std::string();
    }
    // Keeps the order in which the events were logged, so the comparisons in the tests check the
    // sequence as well as the names.
    std::vector<std::string> Monetize() const {
        std::vector<std::string> names;
        for (const auto& name : EventNames())
            if (name.rfind("Monetize_", 0) == 0) names.push_back(name);
        return names;
    }
    int rewards = 0;
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
};

TEST_F(RewardedRequestTest, OfflineTheRequestSaysNoInternetAndLeavesTheSdkAlone) {
    Begin(Quick());
    // The network goes down after Begin has loaded the ads. The request is refused although a
    // video is ready, so being offline outranks a loaded ad.
    platform::Network::SetReachable(false);
    const size_t loads = MediationSdk::LoadRequests().size();
    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_keep_going"), RewardAdStatus::NoInternet);
    // Leaves time for a late load or show, which the checks below would then catch.
    engine::Runtime::StepSeconds(1);
    EXPECT_EQ(DialogText(), "No Internet!");
    EXPECT_EQ(MediationSdk::LoadRequests().size(), loads);
    EXPECT_TRUE(Shows().empty());
    EXPECT_EQ(Monetize(), (std::vector<std::string>{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}));
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedRequestTest, AVideoPaysOnceThroughItsRewardWithItsEvent) {
    Begin(Quick());
    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_x3_gold_end_game"), RewardAdStatus::ShowVideoReward);
    ASSERT_TRUE(StepUntilAdOnScreen());
    EXPECT_EQ(MediationSdk::Showing()->format, AdFormat::Rewarded);
    EXPECT_EQ(MediationSdk::Showing()->info.placement, "video_x3_gold_end_game");
    // Long enough for the reward to be earned. The next test closes after 2 s, which is too early.
    engine::Runtime::StepSeconds(6);
    CloseAd();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(CountEvents("vd_video_x3_gold_end_game"), 1);
    EXPECT_EQ(DialogText(), "");
    EXPECT_TRUE(Monetize().empty());
    // Nothing later pays it again: the next interstitial closes without a reward.
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return BackEnd().IsLoadInterstitial(); }, 60));
    Facade().ShowAd("inter_level_next", AdEnums::ShowType::INTERSTITIAL);
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedRequestTest, AVideoClosedBeforeItsRewardPaysNothingNowOrLater) {
    Begin(Quick());
    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_keep_going"), RewardAdStatus::ShowVideoReward);
    ASSERT_TRUE(StepUntilAdOnScreen());
    engine::Runtime::StepSeconds(2);
    CloseAd();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(CountEvents("vd_video_keep_going"), 0);
    EXPECT_EQ(TalmorAdManager::cappedTime, TalmorAdManager::kNever);  // an unpaid video restarts nothing
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return BackEnd().IsLoadInterstitial(); }, 60));
    BackEnd().SetInterBackup();  // even an interstitial marked as a stand-in finds nothing to pay
    Facade().ShowAd("p", AdEnums::ShowType::INTERSTITIAL);
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedRequestTest, WithoutAVideoAnInterstitialStandsInAndPaysExactlyOnceWhenClosed) {
    Begin(Filling(true, true));
    // The video loaded in Begin stays usable. The new settings apply to the loads that follow, so
    // once that video is spent no other takes its place.
    platform::UseAdsStandInSettings(Filling(false, true));
    // Use the video up so none is ready; the reload does not fill.
    BackEnd().ShowRewardedAd("burn");
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    // Drops the reports of the spent video, which would otherwise mix with those of the request
    // under test.
    ClearReports();
    ASSERT_FALSE(BackEnd().IsLoadRewardedAd());
    ASSERT_TRUE(BackEnd().IsLoadInterstitial());

    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_open_blind_bag"), RewardAdStatus::ShowInterstitialReward);
    // The mark tells the close handler to pay the waiting reward. It is cleared with that close,
    // so the interstitial further down pays nothing.
    EXPECT_TRUE(BackEnd().isBackupInter);
    ASSERT_TRUE(StepUntilAdOnScreen());
    EXPECT_EQ(MediationSdk::Showing()->format, AdFormat::Interstitial);
    engine::Runtime::StepSeconds(0.5);  // closed at once: the stand-in pays whether watched or not
    const double closedAt = engine::Clock::Monotonic();
    CloseAd();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(BackEnd().isBackupInter);
    EXPECT_GT(TalmorAdManager::cappedTime, closedAt);
    EXPECT_EQ(CountEvents("vd_video_open_blind_bag"), 0);  // no "vd_" event for the stand-in
    EXPECT_EQ(Monetize(), (std::vector<std::string>{"Monetize_no_reward"}));

    ASSERT_TRUE(engine::Runtime::StepUntil([] { return BackEnd().IsLoadInterstitial(); }, 60));
    Facade().ShowAd("inter_level_next", AdEnums::ShowType::INTERSTITIAL);
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedRequestTest, AStandInThatFailsToDisplayPaysNothingAndLeavesNoRewardBehind) {
    Begin(Filling(false, true));
    // The interstitial was already loaded under the good settings. The request therefore finds it
    // ready and returns ShowInterstitialReward, and the display fails afterwards.
    auto failing = Filling(false, true);
    Unit(failing, "interstitial").displayFails = true;
    platform::UseAdsStandInSettings(failing);
    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_shop_stamp"), RewardAdStatus::ShowInterstitialReward);
    engine::Runtime::StepFrames(2);
    EXPECT_FALSE(MediationSdk::Showing());
    EXPECT_FALSE(BackEnd().isBackupInter);
    // The callback must go with the failed display. If it stayed, a later ad could pay for a
    // request that showed nothing.
    EXPECT_FALSE(Facade().onGetReward);

    // A later, unrelated interstitial closes without paying the old request.
    platform::UseAdsStandInSettings(Filling(false, true));
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return BackEnd().IsLoadInterstitial(); }, 60));
    Facade().ShowAd("inter_level_next", AdEnums::ShowType::INTERSTITIAL);
    ASSERT_TRUE(StepUntilAdOnScreen());
    CloseAd();
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedRequestTest, WithNeitherTheRequestSaysNoVideoAndAsksForAnInterstitial) {
    Begin(Filling(false, false));
    // Begin has already asked for this unit, so the request is judged by the growth of the count.
    const size_t interLoads = MediationSdk::LoadRequestsOf(BackEnd().interstitialAdUnitId).size();
    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_reward_revive"),
              RewardAdStatus::NoVideoNoInterstitialReward);
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(DialogText(), "No Video!");
    EXPECT_TRUE(Shows().empty());
    EXPECT_GT(MediationSdk::LoadRequestsOf(BackEnd().interstitialAdUnitId).size(), interLoads);
    EXPECT_EQ(Monetize(), (std::vector<std::string>{"Monetize_no_reward", "Monetize_no_interstitial",
                                                     "Monetize_no_reward_no_interstitial"}));
    // Without its events when the caller says so; the dialog all the same.
    PopupDialogCanvas::Instance()->Hide();
    ClearReports();
    EXPECT_EQ(TalmorAdManager::ShowAdsReward(Reward(), "video_reward_revive", false),
              RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_TRUE(Monetize().empty());
    EXPECT_EQ(DialogText(), "No Video!");
    EXPECT_EQ(rewards, 0);
}

}  // namespace
