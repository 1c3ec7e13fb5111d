/*
 * Builds the UI tree in code and registers it as a template, so that a caller can instantiate it
 * and get back its UiController. BuildUiRoot makes the canvas and the controller, then calls the
 * screen builders in drawing order and stores the results the controller has fields for. The
 * builders share NewScreen, AddPopIn and the UiBuild helpers. RegisterUiRootTemplate has to run
 * before InstantiateUiRoot, which otherwise finds no template and returns null.
 */
#include "app/UiRoot.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "lobby/blind_bag/BlindBagViews.h"
#include "lobby/blind_bag/UIBlindBag.h"
#include "lobby/decoration/DecorViews.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/navigation/NavigationBarView.h"
#include "lobby/popups/LobbyPopupViews.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/profile/ProfileViews.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/shop/PopupShopStamp.h"
#include "lobby/shop/PopupShopStampView.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/CoverMask.h"
#include "ui/LoadingCanvas.h"
#include "ui/PopupUnlockMode.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/lobby_list/ScrollerController.h"
#include "ui/lobby_list/UIChooseLevel.h"
#include "ui/settings/UISetting.h"
#include "ui/settings/UISettingView.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

constexpr int kUiSortingOrder = 10;
// The cover hides every screen of the UI root, whichever was brought to the front last.
constexpr int kCoverSortingOrder = 500;

engine::TweenAnimation* AddPopIn(engine::GameObject* object, float from, float seconds) {
    auto* pop = object->AddComponent<engine::TweenAnimation>();
    pop->kind = engine::TweenAnimationKind::Scale;
    pop->from = {from, from, 1};
    pop->to = {1, 1, 1};
    pop->duration = seconds;
    pop->ease = engine::Ease::OutBack;
    return pop;
}

enum class Layer { BASE, FRONT };

// A closed full-screen screen object with its component; built inactive, as every screen starts.
// Base screens (the lobby list, the HUDs) keep their place under the bars when they open; the others
// come to the front.
template <class Screen>
Screen* NewScreen(const std::string& name, engine::Transform* parent, Layer layer = Layer::FRONT) {
    engine::GameObject* object = UiBuild::Stretched(name, parent);
    auto* screen = object->AddComponent<Screen>();
    // The sibling order set in BuildUiRoot therefore holds for BASE screens, while a FRONT screen
    // gives up its place there once it is opened.
    screen->isAutoSetSortingLayer = layer == Layer::FRONT;
    object->SetActive(false);
    return screen;
}

UIChooseLevel* BuildChooseLevel(engine::Transform* parent) {
    auto* list = NewScreen<UIChooseLevel>("UIChooseLevel", parent, Layer::BASE);
    engine::Transform* root = list->transform();
    UiBuild::Backdrop("Background", root, Theme::kLobbyBackground);
    UiBuild::Label("txtTitle", root,
                   {.text = "MINI-GAMES",
                    .anchor = {0.5f, 0.85f},
                    .size = {1000, 120},
                    .fontSize = Theme::TextSize::kWindowTitle,
                    .color = Colors::kInk,
                    .bold = true});
    // The recycling list's data source; its rows come with the lobby list.
    engine::GameObject* scroller =
        UiBuild::Placed("Scroller", root, {.anchor = {0.5f, 0.47f}, .size = {1000, 1100}});
    scroller->AddComponent<ScrollerController>();
    // The card is a child of the scroller, so its anchor is measured in the scroller's 1000 by
    // 1100 area: 0.6 puts its centre 660 units above the bottom edge, 110 above the middle.
    engine::Image* empty =
        UiBuild::Panel("EmptyCard", scroller->transform(),
                       {.anchor = {0.5f, 0.6f}, .size = {880, 360}, .color = Colors::kPaper});
    empty->cornerRadius = 40;
    UiBuild::Label("txtEmpty", empty->transform(),
                   {.text = "New mini-games are on their way!",
                    .size = {800, 260},
                    .fontSize = Theme::TextSize::kButton,
                    .color = Colors::kInk,
                    .bold = true});
    return list;
}

