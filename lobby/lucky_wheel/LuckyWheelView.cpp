/*
 * Builds the lucky-wheel screen in code and hands its widgets to a LuckyWheel component, which
 * later fills in prizes and counts. BuildLuckyWheel makes the hidden root and the component, then
 * passes both through the wheel, button and track builders, which store what they make in the
 * component's public fields. The geometry here and the arithmetic in LuckyWheel have to agree:
 * slice order and 45-degree steps decide which prize ends under the pointer, and WidthBar sets
 * both the track's width and the marker's travel. No player data is read here, so counts and prize
 * texts hold start values until LuckyWheel::Init runs.
 */
#include "lobby/lucky_wheel/LuckyWheelView.h"

#include <string>

#include "lobby/lucky_wheel/LuckyWheel.h"
#include "ui/BannerRoom.h"
#include "ui/SpriteSwatch.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
namespace Colors = UiBuild::Colors;

// Has to fit LuckyWheel::kSliceAngle: 8 x 45 = 360. An even count also lets the two wedge colours
// alternate all the way round, since slices 7 and 0 are neighbours.
constexpr int kSlices = 8;
constexpr float kWheelSize = 820;
constexpr engine::Color kWedgeLight{1.f, 0.93f, 0.75f, 1};
constexpr engine::Color kWedgeDark{0.98f, 0.78f, 0.55f, 1};

// Slice i faces the pointer (straight up) when the wheel has turned i x 45 degrees counter-clockwise,
// so its wedge sits i x 45 degrees clockwise from the top.
RewardLuckyWheel* BuildSlice(engine::Transform* wheel, int index) {
    engine::GameObject* slice = UiBuild::Stretched("Slice_" + std::to_string(index), wheel);
    // Slice 2 gets -90, which puts it at three o'clock. Turning the wheel by 2 x 45 = 90 brings it
    // back to the top, and that is the angle OnCompleteRotate sets for slot 2.
    slice->transform()->SetLocalEulerAngles({0, 0, -LuckyWheel::kSliceAngle * static_cast<float>(index)});
    engine::GameObject* wedgeObject = UiBuild::Stretched("Wedge", slice->transform());
    engine::Image* wedge =
        UiBuild::AddImage(wedgeObject, index % 2 ? kWedgeDark : kWedgeLight, engine::Image::Shape::Circle);
    // Cuts one slice out of a full circle: the fill starts at the top and runs clockwise over 360
    // / 8 = 45 degrees. That alone would cover 0 to 45 degrees from the slice's centre line; the
    // 22.5-degree turn below shifts it to -22.5 to 22.5. The fill settings count only while the
    // type is Filled.
    wedge->type = engine::Image::Type::Filled;
    wedge->fillMethod = engine::Image::FillMethod::Radial360;
    wedge->fillOrigin = engine::Image::Origin360::Top;
    wedge->fillClockwise = true;
    wedge->fillAmount = 1.f / kSlices;
    wedge->raycastTarget = false;
    wedgeObject->transform()->SetLocalEulerAngles(
        {0, 0, LuckyWheel::kSliceAngle / 2});  // centred on the slice

    // The icon and the count hang from the slice, not from the wheel, so one upward offset puts
    // them in the middle of the wedge whatever the index.
    auto* view = slice->AddComponent<RewardLuckyWheel>();
    // The icon sits 290 units out from the wheel's centre and the count 190, both between the
    // hub's radius of 75 and the wheel's radius of 410.
    engine::GameObject* iconObject = UiBuild::Placed(
        "iconReward", slice->transform(), {.anchor = {0.5f, 0.5f}, .size = {130, 130}, .offset = {0, 290}});
    view->iconReward = UiBuild::AddImage(iconObject, Colors::kGold, engine::Image::Shape::RoundedRectangle);
    view->iconReward->raycastTarget = false;
    engine::Text* iconCaption = UiBuild::Label("txtIcon", iconObject->transform(),
                                               {.text = "",
                                                .anchor = {0.5f, 0.5f},
                                                .size = {130, 60},
                                                .fontSize = Theme::TextSize::kIconCaption,
                                                .color = Colors::kInk,
                                                .bold = true});
    AddSpriteSwatch(view->iconReward.get(), iconCaption)->colours = {{"icon_coin_wheel", Theme::kGold},
                                                                     {"icon_coin", Theme::kStar}};
    view->txtNumberCoin = UiBuild::Label("txtNumberCoin", slice->transform(),
                                         {.text = "",
                                          .anchor = {0.5f, 0.5f},
                                          .size = {200, 70},
                                          .offset = {0, 190},
                                          .fontSize = Theme::TextSize::kTab,
                                          .color = Colors::kInk,
                                          .bold = true});
    return view;
}

