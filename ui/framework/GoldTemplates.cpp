/*
 * Builds the gold-and-key screens, popups, gold bar, tab row and icon carousel out of coloured
 * panels and text. Each builder takes a root object, adds a component to an object below it, lays
 * out the children and stores those the component needs in its fields. Register ties the builders
 * to their keys and must run before the Instantiate functions, which look up the same keys.
 * Positions are offsets from an anchor given as a fraction of the parent, so {0.5, 1} is the
 * middle of the top edge. The win, lose, reward, chest and lobby builders switch their canvas off
 * last.
 */
#include "ui/framework/GoldTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "ui/UiBuild.h"
#include "ui/framework/ForceBar.h"
#include "ui/framework/GoldUiTop.h"
#include "ui/framework/LobbyPieces.h"
#include "ui/framework/PopupChestKey.h"
#include "ui/framework/PopupNoInternet.h"
#include "ui/framework/RewardPopups.h"
#include "ui/framework/UiLose.h"
#include "ui/framework/UiMainLobby.h"
#include "ui/framework/UiWin.h"

namespace GoldTemplates {

namespace {

using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Canvas sort orders, where a higher one draws in front: a reward or chest popup at 600 covers the
// win, lose or lobby screen at 500 when both are up.
constexpr int kScreenOrder = 500;
constexpr int kPopupOrder = 600;
constexpr int kGuardOrder = 900;  // over every screen, under the message box
// Shared by coins, key icons, stars, bonus amounts and the middle of the force bar, so a change
// here recolours them all.
constexpr Color kCoin = Theme::kGold;
constexpr Color kVideo{0.32f, 0.55f, 0.95f, 1};

// Dims the whole canvas and puts a centred panel over it. Builders parent their content to the
// returned card, so the content scales along with it in GrowIn, while the shade is a sibling and
// keeps its size.
engine::Image* Card(engine::Transform* screen, Vector2 size, Vector2 offset = {}) {
    UiBuild::Backdrop("Shade", screen, Colors::kShade);
    engine::Image* card = UiBuild::Panel(
        "Card", screen, {.anchor = {0.5f, 0.5f}, .size = size, .offset = offset, .color = Colors::kPanel});
    card->cornerRadius = 48;
    return card;
}

// The card grows in as the screen opens; `onOpened` runs when it is in (an authored animation's end).
engine::TweenAnimation* GrowIn(engine::Image* card, std::function<void()> onOpened = {}) {
    auto* grow = card->gameObject()->AddComponent<engine::TweenAnimation>();
    grow->kind = engine::TweenAnimationKind::Scale;
    grow->from = {0.7f, 0.7f, 1};
    grow->to = {1, 1, 1};
    grow->duration = 0.3f;
    // OutBack runs a little past full size before it settles at 1, which gives the card a small
    // bounce.
    grow->ease = engine::Ease::OutBack;
    // May be empty; the win screen uses it to enable its collect button.
    grow->onForwardComplete = std::move(onOpened);
    return grow;
}

// Turns a panel into a gauge that is drawn in part, according to its fill amount. That amount is
// not set here but left to whoever holds the image. Returning the same image lets the call wrap
// UiBuild::Panel.
engine::Image* Filled(engine::Image* image, engine::Image::FillMethod method) {
    image->type = engine::Image::Type::Filled;
    image->fillMethod = method;
    image->fillOrigin = 0;
    return image;
}

// For captions that stay fixed. Where a component has to hold the text, as with the collect,
// revive and retry buttons, the builders pair BareButton with Caption instead and keep the pointer
// Caption returns.
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& caption,
                       Vector2 anchor, Vector2 size, Color color, Vector2 offset = {}) {
    return UiBuild::LabelledButton(
        name, parent, {.caption = caption, .anchor = anchor, .size = size, .offset = offset, .color = color});
}

// A button whose face has no caption of its own (its children are the caller's) and no click sound.
engine::Button* BareButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                           Color color, Vector2 offset = {}) {
    engine::Image* face =
        UiBuild::Panel(name, parent, {.anchor = anchor, .size = size, .offset = offset, .color = color});
    // Corners follow the shorter side: a 700 by 170 button gets 170 * 0.3 = 51.
    face->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    return button;
}

engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& text,
                      Vector2 anchor, Vector2 size, float fontSize, Color color, Vector2 offset = {}) {
    engine::Text* label = UiBuild::Label(name, parent,
                                         {.text = text,
                                          .anchor = anchor,
                                          .size = size,
                                          .offset = offset,
                                          .fontSize = fontSize,
                                          .color = color,
                                          .bold = true});
    // Keeps the caption out of hit testing, so a tap on it goes to what lies beneath, such as the
    // button it labels.
    label->raycastTarget = false;
    return label;
}

