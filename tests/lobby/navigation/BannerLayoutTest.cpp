// The bar over a banner: from the start the bar stands over the banner's strip, with the strip shown
// under it and the list laid out for it; no banner event moves anything. Shown again, the bar slides
// in from below.
#include "lobby/navigation/NavigationBarFixture.h"
#include "platform/ads/DeviceScreen.h"
#include "ui/BannerRoom.h"

namespace {

using RaiseEvent = void (*)();

float ListBottom(UiController* ui) {
    return ui->UIChooseLevel->rectParentListGames->offsetMin().y;
}

// Where the bar's place holder stands: over the banner's strip, whatever the banners do.
float StripPlace() {
    return std::max(NavigationBar::kBannerBarY, BannerRoom::StripHeight());
}

TEST_F(NavigationBarTest, WithoutABannerTheBarAlreadyKeepsTheStripFree) {
    Launch();
    OpenLobby();
    EXPECT_FALSE(Bar()->isSetBannerLoaded);
    EXPECT_NEAR(Anchored(Bar()->rectTransformBar.get()).y, StripPlace(), 0.01);
    Seconds(NavigationBar::kSlideSeconds + 0.05);
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), Anchored(Bar()->rectTransformBar.get()));
    EXPECT_TRUE(Shown(Bar()->objBg));
}

// The first banner of either network, and any later one, moves neither the bar nor the list: a press
// aimed at a tab or a tile lands there.
TEST_F(NavigationBarTest, BannerEventsMoveNeitherTheBarNorTheList) {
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
        Seconds(NavigationBar::kSlideSeconds + 0.05);
        const engine::Vector2 bar = Anchored(Bar()->rectTransformRealBar.get());
        const float listBottom = ListBottom(Ui());
        EXPECT_NEAR(bar.y, StripPlace(), 0.01);

        c.first();
        EXPECT_TRUE(Bar()->isSetBannerLoaded);
        Frames(2);
        EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), bar) << "no slide replayed";
        EXPECT_EQ(ListBottom(Ui()), listBottom);
        c.later();
        Frames(2);
        EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), bar);
        EXPECT_EQ(ListBottom(Ui()), listBottom);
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

TEST_F(NavigationBarTest, ABannerLoadedBeforeTheLobbyOpensFindsTheSameLayout) {
    Launch();
    auto* network =
        engine::GameObject::Create("AdmobMediationController")->AddComponent<AdmobMediationController>();
    network->isLoaded = true;
    OpenLobby();
    EXPECT_TRUE(Bar()->isSetBannerLoaded);
    Seconds(NavigationBar::kSlideSeconds + 0.05);
    EXPECT_NEAR(Anchored(Bar()->rectTransformRealBar.get()).y, StripPlace(), 0.01);
    EXPECT_TRUE(Shown(Bar()->objBg));

    RaiseSecondNetworkBannerLoaded();
    Frames(2);
    EXPECT_NEAR(Anchored(Bar()->rectTransformRealBar.get()).y, StripPlace(), 0.01);
}

TEST_F(NavigationBarTest, ABannerEventBeforeTheBarIsSetUpIsNotHeard) {
    Launch();
    RaiseMediationBannerLoaded();  // nothing listens yet, and the facade reports no banner
    OpenLobby();
    EXPECT_FALSE(Bar()->isSetBannerLoaded);
    EXPECT_NEAR(Anchored(Bar()->rectTransformBar.get()).y, StripPlace(), 0.01);
}

TEST_F(NavigationBarTest, ShowingTheBarReplaysItsSlideIn) {
    Launch();
    OpenLobby();
    Bar()->ToggleNavBar(false);
    EXPECT_FALSE(Bar()->gameObject()->activeSelf());
    Bar()->ToggleNavBar(true);
    EXPECT_TRUE(Bar()->gameObject()->activeSelf());
    EXPECT_EQ(Anchored(Bar()->rectTransformRealBar.get()), (engine::Vector2{0, Bar()->pendingAnchorY}));
    const float end = Anchored(Bar()->rectTransformBar.get()).y;
    Seconds(NavigationBar::kSlideSeconds / 2);
    const float halfway = Anchored(Bar()->rectTransformRealBar.get()).y;
    EXPECT_GT(halfway, Bar()->pendingAnchorY + (end - Bar()->pendingAnchorY) * 0.5f)
        << "ease out: more than half the way at half the time";
    EXPECT_LT(halfway, end);
    Seconds(NavigationBar::kSlideSeconds / 2 + 0.05);
    EXPECT_NEAR(Anchored(Bar()->rectTransformRealBar.get()).y, end, 0.01);
}

}  // namespace