void BuildWheel(LuckyWheel* screen, engine::Transform* root) {
    // 50 units wider than the wheel, so a ring of 25 shows all round it. As the parent of wheel,
    // hub and pointer it also carries them along when its anchor is moved.
    engine::Image* rim = UiBuild::Panel("WheelRim", root,
                                        {.anchor = {0.5f, 0.59f},
                                         .size = {kWheelSize + 50, kWheelSize + 50},
                                         .offset = {},
                                         .color = Theme::kAccentDark,
                                         .shape = engine::Image::Shape::Circle});
    // Decorative images give up raycasts so that they do not take touches meant for the controls.
    rim->raycastTarget = false;
    engine::GameObject* wheel = UiBuild::Placed("wheel", rim->transform(),
                                                {.anchor = {0.5f, 0.5f}, .size = {kWheelSize, kWheelSize}});
    // LuckyWheel turns only this transform. The hub and the pointer are children of the rim
    // instead, so they stand still while the slices pass.
    screen->wheel = wheel->transform();
    // Pushed in index order, because LuckyWheel fills view i with prize i and stops the wheel at i
    // x 45. Another order would show one prize under the pointer and pay a different one.
    for (int i = 0; i < kSlices; ++i) screen->listItemRewards.push_back(BuildSlice(wheel->transform(), i));
    engine::Image* hub = UiBuild::Panel("Hub", rim->transform(),
                                        {.anchor = {0.5f, 0.5f},
                                         .size = {150, 150},
                                         .offset = {},
                                         .color = Theme::kAccent,
                                         .shape = engine::Image::Shape::Circle});
    hub->raycastTarget = false;
    // Stands at the rim's top centre, where slice 0 lies when the wheel is at 0 degrees. Moved to
    // another side, it would no longer point at the slice named by slotWheel.
    UiBuild::Label("Pointer", rim->transform(),
                   {.text = "▼",
                    .anchor = {0.5f, 1.f},
                    .size = {160, 140},
                    .offset = {0, 10},
                    .fontSize = Theme::TextSize::kScore,
                    .color = Theme::kError,
                    .bold = true});
}

