/*
 * Builds the lobby's top bar in code: the avatar pill, the star pill, the two award panels that
 * wait beyond the bar's edges, and a layer that takes taps. BuildUiTop makes the bar and
 * BuildUiTopViews fills it; the smaller builders create objects and store pointers to them in
 * UiTop, UiTopLeftSide, UiTopExp or UiAvatar. Building runs inside a BuildScope, so those
 * components wake only after their fields are set. Places and sizes are handed to the views from
 * the same constants the layout uses. Sibling order matters throughout, since later objects draw
 * over earlier ones.
 */
#include "lobby/top_bar/TopBarBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "lobby/level_reward/LevelRewardViews.h"
#include "lobby/level_reward/UiDisplayLevelReward.h"
#include "lobby/profile/ProfilePictures.h"
#include "lobby/top_bar/TapEffect.h"
#include "lobby/top_bar/TopBarLayers.h"
#include "lobby/top_bar/UiAvatar.h"
#include "lobby/top_bar/UiSparkle.h"
#include "lobby/top_bar/UiTop.h"
#include "lobby/top_bar/UiTopExp.h"
#include "lobby/top_bar/UiTopLeftSide.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace LobbyDecoration {

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Sizes kSpots and counts both the places and the icons of a panel, so icon i has a place i.
constexpr int kFlyingIcons = 10;

// The two panels' rest and shown places, relative to the bar's edges (the bar spans 1040 of 1080).
constexpr float kStarPendingX = 230, kStarActiveX = -200;
// Measured to the panel's centre. The experience panel is 370 wide: at -215 its right edge lies 30
// outside the bar, past the 20 units of screen left there, and at 195 its left edge lies 10
// inside. A change of panel width needs new values here.
constexpr float kExpPendingX = -215, kExpActiveX = 195;
// Shared by both panels at rest and shown, as the slide changes only x.
constexpr float kPanelY = -10;
// For the experience panel's label, which moves 28 units down as it shows. The pending value is
// also the default place in BuildAddedLabel, so the label is built where it rests.
constexpr float kLabelPendingY = -20, kLabelActiveY = -48;
// The star panel stays up after its label faded, so it is one row: star, count, and the label sliding
// down into the row's right end while it shows.
constexpr float kStarLabelPendingY = 28, kStarLabelActiveY = 0;

// Where the flying icons pop up on a panel, around its lower half, each turned a little.
struct Spot {
    float x, y, angle;
};
// Row i belongs to icon i, so the order of the rows decides which places a small award uses: for
// an amount of 3, PopInMovingIcons fills only the first three. Neighbouring rows differ in height
// and turn, which keeps a partial set looking scattered.
constexpr std::array<Spot, kFlyingIcons> kSpots = {{{-120, -40, -25},
                                                    {-80, -66, 15},
                                                    {-40, -28, -10},
                                                    {0, -70, 30},
                                                    {40, -38, -20},
                                                    {80, -64, 10},
                                                    {120, -34, -30},
                                                    {-100, 6, 20},
                                                    {-20, 8, -15},
                                                    {60, -2, 25}}};

// Returns the image it was given, so that it can wrap the call that builds one.
engine::Image* Quiet(engine::Image* image) {
    image->raycastTarget = false;  // the panels never take a tap from the screen under them
    return image;
}

// The glyph is drawn at 80% of its box, so a size of 56 gives a font size of 44.8.
engine::Text* Star(engine::Transform* parent, float size, Color color) {
    return UiBuild::Label(
        "Star", parent,
        {.text = "★", .size = {size, size}, .fontSize = size * 0.8f, .color = color, .bold = true});
}

// Carries the two pointers from the builder to the view's fields. The icon is a child of the text,
// so switching the text's object off hides both.
struct AddedLabel {
    engine::Text* text;
    engine::Image* icon;
};

// The icon says what the amount is: a star, or the experience.
AddedLabel BuildAddedLabel(engine::Transform* panel, Color iconColor, const std::string& glyph,
                           float glyphSize, Vector2 at = {20, kLabelPendingY}, float width = 200) {
    // The default place and width suit the experience panel; the star panel passes its own. The
    // "+0" is only a filler, as ShowAddedLabel writes the text before it switches the label on.
    engine::Text* label = UiBuild::Label("txtAddedAmount", panel,
                                         {.text = "+0",
                                          .size = {width, 70},
                                          .offset = at,
                                          .fontSize = Theme::TextSize::kButton,
                                          .color = Colors::kPaper,
                                          .bold = true});
    // Anchored to the label's left edge, so the icon travels with the label and needs no position
    // tween of its own. Its colour is separate, which is why the label moves fade text and icon
    // with two tweens.
    engine::Image* icon = Quiet(UiBuild::Panel("iconAddedAmount", label->transform(),
                                               {.anchor = {0.f, 0.5f},
                                                .size = {50, 50},
                                                .offset = {-20, 0},
                                                .color = iconColor,
                                                .shape = engine::Image::Shape::Circle}));
    UiBuild::Label(
        "Glyph", icon->transform(),
        {.text = glyph, .size = {50, 50}, .fontSize = glyphSize, .color = Colors::kInk, .bold = true})
        ->raycastTarget = false;
    // Starts switched off; ShowAddedLabel switches it on.
    label->gameObject()->SetActive(false);
    return {label, icon};
}

