// The collapsible banner controller over the second network's stand-in and the started mediation
// facade: unit rotation, pruning of kept views, what each answer does to the mediation banner and the
// MREC, and the timed auto-destroy.
#include "AdsServiceFixture.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/DeviceViews.h"
#include "services/ads/AdmobMediationController.h"

namespace {

namespace collab = platform::collab;
using collab::BannerFill;

class AdmobMediationControllerTest : public AdsServiceTest {
protected:
    void TearDown() override {
        AdmobMediationController::ActAdsLoaded.RemoveAllListeners();
        AdmobMediationController::ActAdsCollabLoaded.RemoveAllListeners();
        collab::Sdk::Reset();
        AdsServiceTest::TearDown();
    }

    // A new launch: the stand-in answering loads in the next frame with these outcomes, then failures;
    // the mediation facade started with its banner on screen; a fresh controller.
    void StartCollab(std::vector<BannerFill> outcomes, platform::ConfigValues remote = {},
                     double latency = 0) {
        LaunchAds(std::move(remote));
        collab::Sdk::Reset();
        collab::StandInSettings settings;
        settings.banner.outcomes = std::move(outcomes);
        settings.banner.fill = BannerFill::Fail;
        settings.banner.latencySeconds = latency;
        collab::UseStandInSettings(settings);
        StartAds();
        controller =
            engine::GameObject::Create("AdmobMediationController")->AddComponent<AdmobMediationController>();
        AdmobMediationController::ActAdsLoaded.RemoveAllListeners();
        AdmobMediationController::ActAdsCollabLoaded.RemoveAllListeners();
        loadedEvents = collabEvents = 0;
        AdmobMediationController::ActAdsLoaded.AddListener([this] { ++loadedEvents; });
        AdmobMediationController::ActAdsCollabLoaded.AddListener([this] { ++collabEvents; });
    }

    static bool MediationBannerShown() {
        const auto banner = platform::MediationSdk::AdView(BackEnd().bannerAdUnitId);
        return banner && banner->visible;
    }
    bool KeptViewsShown() const {
        bool any = false;
        for (const auto& view : controller->_listBannerView) any |= view->IsVisible();
        return any;
    }
    // A request answered.
    void Request() {
        controller->LoadBannerAd();
        engine::Runtime::StepFrames(2);
    }

    AdmobMediationController* controller = nullptr;
    int loadedEvents = 0;
    int collabEvents = 0;
};

TEST_F(AdmobMediationControllerTest, RequestsRotateOverTheThreeUnitsAskingForTheCollapsibleBottomBanner) {
    StartCollab({});
    for (int i = 0; i < 4; ++i) controller->LoadBannerAd();
    const auto& loads = collab::Sdk::Loads();
    ASSERT_EQ(loads.size(), 4u);
    const std::string units[] = {"collab-collapsible-0", "collab-collapsible-1", "collab-collapsible-2",
                                 "collab-collapsible-0"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads[i].adUnitId, units[i]);
        EXPECT_EQ(loads[i].request.extras, (std::map<std::string, std::string>{{"collapsible", "bottom"}}));
    }
    EXPECT_EQ(controller->index, 4);
    EXPECT_EQ(controller->currentBannerView, controller->_listBannerView.back());
    EXPECT_EQ(controller->currentBannerView->size(), (collab::AdSize{411, 62}));  // full width, anchored
}

TEST_F(AdmobMediationControllerTest, MoreThanTenKeptViewsArePrunedToTheCurrentOneAtTheNextRequest) {
    StartCollab({});
    // Kept after each of twelve requests: the 11th still finds ten; the 12th finds eleven and keeps the
    // 11th beside its own.
    const size_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2};
    std::shared_ptr<AdmobMediationController::BannerView> eleventh;
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        controller->LoadBannerAd();
        EXPECT_EQ(controller->_listBannerView.size(), expected[i]);
        EXPECT_EQ(collab::Sdk::LiveViews().size(),
                  expected[i]);  // the others are destroyed, not just dropped
        if (i == 10) eleventh = controller->currentBannerView;
    }
    EXPECT_EQ(controller->_listBannerView.front(), eleventh);
    EXPECT_EQ(controller->_listBannerView.back(), controller->currentBannerView);
    controller->DestroyBannerView(false);  // two kept: nothing happens
    EXPECT_EQ(controller->_listBannerView.size(), 2u);
}