void BuildButtons(LuckyWheel* screen, engine::Transform* root) {
    // clickSound is off for the three buttons because their handlers in LuckyWheel play the button
    // sound themselves; turned on, a tap would sound twice. The handlers are attached in
    // LuckyWheel::Start, not here.
    screen->btnFreeSpin = UiBuild::LabelledButton("btnFreeSpin", root,
                                                  {.caption = "FREE SPIN",
                                                   .anchor = {0.28f, 0.32f},
                                                   .size = {420, 150},
                                                   .color = Colors::kMint,
                                                   .clickSound = false});
    screen->btnVideoSpin = UiBuild::LabelledButton("btnVideoSpin", root,
                                                   {.caption = "▶ SPIN",
                                                    .anchor = {0.72f, 0.32f},
                                                    .size = {420, 150},
                                                    .color = Theme::kVideoButton,
                                                    .clickSound = false});
    // A child of the video button, so the count of spins left moves with it. Its image gives up
    // raycasts so that a tap on the badge can reach the button.
    engine::Image* badge = UiBuild::Panel("Daily", screen->btnVideoSpin->transform(),
                                          {.anchor = {1, 1},
                                           .size = {96, 96},
                                           .offset = {-10, -10},
                                           .color = Theme::kBadgeHot,
                                           .shape = engine::Image::Shape::Circle});
    badge->raycastTarget = false;
    screen->txtNumberDaily = UiBuild::Label("txtNumberDaily", badge->transform(),
                                            {.text = "0",
                                             .anchor = {0.5f, 0.5f},
                                             .size = {90, 80},
                                             .fontSize = Theme::TextSize::kBody,
                                             .color = Colors::kPaper,
                                             .bold = true});

    // Shares the free-spin button's horizontal anchor of 0.28 and sits just below it, at 0.255
    // against 0.32.
    engine::Image* clock = UiBuild::Panel(
        "objClockFreeSpin", root, {.anchor = {0.28f, 0.255f}, .size = {380, 80}, .color = Theme::kNight});
    clock->raycastTarget = false;
    screen->objClockFreeSpin = clock->gameObject();
    screen->txtClockFreeSpin = UiBuild::Label("txtClockFreeSpin", clock->transform(),
                                              {.text = "",
                                               .anchor = {0.5f, 0.5f},
                                               .size = {360, 70},
                                               .fontSize = Theme::TextSize::kRow,
                                               .color = Colors::kPaper,
                                               .bold = true});
    // Starts hidden, since the clock belongs on screen only while a wait runs; LuckyWheel::Init
    // and a free spin switch it on.
    clock->gameObject()->SetActive(false);

    screen->btnBack = UiBuild::LabelledButton("btnBack", root,
                                              {.caption = "BACK",
                                               .anchor = {0.12f, 0.95f},
                                               .size = {200, 100},
                                               .color = Colors::kAccent,
                                               .clickSound = false});
}

// Makes an item without a position or texts; LuckyWheel::SetupFreeRewards later gives it its data
// entry through ItemFreeReward::Init.
ItemFreeReward* BuildTrackItem(engine::Transform* track, int index) {
    engine::GameObject* object = engine::ui::CreateUIObject("ItemFreeReward_" + std::to_string(index), track);
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    // Both anchors are the track's lower left corner, so an anchored x is a distance from the
    // start of the bar, on the same scale as the spin marker.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({110, 110});
    auto* item = object->AddComponent<ItemFreeReward>();
    item->imgBg = UiBuild::AddImage(object, Theme::kTrack, engine::Image::Shape::Circle);
    // The two keys repeat the names in listSprBg below. They have to change together, or a
    // background name would have no colour here.
    AddSpriteSwatch(item->imgBg.get())->colours = {{"track_claimed", Theme::kMint},
                                                   {"track_locked", Theme::kNight}};
    item->listSprBg = {"track_claimed", "track_locked"};
    engine::GameObject* iconObject =
        UiBuild::Placed("icon", object->transform(), {.anchor = {0.5f, 0.5f}, .size = {80, 80}});
    item->icon = UiBuild::AddImage(iconObject, Colors::kPaper, engine::Image::Shape::RoundedRectangle);
    engine::Text* caption = UiBuild::Label("txtIcon", iconObject->transform(),
                                           {.text = "",
                                            .anchor = {0.5f, 0.5f},
                                            .size = {110, 40},
                                            .fontSize = Theme::TextSize::kIconCaptionSmall,
                                            .color = Colors::kInk,
                                            .bold = true});
    AddSpriteSwatch(item->icon.get(), caption);
    item->txtNumberSpin = UiBuild::Label("txtNumberSpin", object->transform(),
                                         {.text = "",
                                          .anchor = {0.5f, 0},
                                          .size = {110, 50},
                                          .offset = {0, -40},
                                          .fontSize = Theme::TextSize::kBadge,
                                          .color = Colors::kPaper,
                                          .bold = true});
    return item;
}