// Start places first, icons after them, so the icons draw over the panel's contents.
void BuildFlyingIcons(engine::Transform* panel, Color color, bool isStar,
                      std::vector<engine::Ref<engine::Transform>>& presets,
                      std::vector<engine::Ref<engine::Transform>>& icons) {
    for (int i = 0; i < kFlyingIcons; ++i) {
        engine::GameObject* spot = UiBuild::Placed("arrPresetPos" + std::to_string(i), panel,
                                                   {.size = {10, 10}, .offset = {kSpots[i].x, kSpots[i].y}});
        // PopInMovingIcons copies this turn to the icon, and FlyMovingIconsIn brings it back to
        // zero on the way.
        spot->transform()->SetLocalEulerAngles({0, 0, kSpots[i].angle});
        presets.emplace_back(spot->transform());
    }
    for (int i = 0; i < kFlyingIcons; ++i) {
        engine::Image* icon =
            Quiet(UiBuild::Panel((isStar ? "arrMovingStars" : "arrMovingExp") + std::to_string(i), panel,
                                 {.size = {44, 44}, .color = color, .shape = engine::Image::Shape::Circle}));
        // Experience icons stay plain circles; only the star ones carry a glyph.
        if (isStar) Star(icon->transform(), 34, Colors::kInk);
        // Also keeps FlyMovingIconsIn from moving an icon that never popped in, since it skips
        // inactive ones.
        icon->gameObject()->SetActive(false);
        icons.emplace_back(icon->transform());
    }
}

engine::RectTransform* BuildPanel(const std::string& name, engine::Transform* parent, float anchorX,
                                  Vector2 size, float pendingX) {
    // Built at its pending place, so the panel starts out of sight. anchorX picks the bar edge
    // that pendingX is measured from: 0 for the left, 1 for the right.
    engine::Image* card = Quiet(UiBuild::Panel(name, parent,
                                               {.anchor = {anchorX, 0.5f},
                                                .size = size,
                                                .offset = {pendingX, kPanelY},
                                                .color = Theme::kTopBarCard}));
    card->cornerRadius = 40;
    return engine::ui::GetRectTransform(card->gameObject());
}

// The star panel has no component of its own: its views and places go straight into UiTop, while
// the experience panel gets a UiTopLeftSide.
void BuildStarPanel(UiTop& top, engine::Transform* panels) {
    engine::RectTransform* panel = BuildPanel("rightSideHolder", panels, 1.f, {400, 110}, kStarPendingX);
    engine::Image* icon = Quiet(UiBuild::Panel("iconStar", panel,
                                               {.anchor = {0.f, 0.5f},
                                                .size = {76, 76},
                                                .offset = {55, 0},
                                                .color = Theme::kGold,
                                                .shape = engine::Image::Shape::Circle}));
    Star(icon->transform(), 56, Colors::kInk);
    top.txtStarsRightSide = UiBuild::Label("txtStarsRightSide", panel,
                                           {.text = "0",
                                            .size = {150, 80},
                                            .offset = {-55, 0},
                                            .fontSize = Theme::TextSize::kTitle,
                                            .color = Colors::kPaper,
                                            .bold = true});
    // At 125 with a width of 130 the label spans 60 to 190 from the panel's centre, inside the
    // right edge at 200. The default width of 200 would reach 225 and stick out.
    AddedLabel label = BuildAddedLabel(panel, Theme::kGold, "★", 38, {125, kStarLabelPendingY}, 130);
    top.txtAddedAmount = label.text;
    top.iconAddedAmount = label.icon;
    BuildFlyingIcons(panel, Theme::kGold, true, top.arrPresetPos, top.arrMovingStars);
    top.rightSideHolder = panel;
    top.iconStar = icon->transform();
    // The same constants the panel and label were built with, so the resting place the view knows
    // is the one it starts from.
    top.pendingPosX = kStarPendingX;
    top.activePosX = kStarActiveX;
    top.txtPendingPosY = kStarLabelPendingY;
    top.txtActivePosY = kStarLabelActiveY;
}