// ---------------- the reward track block ----------------

void BuildTrack(RewardTrackView& track, engine::Transform* parent, Vector2 offset) {
    // Used by the win screen and PopupShowRewards, each passing its own view to be filled in. The
    // icon and the bar are measured from the block's left edge: the bar is centred at 450 and 420
    // wide, so it covers 240 to 660 of the 760.
    engine::Image* block = UiBuild::Panel(
        "RewardTrack", parent,
        {.anchor = {0.5f, 0.5f}, .size = {760, 240}, .offset = offset, .color = {0.93f, 0.9f, 1, 1}});
    block->cornerRadius = 36;
    engine::Transform* b = block->transform();
    track.root = block->gameObject();
    track.iconRewardBg = UiBuild::Panel(
        "iconRewardBg", b,
        {.anchor = {0.f, 0.5f}, .size = {170, 170}, .offset = {120, 0}, .color = {0.75f, 0.72f, 0.85f, 1}});
    // Same size and place as iconRewardBg, so a partial vertical fill shows the icon colour over
    // the paler backing.
    track.iconReward =
        Filled(UiBuild::Panel(
                   "iconReward", b,
                   {.anchor = {0.f, 0.5f}, .size = {170, 170}, .offset = {120, 0}, .color = Theme::kNavBar}),
               engine::Image::FillMethod::Vertical);
    Caption("txtNextReward", b, "NEXT REWARD", {0.f, 0.5f}, {420, 60}, 40, Colors::kInk, {450, 60});
    engine::Image* barTrack = UiBuild::Panel(
        "barTrack", b,
        {.anchor = {0.f, 0.5f}, .size = {420, 44}, .offset = {450, -10}, .color = {0.75f, 0.72f, 0.85f, 1}});
    barTrack->cornerRadius = 22;
    // A child of barTrack with the same 420 by 44, so a full fill covers the track exactly and a
    // half fill covers 210 of it.
    track.imgProcessReward =
        Filled(UiBuild::Panel("imgProcessReward", barTrack->transform(),
                              {.anchor = {0.5f, 0.5f}, .size = {420, 44}, .color = Colors::kMint}),
               engine::Image::FillMethod::Horizontal);
    // Half the 44 height, which rounds the ends fully and matches the track behind.
    track.imgProcessReward->cornerRadius = 22;
    track.txtProcessReward =
        Caption("txtProcessReward", b, "0%", {0.f, 0.5f}, {200, 60}, 44, Colors::kInk, {450, -70});
    track.txtCoinReward = Caption("txtCoinReward", track.iconReward->transform(), "+0", {0.5f, 0.f},
                                  {170, 60}, 40, Colors::kInk, {0, -20});
    // Starts off, so a track without a coin reward shows no stray +0. As a child of iconReward it
    // also disappears whenever that icon is switched off.
    track.txtCoinReward->gameObject()->SetActive(false);
}

// ---------------- win ----------------