void BuildTrack(LuckyWheel* screen, engine::Transform* root, int items) {
    // The width comes from WidthBar, the same factor SetupFreeRewards multiplies the progress by,
    // so at 10 spins the marker stands at 1 x 755, the right end. A separate number here would let
    // bar and marker drift apart.
    engine::GameObject* track =
        UiBuild::Placed("Track", root, {.anchor = {0.5f, 0.16f}, .size = {screen->WidthBar, 40}});
    engine::Image* bar = UiBuild::AddImage(track, Theme::kTrack, engine::Image::Shape::Rectangle);
    bar->raycastTarget = false;
    engine::GameObject* fillObject = UiBuild::Stretched("imgBarProcessWatchVideo", track->transform());
    screen->imgBarProcessWatchVideo = UiBuild::AddImage(fillObject, Theme::kAccent);
    // Filled from the left, the bar ends level with the marker: at 5 spins, fillAmount 0.5 colours
    // 377.5 of the 755 units and the marker's x is 377.5 too.
    screen->imgBarProcessWatchVideo->type = engine::Image::Type::Filled;
    screen->imgBarProcessWatchVideo->fillMethod = engine::Image::FillMethod::Horizontal;
    screen->imgBarProcessWatchVideo->fillOrigin = engine::Image::OriginHorizontal::Left;
    screen->imgBarProcessWatchVideo->fillAmount = 0;
    // The order matters: SetupFreeRewards gives item i the entry i of ListDataReceiveFrees.
    for (int i = 0; i < items; ++i) screen->listItemFreeSpin.push_back(BuildTrackItem(track->transform(), i));

    engine::GameObject* marker =
        engine::ui::CreateUIObject("rectPointNumberWatchVideoSpin", track->transform());
    engine::RectTransform* markerRect = engine::ui::GetRectTransform(marker);
    // SetupFreeRewards sets x from 0 to WidthBar, which fits only an anchor at the left edge. From
    // a centred anchor the same values would start half a bar, 377.5 units, too far right.
    markerRect->SetAnchors({0, 0}, {0, 0});
    markerRect->SetSizeDelta({90, 90});
    UiBuild::AddImage(marker, Theme::kError, engine::Image::Shape::Circle)->raycastTarget = false;
    screen->rectPointNumberWatchVideoSpin = markerRect;
    // A child of the marker, so the number travels along the bar with it.
    screen->txtNumberWatchVideo = UiBuild::Label("txtNumberWatchVideo", marker->transform(),
                                                 {.text = "0",
                                                  .anchor = {0.5f, 0.5f},
                                                  .size = {90, 70},
                                                  .fontSize = Theme::TextSize::kHint,
                                                  .color = Colors::kPaper,
                                                  .bold = true});
    BannerRoom::Keep(track, BannerRoom::Reach::Open, 110);  // the spin counts under the items stay readable
    UiBuild::Label("txtTrack", root,
                   {.text = "SPINS",
                    .anchor = {0.5f, 0.215f},
                    .size = {600, 70},
                    .fontSize = Theme::TextSize::kHudButton,
                    .color = Colors::kPaper,
                    .bold = true});
}
}  // namespace

LuckyWheel* BuildLuckyWheel(engine::Transform* parent) {
    engine::GameObject* screenObject = UiBuild::Stretched("LuckyWheel", parent);
    // Switched off before anything is added, so the screen stays hidden while it is being built.
    // The builders below must have filled the button fields by the time LuckyWheel::Start attaches
    // its handlers to them.
    screenObject->SetActive(false);
    UiBuild::Backdrop("Background", screenObject->transform(), Theme::kNight);
    // The component has to exist before the builders run: they write their widgets into its
    // fields, and BuildTrack reads WidthBar from it.
    auto* screen = screenObject->AddComponent<LuckyWheel>();
    engine::Transform* root = screenObject->transform();
    UiBuild::Label("txtTitle", root,
                   {.text = "LUCKY WHEEL",
                    .anchor = {0.5f, 0.87f},
                    .size = {700, 110},
                    .fontSize = Theme::TextSize::kCardTitle,
                    .color = Theme::kGold,
                    .bold = true});
    BuildWheel(screen, root);
    BuildButtons(screen, root);
    // Three track items are made. SetupFreeRewards stops at the shorter list, so a longer
    // ListDataReceiveFrees needs a larger number here for its further entries to appear.
    BuildTrack(screen, root, 3);
    return screen;
}
