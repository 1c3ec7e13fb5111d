// The bar over a banner: the first banner-loaded event, from either ad network, lifts the bar to
// y 162 once, shows the strip under it and gives the list room; later events change nothing. Shown
// again, the bar slides in from below.
#include "lobby/navigation/NavigationBarFixture.h"
#include "platform/ads/DeviceScreen.h"

namespace {

using RaiseEvent = void (*)();

float ListBottom(UiController* ui) {
    return ui->UIChooseLevel->rectParentListGames->offsetMin().y;
}

TEST_F(NavigationBarTest, WithoutABannerTheBarSitsAtTheBottom) {
    Launch();
    OpenLobby();
    EXPECT_FALSE(Bar()->isSetBannerLoaded);
    EXPECT_EQ(Anchored(Bar()->rectTransformBar.get()).y, 0);
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), Anchored(Bar()->rectTransformBar.get()));
    EXPECT_FALSE(Shown(Bar()->objBg));
}

TEST_F(NavigationBarTest, TheFirstBannerEventLiftsTheBarOnceAndLaterOnesChangeNothing) {
    struct Case {
        const char* name;
        RaiseEvent first;
        RaiseEvent later;
    };
    const Case cases[] = {
        {"mediation first", RaiseMediationBannerLoaded, RaiseSecondNetworkBannerLoaded},
        {"second network first", RaiseSecondNetworkBannerLoaded, RaiseMediationBannerLoaded},
        {"mediation twice", RaiseMediationBannerLoaded, RaiseMediationBannerLoaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Launch();
        OpenLobby();
        const float listBottomWithoutBanner = ListBottom(Ui());

        c.first();
        EXPECT_TRUE(Bar()->isSetBannerLoaded);
        EXPECT_EQ(Anchored(Bar()->rectTransformBar.get()), (engine::Vector2{0, NavigationBar::kBannerBarY}));
        EXPECT_TRUE(Shown(Bar()->objBg));
        EXPECT_GT(ListBottom(Ui()), listBottomWithoutBanner) << "the list makes room";
        // The visible bar slides up from its start to the place holder in half a second.
        EXPECT_LT(Anchored(Bar()->rectTransformRealBar.get()).y, NavigationBar::kBannerBarY);
        Seconds(NavigationBar::kSlideSeconds + 0.05);
        EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()),
                  (engine::Vector2{0, NavigationBar::kBannerBarY}));
        const float listBottomWithBanner = ListBottom(Ui());

        c.later();
        EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()),
                  (engine::Vector2{0, NavigationBar::kBannerBarY}))
            << "no slide replayed";
        EXPECT_EQ(Anchored(Bar()->rectTransformBar.get()).y, NavigationBar::kBannerBarY);
        EXPECT_EQ(ListBottom(Ui()), listBottomWithBanner);
    }
}

// The simulated banner at the bottom of the phone: once it loads, no tab may lie under it.
TEST_F(NavigationBarTest, ALoadedBannerLeavesTheWholeBarAboveIt) {
    Launch();
    OpenLobby();
    platform::MediationSdk::InitializeSdk();
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return platform::MediationSdk::IsInitialized(); }, 600));
    platform::MediationSdk::CreateBanner("sim-banner", platform::BannerPosition::BottomCenter);
    platform::MediationSdk::ShowBanner("sim-banner");
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [] {
            auto view = platform::MediationSdk::AdView("sim-banner");
            return view && view->loaded;
        },
        600));
    Seconds(NavigationBar::kSlideSeconds + 0.1);
    ASSERT_TRUE(Bar()->isSetBannerLoaded);

    const engine::Rect banner = platform::MediationSdk::AdView("sim-banner")->rect;  // from the top
    const float bannerTop = platform::DeviceScreen::kHeight - banner.y;              // from the bottom
    for (TypeMenu menu : {TypeMenu::HOME_DECOR, TypeMenu::LIST_LEVEL, TypeMenu::BLIND_BAG}) {
        SCOPED_TRACE(static_cast<int>(menu));
        engine::Vector2 corners[4];
        engine::ui::GetRectTransform(Tab(menu)->gameObject())->GetWorldCorners(corners);
        EXPECT_GE(corners[0].y, bannerTop);
    }
    engine::Vector2 strip[4];
    engine::ui::GetRectTransform(Bar()->objBg.get())->GetWorldCorners(strip);
    EXPECT_LE(strip[0].y, 0) << "the strip reaches the screen's edge behind the banner";
}

TEST_F(NavigationBarTest, ABannerLoadedBeforeTheLobbyOpensIsLaidOutAtOnceAndItsEventIgnored) {
    Launch();
    auto* network =
        engine::GameObject::Create("AdmobMediationController")->AddComponent<AdmobMediationController>();
    network->isLoaded = true;
    OpenLobby();
    EXPECT_TRUE(Bar()->isSetBannerLoaded);
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), (engine::Vector2{0, NavigationBar::kBannerBarY}));
    EXPECT_TRUE(Shown(Bar()->objBg));

    RaiseSecondNetworkBannerLoaded();
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), (engine::Vector2{0, NavigationBar::kBannerBarY}));
}

TEST_F(NavigationBarTest, ABannerEventBeforeTheBarIsSetUpIsNotHeard) {
    Launch();
    RaiseMediationBannerLoaded();  // nothing listens yet, and the facade reports no banner
    OpenLobby();
    EXPECT_FALSE(Bar()->isSetBannerLoaded);
    EXPECT_EQ(Anchored(Bar()->rectTransformBar.get()).y, 0);
}

TEST_F(NavigationBarTest, ShowingTheBarReplaysItsSlideIn) {
    Launch();
    OpenLobby();
    Bar()->ToggleNavBar(false);
    EXPECT_FALSE(Bar()->gameObject()->activeSelf());
    Bar()->ToggleNavBar(true);
    EXPECT_TRUE(Bar()->gameObject()->activeSelf());
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), (engine::Vector2{0, Bar()->pendingAnchorY}));
    Seconds(NavigationBar::kSlideSeconds / 2);
    const float halfway = Anchored(Bar()->rectTransformRealBar.get()).y;
    EXPECT_GT(halfway, Bar()->pendingAnchorY * 0.5f) << "ease out: more than half the way at half the time";
    EXPECT_LT(halfway, 0);
    Seconds(NavigationBar::kSlideSeconds / 2 + 0.05);
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), (engine::Vector2{0, 0}));
}

}  // namespace
