#include "lobby/lucky_wheel/LuckyWheelView.h"

#include <string>

#include "lobby/lucky_wheel/LuckyWheel.h"
#include "lobby/popups/PopupCard.h"
#include "ui/BannerRoom.h"
#include "ui/SpriteSwatch.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
namespace Colors = UiBuild::Colors;

constexpr int kSlices = 8;
constexpr float kWheelSize = 820;
constexpr engine::Color kWedgeLight{1.f, 0.93f, 0.75f, 1};
constexpr engine::Color kWedgeDark{0.98f, 0.78f, 0.55f, 1};

// Slice i faces the pointer (straight up) when the wheel has turned i x 45 degrees counter-clockwise,
// so its wedge sits i x 45 degrees clockwise from the top.
RewardLuckyWheel* BuildSlice(engine::Transform* wheel, int index) {
    engine::GameObject* slice = UiBuild::Stretched("Slice_" + std::to_string(index), wheel);
    slice->transform()->SetLocalEulerAngles({0, 0, -LuckyWheel::kSliceAngle * static_cast<float>(index)});
    engine::GameObject* wedgeObject = UiBuild::Stretched("Wedge", slice->transform());
    engine::Image* wedge =
        UiBuild::AddImage(wedgeObject, index % 2 ? kWedgeDark : kWedgeLight, engine::Image::Shape::Circle);
    wedge->type = engine::Image::Type::Filled;
    wedge->fillMethod = engine::Image::FillMethod::Radial360;
    wedge->fillOrigin = engine::Image::Origin360::Top;
    wedge->fillClockwise = true;
    wedge->fillAmount = 1.f / kSlices;
    wedge->raycastTarget = false;
    wedgeObject->transform()->SetLocalEulerAngles(
        {0, 0, LuckyWheel::kSliceAngle / 2});  // centred on the slice

    auto* view = slice->AddComponent<RewardLuckyWheel>();
    engine::GameObject* iconObject =
        UiBuild::Placed("iconReward", slice->transform(), {0.5f, 0.5f}, {130, 130}, {0, 290});
    view->iconReward = UiBuild::AddImage(iconObject, Colors::kGold, engine::Image::Shape::RoundedRectangle);
    view->iconReward->raycastTarget = false;
    engine::Text* iconCaption = UiBuild::Label("txtIcon", iconObject->transform(), "", {0.5f, 0.5f},
                                               {130, 60}, 26, Colors::kInk, true);
    AddSpriteSwatch(view->iconReward.get(), iconCaption)->colours = {{"icon_coin_wheel", Theme::kGold},
                                                                     {"icon_coin", Theme::kStar}};
    view->txtNumberCoin = UiBuild::Label("txtNumberCoin", slice->transform(), "", {0.5f, 0.5f}, {200, 70}, 50,
                                         Colors::kInk, true, {0, 190});
    return view;
}

void BuildWheel(LuckyWheel* screen, engine::Transform* root) {
    engine::Image* rim = UiBuild::Panel("WheelRim", root, {0.5f, 0.59f}, {kWheelSize + 50, kWheelSize + 50},
                                        Theme::kAccentDark, {}, engine::Image::Shape::Circle);
    rim->raycastTarget = false;
    engine::GameObject* wheel =
        UiBuild::Placed("wheel", rim->transform(), {0.5f, 0.5f}, {kWheelSize, kWheelSize});
    screen->wheel = wheel->transform();
    for (int i = 0; i < kSlices; ++i) screen->listItemRewards.push_back(BuildSlice(wheel->transform(), i));
    engine::Image* hub = UiBuild::Panel("Hub", rim->transform(), {0.5f, 0.5f}, {150, 150}, Theme::kAccent, {},
                                        engine::Image::Shape::Circle);
    hub->raycastTarget = false;
    UiBuild::Label("Pointer", rim->transform(), "▼", {0.5f, 1.f}, {160, 140}, 120, Theme::kError, true,
                   {0, 10});
}

void BuildButtons(LuckyWheel* screen, engine::Transform* root) {
    screen->btnFreeSpin =
        PopupCard::Button("btnFreeSpin", root, "FREE SPIN", {0.28f, 0.32f}, {420, 150}, Colors::kMint);
    screen->btnVideoSpin =
        PopupCard::Button("btnVideoSpin", root, "▶ SPIN", {0.72f, 0.32f}, {420, 150}, Theme::kVideoButton);
    engine::Image* badge = UiBuild::Panel("Daily", screen->btnVideoSpin->transform(), {1, 1}, {96, 96},
                                          Theme::kBadgeHot, {-10, -10}, engine::Image::Shape::Circle);
    badge->raycastTarget = false;
    screen->txtNumberDaily = UiBuild::Label("txtNumberDaily", badge->transform(), "0", {0.5f, 0.5f}, {90, 80},
                                            48, Colors::kPaper, true);

    engine::Image* clock =
        UiBuild::Panel("objClockFreeSpin", root, {0.28f, 0.255f}, {380, 80}, Theme::kNight);
    clock->raycastTarget = false;
    screen->objClockFreeSpin = clock->gameObject();
    screen->txtClockFreeSpin = UiBuild::Label("txtClockFreeSpin", clock->transform(), "", {0.5f, 0.5f},
                                              {360, 70}, 46, Colors::kPaper, true);
    clock->gameObject()->SetActive(false);

    screen->btnBack = PopupCard::Button("btnBack", root, "BACK", {0.12f, 0.95f}, {200, 100}, Colors::kAccent);
}