// Returns the component with two fields still unset: BuildUiTopViews adds the tap blocker and the
// level reward view, which belong to the screen and not to this panel.
UiTopLeftSide* BuildExpPanel(engine::Transform* panels) {
    engine::RectTransform* panel = BuildPanel("leftSideHolder", panels, 0.f, {370, 180}, kExpPendingX);
    auto* side = panel->gameObject()->AddComponent<UiTopLeftSide>();
    engine::Image* icon = Quiet(UiBuild::Panel("iconExp", panel,
                                               {.anchor = {0.f, 0.5f},
                                                .size = {84, 84},
                                                .offset = {60, 40},
                                                .color = Colors::kMint,
                                                .shape = engine::Image::Shape::Circle}));
    // A child of the round icon, so the level number moves and scales with it.
    side->txtLevelLeft = UiBuild::Label("txtLevelLeft", icon->transform(),
                                        {.text = "1",
                                         .size = {76, 70},
                                         .fontSize = Theme::TextSize::kBody,
                                         .color = Colors::kPaper,
                                         .bold = true});
    engine::Image* track = Quiet(UiBuild::Panel(
        "expBar", panel,
        {.anchor = {0.f, 0.5f}, .size = {230, 34}, .offset = {230, 40}, .color = Theme::kTrack}));
    track->cornerRadius = 17;
    // Stretched over the track, so a full bar has exactly the track's size and only fillAmount has
    // to change.
    engine::Image* fill = Quiet(UiBuild::AddImage(UiBuild::Stretched("expFill", track->transform()),
                                                  Colors::kAccent, engine::Image::Shape::RoundedRectangle));
    fill->cornerRadius = 17;
    // In this mode fillAmount is the share drawn, counted from the left: 0.5 shows 115 of the 230
    // units. The rectangle itself keeps its size.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginHorizontal::Left;
    fill->fillAmount = 0;
    // Takes the default place, whose y is the kLabelPendingY given to the view below; the two have
    // to stay equal, or the label would jump after its first showing.
    AddedLabel label = BuildAddedLabel(panel, Colors::kMint, "XP", 24);
    BuildFlyingIcons(panel, Colors::kMint, false, side->arrPresetPos, side->arrMovingExp);

    side->expFill = fill;
    side->txtAddedAmount = label.text;
    side->iconAddedAmount = label.icon;
    side->leftSideHolder = panel;
    side->iconExp = icon->transform();
    side->pendingPosX = kExpPendingX;
    side->activePosX = kExpActiveX;
    side->txtPendingPosY = kLabelPendingY;
    side->txtActivePosY = kLabelActiveY;
    return side;
}

}  // namespace

}  // namespace LobbyDecoration

// Adds the avatar view and its images to a holder the caller owns, and returns the view without a
// button, so it can serve outside the bar too. Pass avatars to share a list already loaded; with
// null it loads its own.
UiAvatar* BuildUiAvatar(engine::GameObject* holder, std::shared_ptr<D_Avatars> avatars) {
    using LobbyDecoration::Quiet;
    namespace Colors = UiBuild::Colors;
    ProfilePictures::Register();
    auto* view = holder->AddComponent<UiAvatar>();
    // Drawn back to front: the frame's ring shows around the background, the face on top.
    view->imgFrame =
        UiBuild::Panel("imgFrame", holder->transform(),
                       {.size = {120, 120}, .color = Colors::kPaper, .shape = engine::Image::Shape::Circle});
    // 104 inside the 120 frame leaves a ring 8 wide, and the 84 face leaves 10 of this background
    // showing around it.
    view->imgBgAvatar =
        UiBuild::Panel("imgBgAvatar", holder->transform(),
                       {.size = {104, 104}, .color = Colors::kPaper, .shape = engine::Image::Shape::Circle});
    view->imgAvatar =
        UiBuild::Panel("imgAvatar", holder->transform(),
                       {.size = {84, 84}, .color = Colors::kPaper, .shape = engine::Image::Shape::Circle});
    // The mask only shapes pictures; it stays invisible.
    view->imgMaskFrame = Quiet(
        UiBuild::Panel("imgMaskFrame", holder->transform(),
                       {.size = {104, 104}, .color = {1, 1, 1, 0}, .shape = engine::Image::Shape::Circle}));
    // The pointer is tested before it is moved from, so a given list goes to the view and a null
    // one falls through to the load.
    view->dataAvatars = avatars ? std::move(avatars) : LoadDAvatars();
    view->dataFrames = LoadDFrames();
    return view;
}