TEST_F(AdmobMediationControllerTest, EachAnswerDecidesBetweenTheMediationBannerAndTheCollapsibleOne) {
    struct Case {
        const char* name;
        BannerFill answer;
        bool mrecShowing;
        bool mediationBannerAfter;
        bool keptViewsShownAfter;
        int loadedEvents, collabEvents;
        bool stampRestarted;
    };
    const Case cases[] = {
        {"collapsible", BannerFill::Collapsible, false, false, true, 1, 1, true},
        {"collapsible over the MREC", BannerFill::Collapsible, true, false, true, 1, 1, true},
        {"ordinary", BannerFill::Ordinary, false, true, false, 1, 0, true},
        {"failure", BannerFill::Fail, false, true, false, 0, 0, false},
        {"failure while the MREC shows", BannerFill::Fail, true, false, true, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartCollab({c.answer});
        // As after an earlier collapsible banner: the mediation banner is hidden.
        Facade().HideBanner();
        if (c.mrecShowing) {
            Facade().ShowMREC(true);
            ASSERT_TRUE(engine::Runtime::StepUntil([] { return Facade().IsShowingMrec(); }, 600));
        }
        SetClock(1000);
        TalmorAdManager::cappedTimeCollab = 900;
        loadedEvents = collabEvents = 0;
        controller->LoadBannerAd();
        const double answeredAt = engine::Clock::Monotonic() + engine::Runtime::kHeadlessFrame;
        engine::Runtime::StepFrames(2);
        EXPECT_EQ(MediationBannerShown(), c.mediationBannerAfter);
        EXPECT_EQ(KeptViewsShown(), c.keptViewsShownAfter);
        EXPECT_EQ(loadedEvents, c.loadedEvents);
        EXPECT_EQ(collabEvents, c.collabEvents);
        EXPECT_EQ(controller->IsLoaded(), c.loadedEvents > 0);
        if (c.stampRestarted) {
            EXPECT_NEAR(TalmorAdManager::cappedTimeCollab, answeredAt, 1e-6);
            EXPECT_TRUE(TalmorAdManager::IsCappingCollab());  // the next end screen waits its 15 s
        } else {
            EXPECT_EQ(TalmorAdManager::cappedTimeCollab, 900);
        }
        // A collapsible banner hides the MREC; a failure leaves it as it was.
        EXPECT_EQ(Facade().IsShowingMrec(), c.answer == BannerFill::Fail && c.mrecShowing);
    }
}

TEST_F(AdmobMediationControllerTest, OnlyTheNewCollapsibleViewIsShownAndAnOrdinaryFillHidesThemAll) {
    StartCollab({BannerFill::Collapsible, BannerFill::Collapsible, BannerFill::Ordinary});
    Request();
    auto first = controller->currentBannerView;
    ASSERT_TRUE(first->IsExpanded());  // left enlarged: it would stand over the next one's strip
    Request();
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(controller->currentBannerView->IsVisible());
    controller->ShowBanner();  // a later show keeps it so
    EXPECT_FALSE(first->IsVisible());
    Request();
    for (const auto& view : controller->_listBannerView) EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(MediationBannerShown());
}

// Two requests answered in either order, each collapsible, ordinary or failed, the mediation banner
// asked for before, between or after the answers, the first banner collapsed or not before the second
// answers: after every frame at most one banner stands at the bottom edge, and a collapsible one on
// screen is the newest view.
TEST_F(AdmobMediationControllerTest, AtMostOneBottomBannerWhateverTheOrderOfLoadsAndShows) {
    const BannerFill fills[] = {BannerFill::Collapsible, BannerFill::Ordinary, BannerFill::Fail};
    const auto bottomBanners = [] {
        int count = 0;
        for (const engine::Rect& rect : platform::device_views::ShownRects())
            if (rect.y < 0.5f) ++count;
        return count;
    };
    for (BannerFill first : fills)
        for (BannerFill second : fills)
            for (bool secondAnswersFirst : {false, true})
                for (int mediationShowAt : {0, 1, 2})
                    for (bool collapseFirst : {false, true}) {
                        SCOPED_TRACE(
                            ::testing::Message()
                            << "first " << static_cast<int>(first) << ", second " << static_cast<int>(second)
                            << (secondAnswersFirst ? ", second answers first" : "") << ", mediation shown at "
                            << mediationShowAt << (collapseFirst ? ", first collapsed" : ""));
                        StartCollab({});
                        const auto request = [&](BannerFill fill, double latency) {
                            collab::StandInSettings settings;
                            settings.banner.fill = fill;
                            settings.banner.latencySeconds = latency;
                            collab::UseStandInSettings(settings);
                            controller->LoadBannerAd();
                        };
                        const auto step = [&](int frames) {
                            for (int i = 0; i < frames; ++i) {
                                engine::Runtime::StepFrames(1);
                                ASSERT_LE(bottomBanners(), 1);
                            }
                        };
                        if (mediationShowAt == 0) TalmorAdManager::ShowBannerMediation();
                        request(first, secondAnswersFirst ? 0.5 : 0.1);
                        step(3);
                        if (collapseFirst) collab::Sdk::CollapseTopBanner();
                        request(second, secondAnswersFirst ? 0.1 : 0.3);
                        step(12);
                        if (mediationShowAt == 1) TalmorAdManager::ShowBannerMediation();
                        step(30);
                        if (mediationShowAt == 2) TalmorAdManager::ShowBannerMediation();
                        controller->ShowBanner();
                        step(3);
                        for (const auto& view : collab::Sdk::LiveViews()) {
                            if (view->IsVisible() && view->IsLoaded()) {
                                EXPECT_EQ(view, controller->currentBannerView);
                            }
                        }
                    }
}

TEST_F(AdmobMediationControllerTest,
       TheAutoDestroyTakesTheCollapsibleBannerAwayAfterThreeSecondsOnlyWhenSwitchedOn) {
    struct Case {
        const char* remote;
        bool destroyed;
    };
    for (const Case c : {Case{"true", true}, Case{"false", false}}) {
        SCOPED_TRACE(c.remote);
        StartCollab({BannerFill::Collapsible}, {{"config_auto_destroy_collab", c.remote}});
        Request();
        auto collapsible = controller->currentBannerView;
        ASSERT_TRUE(collapsible->IsCollapsible());
        ASSERT_FALSE(MediationBannerShown());
        engine::Runtime::StepSeconds(2.8);
        EXPECT_FALSE(collapsible->IsDestroyed());
        engine::Runtime::StepSeconds(0.4);
        EXPECT_EQ(collapsible->IsDestroyed(), c.destroyed);
        EXPECT_EQ(MediationBannerShown(), c.destroyed);
        EXPECT_EQ(controller->_listBannerView.empty(), c.destroyed);
        // It stays the current view, and loaded, until the next request.
        EXPECT_EQ(controller->currentBannerView, collapsible);
        EXPECT_TRUE(controller->IsLoaded());
    }
}

TEST_F(AdmobMediationControllerTest, AViewTakenByTheAutoDestroyIsNeverUsedAgain) {
    StartCollab({BannerFill::Collapsible, BannerFill::Collapsible}, {{"config_auto_destroy_collab", "true"}});
    Request();
    engine::Runtime::StepSeconds(3.2);
    ASSERT_TRUE(controller->currentBannerView->IsDestroyed());
    controller->ShowBanner();
    controller->HideBanner();
    TalmorAdManager::HideBannerCollab();
    EXPECT_EQ(collab::Sdk::UsesAfterDestroy(), 0);
    Request();  // the next request replaces it and works as before
    EXPECT_TRUE(controller->currentBannerView->IsVisible());
    EXPECT_EQ(collab::Sdk::UsesAfterDestroy(), 0);
}

TEST_F(AdmobMediationControllerTest, AForcedDestroyAndTheControllersOwnEndTakeEveryViewAway) {
    StartCollab({BannerFill::Collapsible, BannerFill::Collapsible});
    Request();
    Request();
    controller->DestroyBannerView(true);
    EXPECT_TRUE(controller->_listBannerView.empty());
    EXPECT_EQ(controller->currentBannerView, nullptr);
    EXPECT_FALSE(controller->IsLoaded());
    EXPECT_TRUE(collab::Sdk::LiveViews().empty());
    controller->ShowBanner();  // nothing to show, nothing broken

    StartCollab({BannerFill::Collapsible}, {}, 0.5);
    controller->LoadBannerAd();
    engine::Destroy(controller->gameObject());
    engine::Runtime::StepSeconds(1);  // the answer was due after its controller had gone
    EXPECT_TRUE(collab::Sdk::LiveViews().empty());
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(AdmobMediationController::Instance.get(), nullptr);
}

TEST_F(AdmobMediationControllerTest,
       TheEndScreensGetANewCollapsibleBannerAtMostEveryFifteenSecondsAfterALoad) {
    StartCollab({BannerFill::Ordinary, BannerFill::Collapsible});
    SetClock(200);
    TalmorAdManager::LoadBannerCollab(true);  // the lobby list forces it
    engine::Runtime::StepFrames(2);
    SetClock(210);
    TalmorAdManager::LoadBannerCollab(false);
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(controller->index, 1);  // refused: the ordinary fill restarted the interval
    SetClock(216);
    TalmorAdManager::LoadBannerCollab(false);
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(controller->index, 2);
    EXPECT_TRUE(controller->currentBannerView->IsCollapsible());
    EXPECT_FALSE(MediationBannerShown());
}

}  // namespace

namespace {

// The MREC stands in the lower half, where an enlarged banner already up would cover half of it.
TEST_F(AdmobMediationControllerTest, TheMrecStaysHiddenWhileTheCollapsibleBannerIsEnlarged) {
    StartCollab({BannerFill::Collapsible});
    Request();
    ASSERT_TRUE(controller->IsShowingEnlarged());
    Facade().ShowMREC(true);
    engine::Runtime::StepFrames(30);
    EXPECT_FALSE(Facade().IsShowingMrec());
    // Collapsed, the banner is a strip under the MREC's place: the next end screen shows it.
    ASSERT_TRUE(collab::Sdk::CollapseTopBanner());
    EXPECT_FALSE(controller->IsShowingEnlarged());
    Facade().ShowMREC(true);
    EXPECT_TRUE(engine::Runtime::StepUntil([] { return Facade().IsShowingMrec(); }, 600));
}

}  // namespace