ItemFreeReward* BuildTrackItem(engine::Transform* track, int index) {
    engine::GameObject* object = engine::ui::CreateUIObject("ItemFreeReward_" + std::to_string(index), track);
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({110, 110});
    auto* item = object->AddComponent<ItemFreeReward>();
    item->imgBg = UiBuild::AddImage(object, Theme::kTrack, engine::Image::Shape::Circle);
    AddSpriteSwatch(item->imgBg.get())->colours = {{"track_claimed", Theme::kMint},
                                                   {"track_locked", Theme::kNight}};
    item->listSprBg = {"track_claimed", "track_locked"};
    engine::GameObject* iconObject = UiBuild::Placed("icon", object->transform(), {0.5f, 0.5f}, {80, 80});
    item->icon = UiBuild::AddImage(iconObject, Colors::kPaper, engine::Image::Shape::RoundedRectangle);
    engine::Text* caption = UiBuild::Label("txtIcon", iconObject->transform(), "", {0.5f, 0.5f}, {110, 40},
                                           20, Colors::kInk, true);
    AddSpriteSwatch(item->icon.get(), caption);
    item->txtNumberSpin = UiBuild::Label("txtNumberSpin", object->transform(), "", {0.5f, 0}, {110, 50}, 36,
                                         Colors::kPaper, true, {0, -40});
    return item;
}

void BuildTrack(LuckyWheel* screen, engine::Transform* root, int items) {
    engine::GameObject* track = UiBuild::Placed("Track", root, {0.5f, 0.16f}, {screen->WidthBar, 40});
    engine::Image* bar = UiBuild::AddImage(track, Theme::kTrack, engine::Image::Shape::Rectangle);
    bar->raycastTarget = false;
    engine::GameObject* fillObject = UiBuild::Stretched("imgBarProcessWatchVideo", track->transform());
    screen->imgBarProcessWatchVideo = UiBuild::AddImage(fillObject, Theme::kAccent);
    screen->imgBarProcessWatchVideo->type = engine::Image::Type::Filled;
    screen->imgBarProcessWatchVideo->fillMethod = engine::Image::FillMethod::Horizontal;
    screen->imgBarProcessWatchVideo->fillOrigin = engine::Image::OriginHorizontal::Left;
    screen->imgBarProcessWatchVideo->fillAmount = 0;
    for (int i = 0; i < items; ++i) screen->listItemFreeSpin.push_back(BuildTrackItem(track->transform(), i));

    engine::GameObject* marker =
        engine::ui::CreateUIObject("rectPointNumberWatchVideoSpin", track->transform());
    engine::RectTransform* markerRect = engine::ui::GetRectTransform(marker);
    markerRect->SetAnchors({0, 0}, {0, 0});
    markerRect->SetSizeDelta({90, 90});
    UiBuild::AddImage(marker, Theme::kError, engine::Image::Shape::Circle)->raycastTarget = false;
    screen->rectPointNumberWatchVideoSpin = markerRect;
    screen->txtNumberWatchVideo = UiBuild::Label("txtNumberWatchVideo", marker->transform(), "0",
                                                 {0.5f, 0.5f}, {90, 70}, 42, Colors::kPaper, true);
    BannerRoom::Keep(track, 110);  // the spin counts under the items stay readable over a banner
    UiBuild::Label("txtTrack", root, "SPINS", {0.5f, 0.215f}, {600, 70}, 44, Colors::kPaper, true);
}
}  // namespace

LuckyWheel* BuildLuckyWheel(engine::Transform* parent) {
    engine::GameObject* screenObject = UiBuild::Stretched("LuckyWheel", parent);
    screenObject->SetActive(false);
    UiBuild::Backdrop("Background", screenObject->transform(), Theme::kNight);
    auto* screen = screenObject->AddComponent<LuckyWheel>();
    engine::Transform* root = screenObject->transform();
    UiBuild::Label("txtTitle", root, "LUCKY WHEEL", {0.5f, 0.87f}, {700, 110}, 76, Theme::kGold, true);
    BuildWheel(screen, root);
    BuildButtons(screen, root);
    BuildTrack(screen, root, 3);
    return screen;
}
