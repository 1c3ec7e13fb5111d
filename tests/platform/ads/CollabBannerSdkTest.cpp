// The second ad network's stand-in: banner loads by setting and by request, what reaches the game and
// when, the collapsible presentation and the player's taps on it, destroyed views, and the app-open ad.
#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/TestSupport.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/DeviceScreen.h"

namespace {

namespace collab = platform::collab;
using collab::BannerFill;
using collab::BannerView;

constexpr const char* kUnit = "collab-unit";

// Gives each banner test a fresh Sdk and a journal of events in the order they were raised. The
// Sdk is reset after the base SetUp and before the base TearDown, so it is cleared while the rest
// of the fixture still stands.
class CollabBannerSdkTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        collab::Sdk::Reset();
    }
    void TearDown() override {
        collab::Sdk::Reset();
        AdsTest::TearDown();
    }

    // Outcomes are used up one per load, in order. banner.fill is Fail here instead of its default
    // Collapsible, so a banner that does load got its fill from the list. Revenue stays at its
    // default, which the tests below see as 800 micros for a banner and 2000 for an app-open ad.
    static collab::StandInSettings Fills(std::vector<BannerFill> outcomes, double latency = 0) {
        collab::StandInSettings settings;
        settings.banner.outcomes = std::move(outcomes);
        settings.banner.fill = BannerFill::Fail;
        settings.banner.latencySeconds = latency;
        settings.appOpen.latencySeconds = latency;
        return settings;
    }
    static collab::AdRequest Collapsible() {
        collab::AdRequest request;
        request.AddExtra("collapsible", "bottom");
        return request;
    }
    std::shared_ptr<BannerView> NewView() {
        auto view = BannerView::Create(
            kUnit, collab::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(collab::FullWidth()),
            collab::AdPosition::Bottom);
        Record(*view);
        return view;
    }
    // The listeners capture the fixture and write codes and amounts as text, so one vector
    // comparison checks which events came, their order and their values.
    void Record(BannerView& view) {
        view.OnBannerAdLoaded.AddListener([this] { journal.push_back("loaded"); });
        view.OnBannerAdLoadFailed.AddListener(
            [this](const collab::LoadAdError& e) { journal.push_back("failed " + std::to_string(e.code)); });
        view.OnAdPaid.AddListener(
            [this](const collab::AdValue& v) { journal.push_back("paid " + std::to_string(v.valueMicros)); });
        view.OnAdImpressionRecorded.AddListener([this] { journal.push_back("impression"); });
        view.OnAdClicked.AddListener([this] { journal.push_back("clicked"); });
        view.OnAdFullScreenContentOpened.AddListener([this] { journal.push_back("opened"); });
        view.OnAdFullScreenContentClosed.AddListener([this] { journal.push_back("closed"); });
    }
    // A tap at a point in device pixels (top left), through the real input.
    static void TapDevice(engine::Vector2 device) {
        // Device y runs down from the top and screen y up from the bottom, so y is flipped before
        // scaling. With a 540-wide screen the scale is 0.5: a point 985 from the left and 1815
        // above the bottom edge becomes (492.5, 907.5). The width sets the scale for both axes, so
        // the screen must have the device's proportions.
        const float scale = static_cast<float>(engine::Screen::width()) / platform::DeviceScreen::kWidth;
        const engine::Vector2 screen{device.x * scale, (platform::DeviceScreen::kHeight - device.y) * scale};
        // Press and release get a frame each, so that the UI sees the pointer down and then up,
        // which makes a click.
        engine::Input::InjectPointer(screen, true);
        engine::Runtime::StepFrames(1);
        engine::Input::InjectPointer(screen, false);
        engine::Runtime::StepFrames(1);
    }
};