ForceBar* BuildForceBar(engine::Transform* parent, Vector2 offset) {
    // The segments, the handle, MinPosition, MaxPosition and the sweep all share one coordinate: 0
    // at the bar's left edge, kWidth at its right. Change them together, or the handle will point
    // at one segment while its position means another.
    constexpr float kWidth = 800;
    engine::GameObject* object = UiBuild::Placed(
        "forceBar", parent, {.anchor = {0.5f, 0.5f}, .size = {kWidth, 120}, .offset = offset});
    auto* bar = object->AddComponent<ForceBar>();
    // One shade per segment, mirrored around the gold middle. The loop indexes this array by
    // segment, so it needs at least ForceBar::kSegments entries.
    const Color shades[] = {{0.55f, 0.75f, 0.95f, 1},
                            {0.4f, 0.8f, 0.6f, 1},
                            kCoin,
                            {0.4f, 0.8f, 0.6f, 1},
                            {0.55f, 0.75f, 0.95f, 1}};
    for (int i = 0; i < ForceBar::kSegments; ++i) {
        // With five segments each slot is 800 / 5 = 160 wide, and the centres fall at 80, 240,
        // 400, 560 and 720. The 6 taken off each panel's width leaves a gap between neighbours.
        const float width = kWidth / ForceBar::kSegments;
        engine::Image* segment = UiBuild::Panel("segment" + std::to_string(i), object->transform(),
                                                {.anchor = {0.f, 0.5f},
                                                 .size = {width - 6, 100},
                                                 .offset = {width * (static_cast<float>(i) + 0.5f), 0},
                                                 .color = shades[i]});
        segment->cornerRadius = 16;
        // The caption is read from the component's own multipliers, so the two agree when the bar
        // is built. A later change to values would not update the text.
        Caption("Text", segment->transform(), "x" + std::to_string(bar->values[static_cast<size_t>(i)]),
                {0.5f, 0.5f}, {width, 80}, 52, Colors::kInk);
    }
    // The handle is anchored to the left edge, so its anchored x can be compared with these bounds
    // directly.
    bar->MinPosition = 0;
    bar->MaxPosition = kWidth;
    engine::Image* handle =
        UiBuild::Panel("handle", object->transform(),
                       {.anchor = {0.f, 0.5f}, .size = {18, 150}, .offset = {0, 0}, .color = Colors::kInk});
    handle->cornerRadius = 9;
    bar->handle = engine::ui::GetRectTransform(handle->gameObject());
    // The authored sweep: across the bar and back, for as long as the screen is up.
    auto* sweep = handle->gameObject()->AddComponent<engine::TweenAnimation>();
    sweep->kind = engine::TweenAnimationKind::Value;
    sweep->fromValue = 0;
    sweep->toValue = kWidth;
    sweep->duration = 1.2f;
    // Linear keeps the speed even, so with five segments the handle spends 1.2 / 5 = 0.24 seconds
    // over each one in a pass.
    sweep->ease = engine::Ease::Linear;
    sweep->loops = -1;
    sweep->loopType = engine::LoopType::Yoyo;
    // The callback holds a Ref instead of a raw pointer, so its check can tell when the handle is
    // gone. It changes x alone and writes the current y back.
    engine::Ref<engine::RectTransform> rect = bar->handle;
    sweep->onValue = [rect](float x) {
        if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    };
    // Kept on the bar so that code holding the bar can reach the sweep.
    bar->handleAnimation = sweep;
    return bar;
}

// Stars and title hang from the card's top edge, while the track, force bar and buttons are placed
// from its centre. A change to the card's height therefore shifts the two groups against each
// other.
void BuildUiWin(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kScreenOrder, root.transform());
    auto* screen = object->AddComponent<UiWin>();
    engine::Image* card = Card(object->transform(), {960, 1240});
    engine::Transform* c = card->transform();
    engine::Image* fx = UiBuild::Panel(
        "objFx", c, {.anchor = {0.5f, 1.f}, .size = {520, 150}, .offset = {0, -100}, .color = Theme::kGlow});
    // The stars are decoration and must not take taps.
    fx->raycastTarget = false;
    Caption("Stars", fx->transform(), "★ ★ ★", {0.5f, 0.5f}, {520, 150}, 110, kCoin);
    screen->objFx = fx->gameObject();
    Caption("txtTitle", c, "YOU WIN!", {0.5f, 1.f}, {900, 130}, 100, Colors::kAccentDark, {0, -240});
    BuildTrack(screen->track, c, {0, 170});
    screen->forceBar = BuildForceBar(c, {0, -70});

    // Two faces, objVideo and objFree, fill this one button, so switching between them changes its
    // look without moving or rewiring it. Each face has its own amount text, and a bonus has to be
    // written to the one that is showing.
    engine::Button* x3 = BareButton("btnX3Coin", c, {0.5f, 0.5f}, {700, 170}, kVideo, {0, -250});
    engine::GameObject* video = UiBuild::Stretched("objVideo", x3->transform());
    Caption("Text", video->transform(), "▶ VIDEO", {0.f, 0.5f}, {300, 100}, 52, Colors::kPaper, {170, 0});
    screen->txtCoinBonus =
        Caption("txtCoinBonus", video->transform(), "+0", {1.f, 0.5f}, {340, 110}, 72, kCoin, {-190, 0});
    engine::GameObject* free = UiBuild::Stretched("objFree", x3->transform());
    Caption("Text", free->transform(), "FREE", {0.f, 0.5f}, {300, 100}, 56, Colors::kPaper, {170, 0});
    screen->txtCoinBonusFree =
        Caption("txtCoinBonusFree", free->transform(), "+0", {1.f, 0.5f}, {340, 110}, 72, kCoin, {-190, 0});
    screen->btnX3Coin = x3;

    engine::Button* collect =
        BareButton("btnCollectGold", c, {0.5f, 0.5f}, {560, 130}, Colors::kMint, {0, -430});
    screen->txtCoin =
        Caption("txtCoin", collect->transform(), "COLLECT 0", {0.5f, 0.5f}, {540, 110}, 54, Colors::kPaper);
    screen->btnCollectGold = collect;
    // The screen's opening animation makes collect usable once the card is in.
    engine::Ref<engine::Button> collectRef(collect);
    // The Ref turns null if the button is destroyed before the card is in, and the callback then
    // does nothing.
    GrowIn(card, [collectRef] {
        if (collectRef) collectRef->SetInteractable(true);
    });
    // Off while the card grows, so a tap during those 0.3 seconds does not collect. Without the
    // callback above it would stay off until some other code enabled it.
    collect->SetInteractable(false);
    // Hidden once all children and fields are in place, so the first activation finds the screen
    // complete.
    object->SetActive(false);
}

