// The second network's app-open ad: loads of its unit, a show of a held ad, the reload after a close
// or a presentation failure, and its revenue reported in dollars.
#include "AdsServiceFixture.h"
#include "platform/ads/CollabBannerSdk.h"
#include "services/ads/AppOpenAdManager.h"

namespace {

namespace collab = platform::collab;

class AppOpenAdManagerTest : public AdsServiceTest {
protected:
    // The base fixture launches first. Only then is the second network's SDK reset and given its
    // settings, and the manager's launch state is cleared last, so a test starts with no ad held
    // from an earlier one.
    void SetUp() override {
        AdsServiceTest::SetUp();
        Use({});
        AppOpenAdManager::ResetLaunchState();
    }
    void TearDown() override {
        // Undone in the opposite order: the manager lets go first, then the SDK behind its ads is
        // reset, then the base fixture.
        AppOpenAdManager::ResetLaunchState();
        collab::Sdk::Reset();
        AdsServiceTest::TearDown();
    }
    // Replaces the SDK's state and settings, so a test may call it again to override what SetUp
    // chose. Outcomes are used one per load, in order; with an empty list the tests rely on a load
    // filling.
    static void Use(std::vector<collab::AppOpenFill> outcomes, bool displayFails = false) {
        collab::Sdk::Reset();
        collab::StandInSettings settings;
        settings.appOpen.outcomes = std::move(outcomes);
        settings.appOpen.latencySeconds = 0;
        settings.appOpen.displayFails = displayFails;
        // In dollars, equal to 3500 micros. An amount passed on in micros would miss the expected
        // value by a factor of a million.
        settings.appOpen.revenue = 0.0035;
        collab::UseStandInSettings(settings);
    }
    static AppOpenAdManager& Manager() { return AppOpenAdManager::Instance(); }
    static bool StepUntilHeld() {
        return engine::Runtime::StepUntil([] { return Manager().IsAdAvailable(); }, 60);
    }
    static size_t AppOpenLoads() {
        size_t count = 0;
        for (const auto& load : collab::Sdk::Loads()) count += load.kind == "app_open";
        return count;
    }
    // Filters on the network as well as the kind, because the mediation's impressions land in the
    // same attribution records as ad_revenue.
    std::vector<double> AppOpenRevenues() const {
        std::vector<double> revenues;
        for (const auto& record : back.attribution->records)
            if (record.kind == "ad_revenue" && record.network == "appopenads")
                revenues.push_back(record.revenue);
        return revenues;
    }
};

TEST_F(AppOpenAdManagerTest, ALoadKeepsTheAdOnlyWhenItFillsAndAShowWithNoneHeldLoadsInstead) {
    Use({collab::AppOpenFill::Fail, collab::AppOpenFill::Fill});
    Manager().LoadAd();
    engine::Runtime::StepFrames(3);
    EXPECT_FALSE(Manager().IsAdAvailable());
    // Any non-zero start would do; it makes the reset to 0 by the show request visible.
    Manager().numberRequest = 4;
    Manager().ShowAdIfAvailable();
    EXPECT_EQ(Manager().numberRequest, 0);
    ASSERT_TRUE(StepUntilHeld());
    EXPECT_EQ(AppOpenLoads(), 2u);
    EXPECT_EQ(collab::Sdk::Loads().back().adUnitId, AppOpenAdManager::kAppOpenUnit);
    EXPECT_TRUE(collab::Sdk::Loads().back().request.extras.empty());
    // The load begun by a show request only leaves an ad held. It is not put on screen when it
    // arrives.
    EXPECT_FALSE(collab::Sdk::IsShowingAppOpen());
}

TEST_F(AppOpenAdManagerTest, AShownAdReportsItsRevenueInDollarsAndIsReplacedWhenClosed) {
    Manager().LoadAd();
    ASSERT_TRUE(StepUntilHeld());
    // Kept past the close, so the replacement can be told apart from it and its destruction
    // checked.
    auto first = Manager().appOpenAd;
    Manager().ShowAdIfAvailable();
    EXPECT_TRUE(Manager().isFirtShow);
    engine::Runtime::StepFrames(1);
    ASSERT_TRUE(collab::Sdk::IsShowingAppOpen());
    ASSERT_TRUE(collab::Sdk::CloseShowingAppOpen());
    // Opened (and paid) arrive once the app runs again, then closed: a fresh load follows.
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [&] { return Manager().IsAdAvailable() && Manager().appOpenAd != first; }, 60));
    EXPECT_FALSE(Manager().isShowingAd);
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_EQ(AppOpenRevenues().size(), 1u);
    EXPECT_NEAR(AppOpenRevenues()[0], 0.0035, 1e-12);  // 3500 micros
    EXPECT_EQ(AppOpenLoads(), 2u);
}

TEST_F(AppOpenAdManagerTest, AnAdThatFailsToPresentIsDroppedAndLoadedAgain) {
    Use({}, true);
    Manager().LoadAd();
    ASSERT_TRUE(StepUntilHeld());
    auto failing = Manager().appOpenAd;
    Manager().ShowAdIfAvailable();
    // Compares handles instead of asking for availability, since the failed ad may already have
    // been replaced by a held one.
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return Manager().appOpenAd != failing; }, 60));
    EXPECT_TRUE(failing->IsDestroyed());
    ASSERT_TRUE(StepUntilHeld());
    EXPECT_FALSE(Manager().isShowingAd);
    EXPECT_EQ(Manager().numberRequest, 0);
    EXPECT_TRUE(AppOpenRevenues().empty());
    EXPECT_EQ(collab::Sdk::UsesAfterDestroy(), 0);
}

TEST_F(AppOpenAdManagerTest, OnlyTheNewestOfOverlappingLoadsIsKept) {
    Manager().LoadAd("unit-a");
    Manager().LoadAd("unit-b");
    // Both loads were requested before any frame ran, so they overlap, and the result of unit-a
    // must not end up as the held ad.
    engine::Runtime::StepFrames(3);
    ASSERT_TRUE(Manager().IsAdAvailable());
    EXPECT_EQ(Manager().appOpenAd->adUnitId(), "unit-b");
    EXPECT_EQ(Manager().recordedCalls, (std::vector<std::string>{"LoadAd:unit-a", "LoadAd:unit-b"}));
}

}  // namespace