// The two HUDs share this layout and differ in component type, object name and mode text. Hud
// needs the isAutoSetSortingLayer field that NewScreen writes.
template <class Hud>
Hud* BuildHud(const std::string& name, engine::Transform* parent, const std::string& mode) {
    auto* hud = NewScreen<Hud>(name, parent, Layer::BASE);
    // The offset of -85 is half of the 170 height, so the strip, centred on the top edge by its
    // anchor, hangs just inside the screen.
    engine::Image* strip = UiBuild::Panel("TopStrip", hud->transform(),
                                          {.anchor = {0.5f, 1.f},
                                           .size = {1080, 170},
                                           .offset = {0, -85},
                                           .color = Theme::kHudStrip,
                                           .shape = engine::Image::Shape::Rectangle});
    UiBuild::Label("txtMode", strip->transform(),
                   {.text = mode,
                    .size = {800, 110},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Colors::kPaper,
                    .bold = true});
    auto* slide = strip->gameObject()->AddComponent<engine::TweenAnimation>();
    slide->kind = engine::TweenAnimationKind::LocalMove;
    slide->from = {0, 1045, 0};  // just above the top edge
    // On a canvas 1920 units high the top edge is 960 above the centre, and 960 - 85 = 875 is the
    // strip's resting place; 1045 is the same 85 beyond the edge. A change of the strip's height
    // or offset has to be carried into both values.
    slide->to = {0, 875, 0};
    slide->duration = 0.25f;
    slide->ease = engine::Ease::OutQuad;
    return hud;
}

// The win emoji sits high, clear of the end screens that open under it.
UIInGame* BuildEmoji(engine::Transform* parent) {
    auto* emoji = NewScreen<UIInGame>("UIEmoji", parent);
    // The face and the pill are anchored inside this 600 by 420 badge. The face's centre is at
    // 0.62 * 420 = 260 and its lower edge at 120; the pill's centre is at 50 and its upper edge at
    // 105, which leaves a gap of about 15 units. They grow together because the pop-in is on the
    // badge.
    engine::GameObject* badge =
        UiBuild::Placed("Badge", emoji->transform(), {.anchor = {0.5f, 0.82f}, .size = {600, 420}});
    AddPopIn(badge, 0.3f, 0.3f);
    engine::Image* face = UiBuild::Panel("Face", badge->transform(),
                                         {.anchor = {0.5f, 0.62f},
                                          .size = {280, 280},
                                          .color = Theme::kEmojiFace,
                                          .shape = engine::Image::Shape::Circle});
    // Side -1 gives x = -58 and side 1 gives x = 58, so the eyes mirror each other around the
    // face's centre.
    for (float side : {-1.f, 1.f})
        UiBuild::Panel(side < 0 ? "EyeLeft" : "EyeRight", face->transform(),
                       {.size = {44, 64},
                        .offset = {side * 58, 40},
                        .color = Colors::kInk,
                        .shape = engine::Image::Shape::Circle});
    UiBuild::AddSmile("Smile", face->transform(),
                      {.size = {150, 120}, .offset = {0, -30}, .color = Colors::kInk});
    engine::Image* pill =
        UiBuild::Panel("PraisePill", badge->transform(),
                       {.anchor = {0.5f, 0.12f}, .size = {420, 110}, .color = {0.1f, 0.08f, 0.2f, 0.9f}});
    // Half of the 110 height, which makes the ends full half circles.
    pill->cornerRadius = 55;
    UiBuild::Label("txtPraise", pill->transform(),
                   {.text = "GREAT!",
                    .size = {380, 90},
                    .fontSize = Theme::TextSize::kLarge,
                    .color = Theme::kEmojiFace,
                    .bold = true});
    return emoji;
}

// The bar alone: it builds its own views when it wakes.
LobbyDecoration::UiTop* BuildTopBar(engine::Transform* parent) {
    // The centre hangs 100 below the top edge and half the height is 75, so 25 units stay free
    // above the bar.
    engine::GameObject* bar =
        UiBuild::Placed("UiTop", parent, {.anchor = {0.5f, 1.f}, .size = {1040, 150}, .offset = {0, -100}});
    return bar->AddComponent<LobbyDecoration::UiTop>();
}