// ---------------- lose ----------------

void BuildUiLose(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kScreenOrder, root.transform());
    auto* screen = object->AddComponent<UiLose>();
    engine::Image* card = Card(object->transform(), {900, 1000});
    engine::Transform* c = card->transform();
    Caption("txtTitle", c, "YOU LOST", {0.5f, 1.f}, {860, 140}, 100, Colors::kError, {0, -120});
    // The object and the fields are named SkipLevel while the player reads REVIVE; both mean this
    // one button.
    engine::Button* revive = BareButton("btnSkipLevel", c, {0.5f, 0.5f}, {640, 300}, kVideo, {0, 100});
    // The radial fill lets the gold disc run down like a clock face as its fill amount drops, with
    // no second image needed.
    engine::Image* ring = Filled(UiBuild::Panel("imgSkipLevelBg", revive->transform(),
                                                {.anchor = {0.f, 0.5f},
                                                 .size = {200, 200},
                                                 .offset = {130, 0},
                                                 .color = kCoin,
                                                 .shape = engine::Image::Shape::Circle}),
                                 engine::Image::FillMethod::Radial360);
    // The disc covers the left part of the button and has to let taps through to it.
    ring->raycastTarget = false;
    Caption("Play", ring->transform(), "▶", {0.5f, 0.5f}, {200, 200}, 100, Colors::kInk);
    screen->imgSkipLevelBg = ring;
    screen->txtSkipLevel = Caption("txtSkipLevel", revive->transform(), "REVIVE", {1.f, 0.5f}, {360, 120}, 72,
                                   Colors::kPaper, {-200, 0});
    screen->btnSkipLevel = revive;
    engine::Button* retry = BareButton("btnRetry", c, {0.5f, 0.5f}, {520, 140}, Colors::kAccent, {0, -260});
    screen->txtRetry =
        Caption("txtRetry", retry->transform(), "RETRY", {0.5f, 0.5f}, {500, 120}, 64, Colors::kPaper);
    screen->btnRetry = retry;
    // No callback here: unlike collect on the win screen, nothing in this builder holds the
    // buttons back while the card grows.
    GrowIn(card);
    object->SetActive(false);
}

// ---------------- reward popups ----------------

void BuildPopupShowRewards(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kPopupOrder, root.transform());
    auto* popup = object->AddComponent<PopupShowRewards>();
    engine::Image* card = Card(object->transform(), {900, 700});
    engine::Transform* c = card->transform();
    Caption("txtTitle", c, "ONE WIN CLOSER", {0.5f, 1.f}, {860, 120}, 72, Colors::kInk, {0, -100});
    BuildTrack(popup->track, c, {0, 20});
    engine::Button* close = Button("btnClose", c, "OK", {0.5f, 0.f}, {360, 130}, Colors::kMint, {0, 110});
    // The handler belongs to UICanvas, so the popup is passed as that base, which gives OnClick an
    // object and a member pointer of the same class. The button is wired on the spot and kept in
    // no field.
    UiBuild::OnClick(engine::Ref<engine::Button>(close), static_cast<UICanvas*>(popup),
                     &UICanvas::OnBackPressed);
    GrowIn(card);
    object->SetActive(false);
}