TEST_F(CollabBannerSdkTest, ALoadAnswersOnALaterFrameAfterItsLatencyByTheSettingAndTheRequest) {
    struct Case {
        BannerFill outcome;
        bool askCollapsible;
        bool networkUp;
        std::string answer;
        bool collapsible;
    };
    // The setting proposes, and the request and the network decide: collapsible is true only when
    // the outcome is Collapsible, the request asks for it and the network is up. The last row
    // differs from the first in the network alone and gets error 2 instead of a fill.
    const Case cases[] = {
        {BannerFill::Collapsible, true, true, "loaded", true},
        {BannerFill::Collapsible, false, true, "loaded", false},  // not asked for: an ordinary fill
        {BannerFill::Ordinary, true, true, "loaded", false},
        {BannerFill::Fail, true, true, "failed 3", false},
        {BannerFill::Collapsible, true, false, "failed 2", false},  // no network
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer + (c.askCollapsible ? " asked collapsible" : " asked ordinary"));
        collab::Sdk::Reset();
        collab::UseStandInSettings(Fills({c.outcome}, 0.4));
        platform::Network::SetReachable(c.networkUp);
        journal.clear();
        auto view = NewView();
        view->LoadAd(c.askCollapsible ? Collapsible() : collab::AdRequest{});
        EXPECT_TRUE(journal.empty());  // never from inside the request
        const double askedAt = engine::Clock::Monotonic();
        // The wait ends on the first event of either kind, so a failed load must respect the
        // latency too.
        ASSERT_TRUE(engine::Runtime::StepUntil([&] { return !journal.empty(); }, 120));
        // Only a lower bound: the answer comes on a whole frame, at or after 0.4 seconds. The 1e-6
        // absorbs rounding in the clock.
        EXPECT_GE(engine::Clock::Monotonic() - askedAt, 0.4 - 1e-6);
        EXPECT_EQ(journal.front(), c.answer);
        EXPECT_EQ(view->IsCollapsible(), c.collapsible);
        EXPECT_EQ(view->IsExpanded(), c.collapsible);  // a collapsible fill opens enlarged
        platform::Network::Reset();
    }
}

TEST_F(CollabBannerSdkTest, AViewPaysOneImpressionInMicrosPerLoadWhenFirstOnScreen) {
    auto settings = Fills({BannerFill::Ordinary, BannerFill::Ordinary});
    // Revenue is in whole currency units and a paid event in millionths: 0.0008 x 1,000,000 = 800.
    settings.banner.revenue = 0.0008;
    collab::UseStandInSettings(settings);
    auto view = NewView();
    // Hidden before the load, so that loading and being seen happen at different times and can be
    // told apart.
    view->Hide();
    view->LoadAd(Collapsible());
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded"}));  // hidden: nothing seen, nothing paid
    view->Show();
    view->Hide();
    view->Show();
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "impression", "paid 800"}));
    journal.clear();
    view->LoadAd(Collapsible());  // a new ad on screen pays again
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "impression", "paid 800"}));
}

