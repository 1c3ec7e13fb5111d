/*
 * Assembles the two ad overlays, each on a canvas of its own at the sorting order its component
 * declares, and returns that component. Both functions open a BuildScope before creating anything
 * and hold it until they return, so objects and references are complete when the components wake.
 * Showing, hiding and counting down are not started here.
 */
#include "ui/ads/AdViews.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "services/ads/BlackBorderBanner.h"
#include "services/ads/UiTeaBreak.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

UiTeaBreak* BuildUiTeaBreak(engine::Transform* parent) {
    engine::BuildScope scope;  // the fields are wired before anything wakes
    engine::GameObject* root = UiBuild::CanvasRoot("UiTeaBreak", UiTeaBreak::kSortingOrder, parent);
    auto* teaBreak = root->AddComponent<UiTeaBreak>();
    // The shade takes every touch: the frozen game beneath gets none.
    engine::Image* panel =
        UiBuild::Backdrop("teaBreakPanel", root->transform(), {0.04f, 0.05f, 0.12f, 0.78f});
    engine::Transform* on = panel->transform();
    // The children keep the default centre anchor, so their offsets count from the card's middle,
    // with y upwards. The title's rect tops out at 320 + 60 = 380, which is 50 below the card's
    // edge at 430.
    engine::Image* card =
        UiBuild::Panel("Card", on, {.size = {760, 860}, .offset = {0, 60}, .color = Theme::kPanel});
    card->cornerRadius = 60;
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = "Tea break!",
                    .size = {680, 120},
                    .offset = {0, 320},
                    .fontSize = Theme::TextSize::kWindowTitle,
                    .color = Theme::kInk,
                    .bold = true,
                    .minFontSize = 10});
    UiBuild::Label("txtHint", card->transform(),
                   {.text = "The game goes on after a short ad",
                    .size = {680, 80},
                    .offset = {0, 220},
                    .fontSize = Theme::TextSize::kHint,
                    .color = {0.4f, 0.38f, 0.45f, 1},
                    .minFontSize = 10});
    // Three circles around one centre make the dial: this pale track, the accent fill of the same
    // size over it, and a smaller disc on top. What stays visible is a band (440 - 320) / 2 = 60
    // pixels wide. All three must keep the same offset.
    UiBuild::Panel("Ring", card->transform(),
                   {.size = {440, 440},
                    .offset = {0, -90},
                    .color = {0.88f, 0.85f, 0.8f, 1},
                    .shape = engine::Image::Shape::Circle})
        ->raycastTarget = false;
    engine::Image* progress = UiBuild::Panel("imgProgress", card->transform(),
                                             {.size = {440, 440},
                                              .offset = {0, -90},
                                              .color = Theme::kAccent,
                                              .shape = engine::Image::Shape::Circle});
    // The fill starts at the top and grows counterclockwise, so a quarter fill covers the upper
    // left. When the amount falls from full, the gap opens clockwise from the top.
    progress->type = engine::Image::Type::Filled;
    progress->fillMethod = engine::Image::FillMethod::Radial360;
    progress->fillOrigin = engine::Image::Origin360::Top;
    progress->fillClockwise = false;
    progress->raycastTarget = false;
    // This is no real hole but a disc in the card's own colour, so a new card colour has to be set
    // here too. It must come after the progress circle to cover its middle.
    UiBuild::Panel("RingHole", card->transform(),
                   {.size = {320, 320},
                    .offset = {0, -90},
                    .color = Theme::kPanel,
                    .shape = engine::Image::Shape::Circle})
        ->raycastTarget = false;
    teaBreak->teaBreakPanel = panel->gameObject();
    teaBreak->imgProgress = progress;
    // Made after the disc so the number lies on top of it.
    teaBreak->txtTeaBreakCountDown = UiBuild::Label("txtTeaBreakCountDown", card->transform(),
                                                    {.text = "3",
                                                     .size = {300, 240},
                                                     .offset = {0, -90},
                                                     .fontSize = Theme::TextSize::kCountdown,
                                                     .color = Theme::kInk,
                                                     .bold = true,
                                                     .minFontSize = 10});
    // Only the panel is switched off; the root carrying the component stays active.
    panel->gameObject()->SetActive(false);
    return teaBreak;
}

BlackBorderBanner* BuildBlackBorderBanner(engine::Transform* parent) {
    engine::BuildScope scope;  // the strip is wired before the banner wakes
    engine::GameObject* root =
        UiBuild::CanvasRoot("BlackBorderBanner", BlackBorderBanner::kSortingOrder, parent);
    auto* border = root->AddComponent<BlackBorderBanner>();
    engine::GameObject* strip = engine::ui::CreateUIObject("borderBanner", root->transform());
    auto* rect = engine::ui::GetRectTransform(strip);
    // The anchors span the parent's width along its bottom edge, so a width delta of 0 means
    // exactly as wide as the parent. Both vertical anchors are 0, which makes the height delta the
    // real height, and the bottom pivot lets the strip grow upwards from the edge.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, border->bannerHeight});
    strip->AddComponent<engine::Image>()->color = engine::Color::black();
    // The strip is handed over still active, unlike the tea-break panel.
    border->borderBanner = rect;
    return border;
}