// The icon, its glow and the coin amount fill the upper part of the card, with the buttons
// measured up from its bottom edge.
void BuildPopupRewardEndGame(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kPopupOrder, root.transform());
    auto* popup = object->AddComponent<PopupRewardEndGame>();
    engine::Image* card = Card(object->transform(), {900, 1000});
    engine::Transform* c = card->transform();
    Caption("txtTitle", c, "NEW REWARD!", {0.5f, 1.f}, {860, 120}, 88, Colors::kAccentDark, {0, -100});
    popup->imgIcon = UiBuild::Panel(
        "imgIcon", c,
        {.anchor = {0.5f, 0.5f}, .size = {280, 280}, .offset = {0, 150}, .color = Theme::kNavBar});
    popup->txtCoinReplace =
        Caption("txtCoinReplace", c, "+0", {0.5f, 0.5f}, {400, 100}, 72, Colors::kInk, {0, -30});
    // A glow 360 across on the same centre as the 280 icon, so it reaches 40 past the middle of
    // each side.
    engine::Image* reveal = UiBuild::Panel("objParentRewards", c,
                                           {.anchor = {0.5f, 0.5f},
                                            .size = {360, 360},
                                            .offset = {0, 150},
                                            .color = Theme::kGlow,
                                            .shape = engine::Image::Shape::Circle});
    reveal->raycastTarget = false;
    // The glow is created after the icon and would draw over it; moving it to first among its
    // siblings puts it behind.
    reveal->transform()->SetAsFirstSibling();
    popup->objParentRewards = reveal->gameObject();
    popup->btnVideo = Button("btnVideo", c, "▶ GET IT", {0.5f, 0.f}, {560, 150}, kVideo, {0, 290});
    // Takes the same rectangle as btnVideo and is added later, so it lies on top when both are
    // active. The two are alternatives, and one should be switched off.
    popup->btnClaim = Button("btnClaim", c, "CLAIM", {0.5f, 0.f}, {560, 150}, Colors::kMint, {0, 290});
    popup->btnClose =
        Button("btnClose", c, "NO, THANKS", {0.5f, 0.f}, {420, 110}, Theme::kDarkButton, {0, 120});
    GrowIn(card);
    object->SetActive(false);
}

// ---------------- chests ----------------

constexpr int kChests = 6;
// The key row is centred for exactly three: (i - 1) * 140 gives -140, 0 and 140. With another
// count, the 1 has to become the new middle index.
constexpr int kKeyIcons = 3;

// Keys are added to listObjKeys from left to right and chests to listChest row by row from the
// top, so an index in either list equals the number at the end of the object's name.
void BuildPopupChestKey(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kPopupOrder, root.transform());
    auto* popup = object->AddComponent<PopupChestKey>();
    engine::Image* card = Card(object->transform(), {960, 1400});
    engine::Transform* c = card->transform();
    Caption("txtTitle", c, "OPEN THE CHESTS", {0.5f, 1.f}, {900, 120}, 80, Colors::kInk, {0, -100});
    Caption("txtPrize", c, "PRIZE", {0.5f, 1.f}, {300, 60}, 40, Colors::kInk, {0, -200});
    popup->imgIconReward = UiBuild::Panel(
        "imgIconReward", c,
        {.anchor = {0.5f, 1.f}, .size = {170, 170}, .offset = {0, -320}, .color = Theme::kNavBar});
    for (int i = 0; i < kKeyIcons; ++i) {
        engine::Image* key = UiBuild::Panel("objKey" + std::to_string(i), c,
                                            {.anchor = {0.5f, 1.f},
                                             .size = {110, 110},
                                             .offset = {(static_cast<float>(i) - 1) * 140, -490},
                                             .color = kCoin,
                                             .shape = engine::Image::Shape::Circle});
        Caption("Text", key->transform(), "⚷", {0.5f, 0.5f}, {110, 110}, 80, Colors::kInk);
        popup->listObjKeys.emplace_back(key->gameObject());
    }
    for (int i = 0; i < kChests; ++i) {
        // Two rows of three: i % 3 picks the column and i < 3 the row. Chest 4 has 4 % 3 = 1, so x
        // is 0, and y is -240. The test knows two rows only, so a chest with index 6 would land on
        // the one with index 3.
        const float x = (static_cast<float>(i % 3) - 1) * 280, y = i < 3 ? 40.f : -240.f;
        engine::GameObject* slot =
            UiBuild::Placed("itemChest" + std::to_string(i), c,
                            {.anchor = {0.5f, 0.5f}, .size = {240, 240}, .offset = {x, y}});
        auto* chest = slot->AddComponent<ItemChest>();
        // The prize is built before btnChest and has the same 240 square, so the closed chest
        // covers it completely until that button is hidden or moved.
        engine::Image* inside =
            UiBuild::Panel("Inside", slot->transform(),
                           {.anchor = {0.5f, 0.5f}, .size = {240, 240}, .color = {0.93f, 0.9f, 1, 1}});
        inside->raycastTarget = false;
        engine::Image* coin = UiBuild::Panel("objRewardCoin", inside->transform(),
                                             {.anchor = {0.5f, 0.5f},
                                              .size = {120, 120},
                                              .offset = {0, 30},
                                              .color = kCoin,
                                              .shape = engine::Image::Shape::Circle});
        coin->raycastTarget = false;
        chest->objRewardCoin = coin->gameObject();
        // Centred on the same spot as the coin and larger, 140 against 120, so it hides the coin
        // when both are active.
        chest->imgIconReward = UiBuild::Panel(
            "imgIconReward", inside->transform(),
            {.anchor = {0.5f, 0.5f}, .size = {140, 140}, .offset = {0, 30}, .color = Theme::kNavBar});
        chest->imgIconReward->raycastTarget = false;
        chest->txtAmountCoin = Caption("txtAmountCoin", inside->transform(), "+0", {0.5f, 0.f}, {240, 70}, 50,
                                       Colors::kInk, {0, 40});
        engine::Button* closed =
            BareButton("btnChest", slot->transform(), {0.5f, 0.5f}, {240, 240}, {0.6f, 0.38f, 0.2f, 1});
        Caption("Text", closed->transform(), "?", {0.5f, 0.5f}, {240, 240}, 120, kCoin);
        chest->btnChest = closed;
        popup->listChest.emplace_back(chest);
    }
    // The 3 is plain caption text tied to no constant, so it has to be edited by hand if the
    // number of keys granted changes.
    popup->btnVideo = Button("btnVideo", c, "▶ +3 KEYS", {0.5f, 0.f}, {560, 140}, kVideo, {0, 270});
    // Shares its rectangle with btnVideo, the same arrangement as GET IT and CLAIM in the
    // end-of-game popup.
    popup->btnDone = Button("btnDone", c, "DONE", {0.5f, 0.f}, {560, 140}, Colors::kMint, {0, 270});
    popup->btnClose = Button("btnClose", c, "CLOSE", {0.5f, 0.f}, {360, 110}, Theme::kDarkButton, {0, 100});
    GrowIn(card);
    object->SetActive(false);
}

