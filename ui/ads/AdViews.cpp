#include "ui/ads/AdViews.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "services/ads/BlackBorderBanner.h"
#include "services/ads/UiTeaBreak.h"
#include "ui/Theme.h"
#include "ui/popups/PopupBuilders.h"

UiTeaBreak* BuildUiTeaBreak(engine::Transform* parent) {
    engine::BuildScope scope;  // the fields are wired before anything wakes
    engine::GameObject* root = PopupBuilders::CanvasRoot("UiTeaBreak", UiTeaBreak::kSortingOrder, parent);
    auto* teaBreak = root->AddComponent<UiTeaBreak>();
    // The shade takes every touch: the frozen game beneath gets none.
    engine::Image* panel =
        PopupBuilders::Backdrop("teaBreakPanel", root->transform(), {0.04f, 0.05f, 0.12f, 0.78f});
    engine::Transform* on = panel->transform();
    engine::Image* card = PopupBuilders::Panel("Card", on, {0, 60}, {760, 860}, Theme::kPanel);
    card->cornerRadius = 60;
    PopupBuilders::Label("txtTitle", card->transform(), "Tea break!", {0, 320}, {680, 120}, 84, Theme::kInk,
                         true);
    PopupBuilders::Label("txtHint", card->transform(), "The game goes on after a short ad", {0, 220},
                         {680, 80}, 42, {0.4f, 0.38f, 0.45f, 1});
    PopupBuilders::Panel("Ring", card->transform(), {0, -90}, {440, 440}, {0.88f, 0.85f, 0.8f, 1},
                         engine::Image::Shape::Circle)
        ->raycastTarget = false;
    engine::Image* progress = PopupBuilders::Panel("imgProgress", card->transform(), {0, -90}, {440, 440},
                                                   Theme::kAccent, engine::Image::Shape::Circle);
    progress->type = engine::Image::Type::Filled;
    progress->fillMethod = engine::Image::FillMethod::Radial360;
    progress->fillOrigin = engine::Image::Origin360::Top;
    progress->fillClockwise = false;
    progress->raycastTarget = false;
    PopupBuilders::Panel("RingHole", card->transform(), {0, -90}, {320, 320}, Theme::kPanel,
                         engine::Image::Shape::Circle)
        ->raycastTarget = false;
    teaBreak->teaBreakPanel = panel->gameObject();
    teaBreak->imgProgress = progress;
    teaBreak->txtTeaBreakCountDown = PopupBuilders::Label("txtTeaBreakCountDown", card->transform(), "3",
                                                          {0, -90}, {300, 240}, 180, Theme::kInk, true);
    panel->gameObject()->SetActive(false);
    return teaBreak;
}

BlackBorderBanner* BuildBlackBorderBanner(engine::Transform* parent) {
    engine::BuildScope scope;  // the strip is wired before the banner wakes
    engine::GameObject* root =
        PopupBuilders::CanvasRoot("BlackBorderBanner", BlackBorderBanner::kSortingOrder, parent);
    auto* border = root->AddComponent<BlackBorderBanner>();
    engine::GameObject* strip = engine::ui::CreateUIObject("borderBanner", root->transform());
    auto* rect = engine::ui::GetRectTransform(strip);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, border->bannerHeight});
    strip->AddComponent<engine::Image>()->color = engine::Color::black();
    border->borderBanner = rect;
    return border;
}