TEST_F(CollabBannerSdkTest, TheAnchoredAdaptiveHeightFollowsTheWidth) {
    struct Case {
        int width, height;
    };
    // The expected heights fit 15 percent of the width, rounded and held between 50 and 90: 411
    // gives 61.65, so 62; 320 gives 48, raised to 50; 1200 gives 180, cut to 90. Width 0 still has
    // the minimum height.
    for (const Case c : {Case{320, 50}, Case{411, 62}, Case{600, 90}, Case{1200, 90}, Case{0, 50}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(collab::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(c.width),
                  (collab::AdSize{c.width, c.height}));
    }
    // 1080 / 2.625 = 411.43, and the fraction is dropped.
    EXPECT_EQ(collab::FullWidth(), 411);  // 1080 pixels at the default density 2.625
}

TEST_F(CollabBannerSdkTest, TheCollapseButtonShrinksTheEnlargedBannerToItsStripAndTheBodyIsAClick) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
    collab::UseStandInSettings(Fills({BannerFill::Collapsible}));
    auto view = NewView();
    view->LoadAd(Collapsible());
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return view->IsLoaded(); }, 60));
    const engine::Rect enlarged = view->ScreenRect();
    const engine::Rect button = view->CollapseButtonRect();
    EXPECT_FLOAT_EQ(enlarged.yMax(), platform::DeviceScreen::kHeight);  // anchored at the bottom edge
    EXPECT_TRUE(enlarged.Contains(button.center()));

    TapDevice({enlarged.x + 40, enlarged.center().y});  // the body, off the button
    // The extra frames leave time for the opened and closed events that follow a click. A click on
    // the body must leave the banner enlarged.
    engine::Runtime::StepFrames(3);
    EXPECT_TRUE(view->IsExpanded());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"loaded", "impression", "paid 800", "clicked", "opened", "closed"}));

    TapDevice(button.center());
    EXPECT_FALSE(view->IsExpanded());
    EXPECT_TRUE(view->IsCollapsible());  // still the collapsible ad, now as a strip
    const float density = static_cast<float>(platform::DeviceScreen::Density());
    // The strip has the ad size's height, given in density-independent units: 62 x 2.625 = 162.75
    // device pixels.
    EXPECT_FLOAT_EQ(view->ScreenRect().height, view->size().height * density);
    EXPECT_FLOAT_EQ(view->ScreenRect().yMax(), platform::DeviceScreen::kHeight);
    EXPECT_FALSE(collab::Sdk::CollapseTopBanner());  // nothing enlarged is left
}

TEST_F(CollabBannerSdkTest, APressOnTheCollapseButtonNeverReachesTheGameBeneath) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
    engine::GameObject* canvas = engine::ui::CreateUIObject("Game");
    engine::ui::StretchToParent(engine::ui::GetRectTransform(canvas));
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* field = engine::ui::CreateUIObject("Field", canvas->transform());
    engine::ui::StretchToParent(engine::ui::GetRectTransform(field));
    field->AddComponent<engine::Image>();
    int gameTaps = 0;
    field->AddComponent<engine::Button>()->onClick.AddListener([&] { ++gameTaps; });
    collab::UseStandInSettings(Fills({BannerFill::Collapsible}));
    auto view = NewView();
    view->LoadAd(Collapsible());
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return view->IsLoaded(); }, 60));
    // Taken before the first tap, because the second must hit the same point after the button has
    // gone.
    const engine::Vector2 button = view->CollapseButtonRect().center();
    TapDevice(button);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_FALSE(view->IsExpanded());
    TapDevice(button);  // the button is gone with the enlarged banner: the game's again
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(CollabBannerSdkTest, ADestroyedViewRaisesNothingMoreAndCountsEveryLaterCall) {
    collab::UseStandInSettings(Fills({BannerFill::Collapsible}, 0.5));
    auto view = NewView();
    view->LoadAd(Collapsible());
    // Destroyed while the load is still waiting out its 0.5 seconds; the second stepped below goes
    // well past the moment it would have answered.
    view->Destroy();
    engine::Runtime::StepSeconds(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(collab::Sdk::LiveViews().empty());
    EXPECT_EQ(collab::Sdk::UsesAfterDestroy(), 0);
    view->Show();
    view->Hide();
    view->LoadAd(Collapsible());
    EXPECT_EQ(collab::Sdk::UsesAfterDestroy(), 3);
    EXPECT_FALSE(view->IsVisible());
    // Only the load made before Destroy is on the list, so the later one was refused, not just
    // left unanswered.
    EXPECT_EQ(collab::Sdk::Loads().size(), 1u);
}

TEST_F(CollabBannerSdkTest, TheEnlargedBannerIsDrawnAtTheBottomWithItsCollapseButton) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
    collab::UseStandInSettings(Fills({BannerFill::Collapsible}));
    auto view = NewView();
    view->LoadAd(Collapsible());
    engine::Runtime::StepFrames(3);
    engine::testing::TempDir dir;
    const std::string path = dir / "collab_enlarged.png";
    ASSERT_TRUE(engine::Renderer::Screenshot(path));
    auto& picture = *engine::Renderer::offscreen();
    // Painter pixels (origin bottom left) of a device point, on the half-size picture.
    auto at = [&](engine::Vector2 device) {
        // Halving maps the device's 1080 pixels onto the 540 of the picture; device x 100 reads
        // column 50. The painter is held by reference, so the same lambda reads the second
        // screenshot after the collapse.
        return picture.GetPixel(static_cast<int>(device.x / 2),
                                static_cast<int>((platform::DeviceScreen::kHeight - device.y) / 2));
    };
    const engine::Rect enlarged = view->ScreenRect();
    const auto creative = at({100, enlarged.y + enlarged.height * 0.7f});
    EXPECT_GT(creative.g, 150);  // the green advert
    EXPECT_LT(creative.r, 100);
    const engine::Rect button = view->CollapseButtonRect();
    // Four device pixels below the button's top edge, which is two picture pixels. A channel sum
    // above 600 means more than 200 on average.
    const auto buttonRim = at({button.center().x, button.y + 4});
    EXPECT_GT(buttonRim.r + buttonRim.g + buttonRim.b, 600);  // the white button
    const auto above = at({540, enlarged.y - 40});
    EXPECT_LT(above.g, 150);  // the game above the banner is not covered

    ASSERT_TRUE(collab::Sdk::CollapseTopBanner());
    engine::Runtime::StepFrames(1);
    ASSERT_TRUE(engine::Renderer::Screenshot(path));
    // Uses the rect saved while enlarged: 30 percent down from its old top is now above the strip,
    // so the green must be gone.
    const auto formerlyEnlarged = at({100, enlarged.y + enlarged.height * 0.3f});
    EXPECT_LT(formerlyEnlarged.g, 150);
}