// ---------------- gold bar ----------------

void BuildUiTop(engine::GameObject& root) {
    // The bar gets no canvas of its own, so it relies on one above the root to be drawn. It is
    // also left active.
    engine::GameObject* bar = UiBuild::Placed(
        "UiTop", root.transform(), {.anchor = {0.5f, 1.f}, .size = {1040, 130}, .offset = {0, -90}});
    auto* top = bar->AddComponent<GoldEconomy::UiTop>();
    engine::Image* pill = UiBuild::Panel(
        "goldPill", bar->transform(),
        {.anchor = {0.f, 0.5f}, .size = {380, 110}, .offset = {200, 0}, .color = Theme::kTopBarCard});
    // Half the 110 height, for fully round ends.
    pill->cornerRadius = 55;
    engine::Image* coin = UiBuild::Panel("transCoin", pill->transform(),
                                         {.anchor = {0.f, 0.5f},
                                          .size = {90, 90},
                                          .offset = {55, 0},
                                          .color = kCoin,
                                          .shape = engine::Image::Shape::Circle});
    Caption("Text", coin->transform(), "$", {0.5f, 0.5f}, {90, 90}, 60, Colors::kInk);
    // UiTop scales this transform when the gold changes; the dollar sign is a child, so it grows
    // along with the coin.
    top->transCoin = coin->transform();
    top->txtGold =
        Caption("txtGold", pill->transform(), "0", {0.f, 0.5f}, {250, 90}, 64, Colors::kPaper, {230, 0});
    // Only stored here: UiTop connects it to its handler in Start.
    top->btnSetting =
        Button("btnSetting", bar->transform(), "⚙", {1.f, 0.5f}, {110, 110}, Theme::kDarkButton, {-60, 0});
}

// ---------------- lobby ----------------