namespace LobbyDecoration {
namespace {

// The avatar in its frame on a button, the level badge beside it.
void BuildAvatarPill(UiTop& top, engine::Transform* bar, const std::shared_ptr<D_Avatars>& avatars) {
    // Anchored to the bar's left edge by its centre: 400 wide at 200, it begins exactly at that
    // edge.
    engine::Image* pill = UiBuild::Panel(
        "objAvatar", bar,
        {.anchor = {0.f, 0.5f}, .size = {400, 130}, .offset = {200, 0}, .color = Colors::kPanel});
    pill->cornerRadius = 65;
    engine::GameObject* holder = UiBuild::Placed(
        "btnAvatar", pill->transform(), {.anchor = {0.f, 0.5f}, .size = {110, 110}, .offset = {65, 0}});
    UiAvatar* view = BuildUiAvatar(holder, avatars);
    auto* button = holder->AddComponent<engine::Button>();
    // The holder has no image of its own, so the button uses the avatar's background circle as its
    // graphic.
    button->targetGraphic = view->imgBgAvatar;
    button->scaleOnPress = true;
    engine::Image* sparkle = Quiet(
        UiBuild::Panel("fxAvaStar", holder->transform(),
                       {.size = {150, 150}, .color = Theme::kGold, .shape = engine::Image::Shape::Circle}));
    auto* fx = sparkle->gameObject()->AddComponent<UiSparkle>();
    // Starts switched off, as the notification dot below does; UiTop gets pointers to both. Being
    // later siblings of the avatar images, they draw over the face.
    sparkle->gameObject()->SetActive(false);
    engine::Image* dot = Quiet(UiBuild::Panel("notiAvatar", holder->transform(),
                                              {.anchor = {1.f, 1.f},
                                               .size = {30, 30},
                                               .offset = {-10, -10},
                                               .color = Theme::kTopBarDot,
                                               .shape = engine::Image::Shape::Circle}));
    dot->gameObject()->SetActive(false);

    // Sits on the pill and not on the avatar holder, because the label and the bar it drives lie
    // beside the avatar.
    auto* badge = pill->gameObject()->AddComponent<UiTopExp>();
    badge->txtLvl = UiBuild::Label("txtLvl", pill->transform(),
                                   {.text = "LEVEL 1",
                                    .anchor = {0.f, 0.5f},
                                    .size = {230, 56},
                                    .offset = {250, 22},
                                    .fontSize = Theme::TextSize::kSmall,
                                    .color = Colors::kInk,
                                    .bold = true});
    engine::Image* track = UiBuild::Panel("expBar", pill->transform(),
                                          {.anchor = {0.f, 0.5f},
                                           .size = {220, 26},
                                           .offset = {250, -26},
                                           .color = {0.16f, 0.14f, 0.22f, 0.2f}});
    track->cornerRadius = 13;
    engine::Image* fill = UiBuild::AddImage(UiBuild::Stretched("imgExpFill", track->transform()),
                                            Colors::kMint, engine::Image::Shape::RoundedRectangle);
    fill->cornerRadius = 13;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // Covers the right end of the bar: the track spans 140 to 360 from the pill's left edge, this
    // plate 302 to 378. It has to be built after the track to lie on top.
    engine::Image* max = UiBuild::Panel(
        "objMax", pill->transform(),
        {.anchor = {0.f, 0.5f}, .size = {76, 38}, .offset = {340, -26}, .color = Colors::kAccentDark});
    max->cornerRadius = 19;
    UiBuild::Label("Text", max->transform(),
                   {.text = "MAX",
                    .size = {70, 34},
                    .fontSize = Theme::TextSize::kBadgeSmall,
                    .color = Colors::kPaper,
                    .bold = true});
    // Hidden at the start, to match the level 1 label and the empty bar.
    max->gameObject()->SetActive(false);
    badge->imgExpFill = fill;
    badge->objMax = max->gameObject();

    // UiTop and UiAvatar point at the same images here, so a picture set through one is seen
    // through the other. The objects belong to the scene; these are only references.
    top.objAvatar = pill->gameObject();
    top.btnAvatar = button;
    top.holderBtnAva = engine::ui::GetRectTransform(holder);
    top.imgAvatar = view->imgAvatar;
    top.bgImgAvatar = view->imgBgAvatar;
    top.uiAvatar = view;
    top.UiTopExp = badge;
    top.notiAvatar = dot->gameObject();
    top.fxAvaStar = fx;
}

void BuildStarPill(UiTop& top, engine::Transform* bar) {
    engine::Image* pill = UiBuild::Panel(
        "starTopHolder", bar,
        {.anchor = {1.f, 0.5f}, .size = {300, 110}, .offset = {-150, 0}, .color = Colors::kAccent});
    pill->cornerRadius = 55;
    // Star takes no offset, so the glyph is moved after it is built; -105 is counted from the
    // pill's centre.
    Star(pill->transform(), 64, Colors::kPaper)->transform()->SetLocalPosition({-105, 0, 0});
    top.txtStarsTop = UiBuild::Label("txtStarsTop", pill->transform(),
                                     {.text = "0",
                                      .size = {140, 90},
                                      .offset = {-10, 0},
                                      .fontSize = Theme::TextSize::kLine,
                                      .color = Colors::kPaper,
                                      .bold = true});
    // Fits beside the count without overlap: from the pill's centre the count spans -80 to 60 and
    // this button 60 to 140, with the pill ending at 150.
    top.btnShopStamp = UiBuild::LabelledButton("btnShopStamp", pill->transform(),
                                               {.caption = "+",
                                                .anchor = {1.f, 0.5f},
                                                .size = {80, 80},
                                                .offset = {-50, 0},
                                                .color = Colors::kMint});
    top.starTopHolder = pill->transform();
}

// A full-screen layer beside the bar, drawn in its own place among the canvases.
engine::GameObject* Overlay(const std::string& name, engine::Transform* parent, int sortingOrder) {
    engine::GameObject* object = UiBuild::Stretched(name, parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    // A nested canvas otherwise sorts with its parent, and the order set below would have no
    // effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    return object;
}

}  // namespace

// Replaces everything under the bar and fills the fields of a UiTop that already exists. It can be
// called on a bar placed by other code as well as from BuildUiTop.
void BuildUiTopViews(UiTop& top) {
    engine::BuildScope scope;  // every view is wired before its component wakes
    engine::Transform* bar = top.transform();
    // Whatever stood in for the views goes; nothing may find it by name afterwards.
    UiBuild::ClearChildren(bar);

    // Loaded once and shared, so the bar and its avatar view read the same list.
    auto avatars = LoadDAvatars();
    top.dataAvatars = avatars;
    BuildAvatarPill(top, bar, avatars);
    BuildStarPill(top, bar);

    // The blocker has to cover the screen and not just the bar, so it goes beside the bar under
    // the same parent. A bar without a parent falls back to itself, and the layer then covers only
    // the bar.
    engine::Transform* screen = bar->parent() ? bar->parent() : bar;
    engine::GameObject* blocker = Overlay("noInteractPanel", screen, kAwardPanelSortingOrder);
    UiBuild::AddImage(blocker, {0, 0, 0, 0});  // invisible; it only takes the taps
    // Off at the start, or it would take the taps meant for the lobby. UiTopLeftSide receives it
    // below.
    blocker->SetActive(false);

    // Stretched over the bar, so anchors 0 and 1 inside it are the bar's own left and right edges,
    // which the pending and active places are measured from. Its own canvas lifts both panels
    // together to the award order.
    engine::GameObject* panels = UiBuild::Stretched("AwardPanels", bar);
    auto* panelCanvas = panels->AddComponent<engine::Canvas>();
    panelCanvas->overrideSorting = true;
    panelCanvas->sortingOrder = kAwardPanelSortingOrder;
    BuildStarPanel(top, panels->transform());
    UiTopLeftSide* side = BuildExpPanel(panels->transform());
    // The last two fields of the experience side, set while the scope is still open and the
    // component has not woken.
    side->noInteractPanel = blocker;
    side->UiDisplayLevelReward = BuildUiDisplayLevelReward(screen);
    top.UiTopLeftSide = side;

    // Added without a relay: its Update starts listening once inputHandler is set, so the bar can
    // be built before the relay exists.
    bar->gameObject()->AddComponent<TapEffect>();
}

UiTop* BuildUiTop(engine::Transform* parent) {
    engine::BuildScope scope;  // wired before the bar wakes, so it does not build a second set
    // Hangs from the middle of the parent's top edge: 150 high and centred 100 below it, the bar
    // covers 25 to 175 from the top. The 1040 width is the one the panels' resting places are
    // worked out for.
    engine::GameObject* bar =
        UiBuild::Placed("UiTop", parent, {.anchor = {0.5f, 1.f}, .size = {1040, 150}, .offset = {0, -100}});
    auto* top = bar->AddComponent<UiTop>();
    // Opens a second scope inside this one; the outer scope is needed because UiTop is added
    // before that call.
    BuildUiTopViews(*top);
    return top;
}

}  // namespace LobbyDecoration