// ---------------- the app-open ad ----------------

class CollabAppOpenTest : public CollabBannerSdkTest {
protected:
    // Requests an app-open ad, steps frames until the callback has run and returns the ad, or null
    // when the load failed. A failed load leaves the journal untouched, since listeners are added
    // only to an ad that arrived. It checks with EXPECT because gtest's ASSERT macros return
    // without a value and cannot be used in a function that returns one.
    std::shared_ptr<collab::AppOpenAd> LoadOne() {
        std::shared_ptr<collab::AppOpenAd> loaded;
        std::optional<collab::LoadAdError> failure;
        bool answered = false;
        collab::AppOpenAd::Load(
            "collab-app-open", {},
            [&](std::shared_ptr<collab::AppOpenAd> ad, std::optional<collab::LoadAdError> error) {
                loaded = std::move(ad);
                failure = error;
                answered = true;
            });
        EXPECT_FALSE(answered);
        EXPECT_TRUE(engine::Runtime::StepUntil([&] { return answered; }, 120));
        if (loaded) RecordAd(*loaded);
        return loaded;
    }
    void RecordAd(collab::AppOpenAd& ad) {
        ad.OnAdFullScreenContentOpened.AddListener([this] { journal.push_back("opened"); });
        ad.OnAdImpressionRecorded.AddListener([this] { journal.push_back("impression"); });
        ad.OnAdPaid.AddListener(
            [this](const collab::AdValue& v) { journal.push_back("paid " + std::to_string(v.valueMicros)); });
        ad.OnAdFullScreenContentClosed.AddListener([this] { journal.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.AddListener(
            [this](const collab::AdError& e) { journal.push_back("failed " + std::to_string(e.code)); });
    }
};

TEST_F(CollabAppOpenTest, LoadsFillOrFailByTheOutcomesAndAShownAdCoversTheAppUntilClosed) {
    auto settings = Fills({});
    // Taken in order: the first load below fails and the second fills.
    settings.appOpen.outcomes = {collab::AppOpenFill::Fail, collab::AppOpenFill::Fill};
    collab::UseStandInSettings(settings);
    EXPECT_EQ(LoadOne(), nullptr);
    auto ad = LoadOne();
    ASSERT_NE(ad, nullptr);
    ad->Show();
    EXPECT_FALSE(collab::Sdk::IsShowingAppOpen());  // on screen from the next frame
    engine::Runtime::StepFrames(1);
    ASSERT_TRUE(collab::Sdk::IsShowingAppOpen());
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    const int updates = listener->updates;
    engine::Runtime::StepFrames(10);
    EXPECT_EQ(listener->updates, updates);  // the game is covered
    ASSERT_TRUE(collab::Sdk::CloseShowingAppOpen());
    engine::Runtime::StepFrames(2);
    EXPECT_FALSE(engine::Runtime::IsSuspended());
    // The ad's own events come after resume: the game hears that the ad opened, counted and paid
    // only once it runs again.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"pause", "resume", "opened", "impression", "paid 2000", "closed"}));

    journal.clear();
    ad->Show();  // used up
    engine::Runtime::StepFrames(2);
    // A second Show of the same ad gives error 19 and nothing else, so the app is not paused for
    // it.
    EXPECT_EQ(journal, (std::vector<std::string>{"failed 19"}));
}

TEST_F(CollabAppOpenTest, AnAdThatFailsToDisplayIsUsedUpAndTheCloseButtonClosesAShownOne) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
    auto settings = Fills({});
    settings.appOpen.displayFails = true;
    collab::UseStandInSettings(settings);
    auto failing = LoadOne();
    ASSERT_NE(failing, nullptr);
    failing->Show();
    engine::Runtime::StepFrames(2);
    // The load succeeded and only showing failed. No pause is recorded, so the app was not
    // covered, yet the ad is spent and another must be loaded.
    EXPECT_EQ(journal, (std::vector<std::string>{"failed 0"}));
    EXPECT_TRUE(failing->IsUsed());

    settings.appOpen.displayFails = false;
    collab::UseStandInSettings(settings);
    journal.clear();
    auto ad = LoadOne();
    ad->Show();
    engine::Runtime::StepFrames(1);
    ASSERT_TRUE(collab::Sdk::IsShowingAppOpen());
    // The close button's centre, 985 x 1815 reference pixels from the bottom left.
    TapDevice({985, platform::DeviceScreen::kHeight - 1815});
    engine::Runtime::StepFrames(2);
    EXPECT_FALSE(collab::Sdk::IsShowingAppOpen());
    EXPECT_EQ(journal.back(), "closed");
}

TEST_F(CollabBannerSdkTest, TheSettingsFileSectionIsReadAndAMistypedEntryKeepsItsDefault) {
    engine::testing::TempDir dir;
    const std::string path = dir / "platform_settings.json";
    std::ofstream(path)
        << R"({"collab": {"banner": {"outcomes": ["collapsible", "bogus", "fail"], "fill": "ordinary",
                                                    "latency_seconds": -1, "revenue": 0.002},
                                         "app_open": {"fill": "fail", "display_fails": true}}})";
    const collab::StandInSettings settings = collab::LoadStandInSettings(path);
    // The unknown name is dropped and its neighbours stay, so three entries give two outcomes.
    EXPECT_EQ(settings.banner.outcomes, (std::vector<BannerFill>{BannerFill::Collapsible, BannerFill::Fail}));
    // Ordinary differs from the default Collapsible, so this proves the entry was read.
    EXPECT_EQ(settings.banner.fill, BannerFill::Ordinary);
    EXPECT_DOUBLE_EQ(settings.banner.latencySeconds, 0.5);  // negative: the default
    EXPECT_NEAR(settings.banner.revenue, 0.002, 1e-9);
    EXPECT_EQ(settings.appOpen.fill, collab::AppOpenFill::Fail);
    EXPECT_TRUE(settings.appOpen.displayFails);
    const collab::StandInSettings missing = collab::LoadStandInSettings(dir / "none.json");
    EXPECT_TRUE(missing.banner.outcomes.empty());
    EXPECT_EQ(missing.banner.fill, BannerFill::Collapsible);
}

}  // namespace