void BuildUiMainLobby(engine::GameObject& root) {
    // There is no card on this screen. The backdrop fills the canvas, the buttons sit directly on
    // it, and the grow-in is given to the PLAY button alone.
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kScreenOrder, root.transform());
    auto* lobby = object->AddComponent<UiMainLobby>();
    engine::Transform* s = object->transform();
    UiBuild::Backdrop("Background", s, Theme::kLobbyBackground);
    Caption("txtTitle", s, "MAIN LOBBY", {0.5f, 1.f}, {900, 140}, 96, Theme::kNavBar, {0, -300});
    lobby->btnHide = Button("btnPlay", s, "PLAY", {0.5f, 0.5f}, {620, 240}, Colors::kAccent, {0, 120});
    // Parented to the lower right corner of PLAY, so the hint moves and grows with that button.
    engine::Image* hand = UiBuild::Panel("objTut", lobby->btnHide->transform(),
                                         {.anchor = {1.f, 0.f},
                                          .size = {160, 160},
                                          .offset = {-40, 20},
                                          .color = Colors::kAccentDark,
                                          .shape = engine::Image::Shape::Circle});
    // A tap on the hint has to reach the PLAY button under it.
    hand->raycastTarget = false;
    Caption("Text", hand->transform(), "TAP!", {0.5f, 0.5f}, {150, 90}, 48, Colors::kPaper);
    lobby->objTut = hand->gameObject();
    lobby->btnChooseLevel =
        Button("btnChooseLevel", s, "ALL GAMES", {0.5f, 0.5f}, {520, 150}, Colors::kMint, {0, -110});
    // Gift, spin and skins go straight to the lobby's handlers and need no field, while PLAY, ALL
    // GAMES and settings are stored for the component. The three are 300 wide at -330, 0 and 330,
    // which leaves gaps of 30.
    engine::Button* gift = Button("btnGift", s, "GIFT", {0.5f, 0.5f}, {300, 140}, kVideo, {-330, -300});
    UiBuild::OnClick(engine::Ref<engine::Button>(gift), lobby, &UiMainLobby::OnClickBtnGift);
    engine::Button* spin = Button("btnSpin", s, "SPIN", {0.5f, 0.5f}, {300, 140}, Theme::kNavBar, {0, -300});
    UiBuild::OnClick(engine::Ref<engine::Button>(spin), lobby, &UiMainLobby::OnClickBtnSpin);
    engine::Button* shop =
        Button("btnShopSkin", s, "SKINS", {0.5f, 0.5f}, {300, 140}, Theme::kNavBar, {330, -300});
    UiBuild::OnClick(engine::Ref<engine::Button>(shop), lobby, &UiMainLobby::OnClickShopSkin);
    lobby->btnSetting = Button("btnSetting", s, "⚙", {1.f, 1.f}, {120, 120}, Theme::kDarkButton, {-90, -240});
    // GrowIn uses the image's game object without a null check, so the button object itself must
    // carry an engine::Image.
    GrowIn(lobby->btnHide->GetComponent<engine::Image>());
    object->SetActive(false);
}

// The vertical offset of 85 is half the row's 170 height, which sets its lower edge on the
// parent's bottom edge. Like the gold bar, the row has no canvas of its own and starts active.
void BuildTabUIManager(engine::GameObject& root) {
    engine::GameObject* row = UiBuild::Placed(
        "TabUIManager", root.transform(), {.anchor = {0.5f, 0.f}, .size = {1080, 170}, .offset = {0, 85}});
    auto* tabs = row->AddComponent<TabUIManager>();
    const char* names[] = {"DAILY", "LUCKY", "LOBBY", "RANKS", "GALLERY"};
    for (int i = 0; i < 5; ++i) {
        // Five equal cells of 1080 / 5 = 216, the first centred at 108, put the tabs at 108, 324,
        // 540, 756 and 972. Each is 190 wide, so 26 stays free between neighbours. Another tab
        // count changes both numbers.
        engine::Button* tab = Button(std::string("btnTab") + names[i], row->transform(), "", {0.f, 0.5f},
                                     {190, 120}, Theme::kNavBar, {108 + 216 * static_cast<float>(i), 0});
        Caption("Caption", tab->transform(), names[i], {0.5f, 0.5f}, {180, 80}, 36, Colors::kPaper);
        // The index in btnTabs is the position from the left, so LOBBY is 2.
        tabs->btnTabs.emplace_back(tab);
    }
    // Repeats the row's offset by hand, giving 105; moving the row means changing the 85 here too.
    tabs->chosenWorldY = 85 + 20;  // the row's centre in canvas space, lifted by 20
}

void BuildPopupNoInternet(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::CanvasRoot(root.name, kGuardOrder, root.transform());
    auto* guard = object->AddComponent<PopupNoInternet>();
    // Holds the shade and the card together, so one switch shows or hides both.
    engine::GameObject* overlay = UiBuild::Stretched("Overlay", object->transform());
    engine::Image* card = Card(overlay->transform(), {880, 640});
    Caption("txtTitle", card->transform(), "NO INTERNET", {0.5f, 1.f}, {840, 130}, 84, Colors::kError,
            {0, -110});
    Caption("txtBody", card->transform(), "The game waits until you are back online.", {0.5f, 0.5f},
            {800, 140}, 48, Colors::kInk, {0, 20});
    guard->btnOpenSetting = Button("btnOpenSetting", card->transform(), "WI-FI SETTINGS", {0.5f, 0.f},
                                   {600, 140}, Colors::kAccent, {0, 110});
    // Just the overlay is hidden. The canvas object stays active, so the guard component on it is
    // not switched off along with the message.
    overlay->SetActive(false);
}

