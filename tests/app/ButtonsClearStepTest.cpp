// What "expect_buttons_clear" finds: a button under the banner's strip, one the open banner's edge cuts,
// or one another element covers part of is reported; one behind a popup's shade, or wholly under the
// open banner (it lies over the lower screen until collapsed), is not on show; a clear one passes.
#include "app/ButtonsClearStep.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/ads/CollabBannerSdk.h"
#include "ui/UiBuild.h"
#include "ui/UiFixture.h"

namespace {

namespace collab = platform::collab;

enum class Banner { None, Open, Strip };

class ButtonsClearStepTest : public UiTest {
protected:
    void TearDown() override {
        collab::Sdk::Reset();
        UiTest::TearDown();
    }
    void ShowBanner(Banner banner) {
        if (banner == Banner::None) return;
        collab::StandInSettings settings;
        settings.banner.fill = collab::BannerFill::Collapsible;
        settings.banner.latencySeconds = 0;
        collab::UseStandInSettings(settings);
        view = collab::BannerView::Create(
            "unit", collab::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(collab::FullWidth()),
            collab::AdPosition::Bottom);
        collab::AdRequest request;
        request.AddExtra("collapsible", "bottom");
        view->LoadAd(request);
        ASSERT_GE(FramesUntil([this] { return view->IsLoaded(); }, 120), 0) << "the banner never loaded";
        ASSERT_TRUE(view->IsExpanded());
        if (banner == Banner::Strip) {
            ASSERT_TRUE(view->Collapse());
        }
        Frames(1);
    }
    engine::Transform* Canvas() {
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        return canvas->transform();
    }
    // A 300 x 120 button centred `centreY` over the bottom edge.
    static engine::Button* ButtonAt(engine::Transform* canvas, float centreY) {
        return UiBuild::LabelledButton(
            "btnPlay", canvas,
            {.caption = "PLAY", .anchor = {0.5f, 0}, .size = {300, 120}, .offset = {0, centreY}});
    }
    std::shared_ptr<collab::BannerView> view;
};

TEST_F(ButtonsClearStepTest, ReportsWhatStandsInAButtonsWayAndLeavesWhatIsNotOnShow) {
    struct Case {
        const char* name;
        Banner banner;
        float centreY;
        const char* cover;  // what the step names (a part of its line), or null when the button is clear
        bool underABar = false;
        bool underAShade = false;
    };
    const Case cases[] = {
        {"under the strip", Banner::Strip, 110, "meets an ad"},
        {"cut by the open banner's edge", Banner::Open, 660, "cut by the open banner"},
        {"wholly under the open banner", Banner::Open, 300, nullptr},
        {"clear of the open banner", Banner::Open, 900, nullptr},
        {"clear of the strip", Banner::Strip, 400, nullptr},
        {"half under a bar drawn over it", Banner::None, 420, "covered by Canvas/Bar", true},
        {"behind a popup's shade", Banner::Strip, 110, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* canvas = Canvas();
        ButtonAt(canvas, c.centreY);
        if (c.underABar)
            UiBuild::Panel("Bar", canvas, {.anchor = {0.5f, 0}, .size = {1080, 200}, .offset = {0, 300}});
        if (c.underAShade) UiBuild::Backdrop("Shade", canvas, {0, 0, 0, 0.6f});
        ShowBanner(c.banner);
        Frames(1);
        const std::vector<std::string> found = ButtonsInTheWay();
        engine::DestroyImmediate(canvas->gameObject());
        if (view) view->Destroy();
        view = nullptr;
        Frames(1);
        if (!c.cover) {
            EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found.front().find("Canvas/btnPlay"), std::string::npos) << found.front();
        EXPECT_NE(found.front().find(c.cover), std::string::npos) << found.front();
    }
}

}  // namespace