// Splits the cover into a holder, which stays active with the canvas and LoadingCanvas, and
// objParent, which carries the visuals and starts hidden. LoadingCanvas can thus stay active while
// nothing of the cover is on screen.
LoadingCanvas* BuildLoadingCover(engine::Transform* parent) {
    engine::GameObject* holder = UiBuild::Stretched("Loading", parent);
    auto* canvas = holder->AddComponent<engine::Canvas>();
    // Without the override this nested canvas would sort with its parent at 10 and not at 500.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kCoverSortingOrder;
    auto* cover = holder->AddComponent<LoadingCanvas>();

    engine::GameObject* objParent = UiBuild::Stretched("objParent", holder->transform());
    engine::GameObject* mask = UiBuild::Placed("circleMask", objParent->transform(), {.size = {400, 400}});
    mask->AddComponent<CoverMask>()->color = Colors::kNight;
    engine::Image* icon =
        UiBuild::Panel("icon", objParent->transform(),
                       {.size = {260, 260}, .color = Colors::kAccent, .shape = engine::Image::Shape::Circle});
    // A smaller night-coloured disc over the accent one leaves a ring (260 - 170) / 2 = 45 units
    // thick. The label comes after it so that the disc does not hide the text.
    UiBuild::Panel("Ring", icon->transform(),
                   {.size = {170, 170}, .color = Colors::kNight, .shape = engine::Image::Shape::Circle});
    UiBuild::Label("txtIcon", icon->transform(),
                   {.text = "GO!",
                    .size = {150, 90},
                    .fontSize = Theme::TextSize::kHeading,
                    .color = Colors::kAccent,
                    .bold = true});
    objParent->SetActive(false);

    cover->objParent = objParent;
    cover->icon = icon->gameObject();
    cover->circleMask = mask;
    return cover;
}

// The template's body: root is the object being instantiated, and the canvas object is hung under
// it. Moving a builder call here changes what covers what.
void BuildUiRoot(engine::GameObject& root) {
    engine::GameObject* canvasObject = engine::ui::CreateUIObject("UiController", root.transform());
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kUiSortingOrder;
    auto* ui = canvasObject->AddComponent<UiController>();
    engine::Transform* canvas = canvasObject->transform();

    // Sibling order is draw order: the lobby list at the back, the cover (its own canvas) above all.
    ui->UIChooseLevel = BuildChooseLevel(canvas);
    ui->UIBlindBag = BuildUIBlindBag(canvas);  // a tab beside the list, under the bars
    ui->UIInGameNormal = BuildHud<UIInGameNormal>("UIInGameNormal", canvas, "FREE PLAY");
    ui->UIInGameChallenge = BuildHud<UIInGameChallenge>("UIInGameChallenge", canvas, "CHALLENGE");
    ui->UIEmoji = BuildEmoji(canvas);
    BuildDecorBasePanels(canvas);  // the room's taps and the mode's panel, beneath the bars
    ui->UiTop = BuildTopBar(canvas);
    // An empty object that marks a place and a size; the controller keeps just its transform.
    ui->odeeoIconAnchor =
        UiBuild::Placed("odeeoIconAnchor", canvas, {.anchor = {0.1f, 0.86f}, .size = {140, 140}})
            ->transform();
    ui->NavigationBar = BuildNavigationBar(canvas);
    ui->UiPopupNewMode = BuildUiPopupNewMode(canvas, "UiPopupNewMode", "NEW MODE!",
                                             "Decorate your own story rooms with the stars you win.");
    // Shown once after an update, whatever the player's progress: it says what is true for everyone.
    ui->UiPopupNewChapter = BuildUiPopupNewMode(canvas, "UiPopupNewChapter", "STORY CHAPTERS",
                                                "More rooms wait in DECOR: finish one to open the next.");
    ui->UiPopUpTryMode = BuildUiPopUpTryMode(canvas);
    ui->UiPopUpTryModeUnlock = BuildUiPopUpTryModeUnlock(canvas);
    ui->UiChooseAvatar = BuildUiChooseAvatar(canvas);
    ui->uISetting = BuildSettingPopup(canvas);
    ui->PopupUnlockMode = BuildPopupUnlockMode(canvas);
    ui->PopupShopStamp = BuildPopupShopStamp(canvas);
    // The results of these four builders are not stored in the controller. Their position still
    // counts: after the popups above, before the notice popup and the cover.
    BuildDecorStoryList(canvas);
    BuildDecorBuildPanel(canvas);
    BuildDecorNotEnoughStars(canvas);
    BuildDecorRewardScreens(canvas);
    ui->uiPopupNoti = BuildUiPopupNoti(canvas);
    ui->Loading = BuildLoadingCover(canvas);
}
}  // namespace

void RegisterUiRootTemplate() {
    engine::Templates::Register(kUiRootTemplate, BuildUiRoot);
}

UiController* InstantiateUiRoot(engine::Transform* parent) {
    engine::GameObject* root = engine::Templates::Instantiate(kUiRootTemplate, parent);
    // The controller sits on the canvas object below the root, so asking the root alone would miss
    // it.
    return root ? root->GetComponentInChildren<UiController>(true) : nullptr;
}