void BuildMoveIconMainMenu(engine::GameObject& root) {
    engine::GameObject* window =
        UiBuild::Placed("MoveIconMainMenu", root.transform(), {.anchor = {0.5f, 0.5f}, .size = {1080, 260}});
    auto* carousel = window->AddComponent<MoveIconMainMenu>();
    // Moving this object carries all four icons at once. They are placed from its centre, so its
    // own 10 by 10 size has no effect on the layout.
    engine::GameObject* rowObject =
        UiBuild::Placed("rectParent", window->transform(), {.anchor = {0.5f, 0.5f}, .size = {10, 10}});
    carousel->rectParent = rowObject->transform();
    // Right to left: each cycle the row steps right by one spacing and the icon leaving on the right
    // comes back on the left.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* slot = UiBuild::Placed(
            "icon" + std::to_string(i), rowObject->transform(),
            {.anchor = {0.5f, 0.5f}, .size = {220, 220}, .offset = {600 - 300 * static_cast<float>(i), 0}});
        auto* item = slot->AddComponent<IconMainMenu>();
        // The background is 20 wider than the icon on each side and comes first, so it shows as a
        // frame around it.
        item->imgBG = UiBuild::Panel("imgBG", slot->transform(),
                                     {.anchor = {0.5f, 0.5f}, .size = {220, 220}, .color = Theme::kPanel});
        item->icon = UiBuild::Panel("icon", slot->transform(),
                                    {.anchor = {0.5f, 0.5f}, .size = {180, 180}, .color = Theme::kNavBar});
        // Index 2 sits at 600 - 300 * 2 = 0, the middle of the window, and so starts at full size.
        // After one step of 300 to the right, index 3 takes that place from -300.
        slot->transform()->SetLocalScale(i == 2 ? engine::Vector3{1, 1, 1} : engine::Vector3{0.8f, 0.8f, 1});
        carousel->listIcons.emplace_back(item);
    }
}

using UiBuild::InstantiateComponent;

}  // namespace

// The compiler does not check that the builder under a key adds the component its Instantiate
// function asks for, so key, builder and type have to be kept in step by hand.
void Register() {
    engine::Templates::Register(kUiWin, BuildUiWin);
    engine::Templates::Register(kUiLose, BuildUiLose);
    engine::Templates::Register(kPopupShowRewards, BuildPopupShowRewards);
    engine::Templates::Register(kPopupRewardEndGame, BuildPopupRewardEndGame);
    engine::Templates::Register(kPopupChestKey, BuildPopupChestKey);
    engine::Templates::Register(kUiTop, BuildUiTop);
    engine::Templates::Register(kUiMainLobby, BuildUiMainLobby);
    engine::Templates::Register(kTabUIManager, BuildTabUIManager);
    engine::Templates::Register(kPopupNoInternet, BuildPopupNoInternet);
    engine::Templates::Register(kMoveIconMainMenu, BuildMoveIconMainMenu);
}

// Returns the component, not the root. The screen's canvas comes inactive, so the caller has to
// activate the component's game object to show it.
UiWin* InstantiateUiWin(engine::Transform* parent) {
    return InstantiateComponent<UiWin>(kUiWin, parent);
}
UiLose* InstantiateUiLose(engine::Transform* parent) {
    return InstantiateComponent<UiLose>(kUiLose, parent);
}
PopupShowRewards* InstantiatePopupShowRewards(engine::Transform* parent) {
    return InstantiateComponent<PopupShowRewards>(kPopupShowRewards, parent);
}
PopupRewardEndGame* InstantiatePopupRewardEndGame(engine::Transform* parent) {
    return InstantiateComponent<PopupRewardEndGame>(kPopupRewardEndGame, parent);
}
PopupChestKey* InstantiatePopupChestKey(engine::Transform* parent) {
    return InstantiateComponent<PopupChestKey>(kPopupChestKey, parent);
}
// Comes active, so it is visible at once under a parent that belongs to a canvas.
GoldEconomy::UiTop* InstantiateUiTop(engine::Transform* parent) {
    return InstantiateComponent<GoldEconomy::UiTop>(kUiTop, parent);
}
UiMainLobby* InstantiateUiMainLobby(engine::Transform* parent) {
    return InstantiateComponent<UiMainLobby>(kUiMainLobby, parent);
}
TabUIManager* InstantiateTabUIManager(engine::Transform* parent) {
    return InstantiateComponent<TabUIManager>(kTabUIManager, parent);
}
// Comes with its canvas active and just the message hidden, so the caller has nothing to activate
// first.
PopupNoInternet* InstantiatePopupNoInternet(engine::Transform* parent) {
    return InstantiateComponent<PopupNoInternet>(kPopupNoInternet, parent);
}
// Comes active and centred in its parent, with the third icon in the middle.
MoveIconMainMenu* InstantiateMoveIconMainMenu(engine::Transform* parent) {
    return InstantiateComponent<MoveIconMainMenu>(kMoveIconMainMenu, parent);
}

}  // namespace GoldTemplates
