#include "ui/lobby_list/LobbyListViews.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/lobby_list/AnimalCellView.h"
#include "ui/lobby_list/ItemChooseLevel.h"
#include "ui/lobby_list/PopUpUnlockLevel.h"
#include "ui/lobby_list/ScrollBarMove.h"
#include "ui/lobby_list/ScrollerController.h"
#include "ui/lobby_list/UIChooseLevel.h"
#include "ui/lobby_list/ViewKit.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Above the UI root's screens and bars (10), below the loading cover (500).
constexpr int kPopupSortingOrder = 100;
constexpr float kRowHeight = 430;       // ScrollerController.heightSize
constexpr float kIndicatorGutter = 56;  // free at the right of each row, where the indicator slides in

// The challenge button and its dot, under the title.
void BuildChallenge(UIChooseLevel& list, engine::Transform* root) {
    engine::Button* challenge = ViewKit::Button("btnPlayChallenge", root, "PLAY CHALLENGE", {0.5f, 1.f},
                                                {900, 150}, Colors::kAccent, {0, -450});
    list.btnPlayChallenge = challenge;
    engine::Image* dot = UiBuild::Panel("objNotiChallenge", challenge->transform(), {1.f, 1.f}, {64, 64},
                                        Theme::kNotiDot, {-14, -14}, engine::Image::Shape::Circle);
    dot->raycastTarget = false;
    UiBuild::Label("Text", dot->transform(), "!", {0.5f, 0.5f}, {60, 60}, 44, Colors::kPaper, true);
    list.objNotiChallenge = dot->gameObject();
}

// The list area, and over it the scroll view the recycling list fills, with its indicator at the right.
void BuildList(UIChooseLevel& list, engine::Transform* root) {
    engine::Image* area = UiBuild::Backdrop("rectParentListGames", root, Theme::kListArea);
    area->shape = engine::Image::Shape::RoundedRectangle;
    area->cornerRadius = 44;
    ViewKit::StretchWithInsets(area->rectTransform(), 30, 170, 30, 540);
    list.rectParentListGames = area->rectTransform();

    engine::Image* empty =
        UiBuild::Panel("objEmptyList", area->transform(), {0.5f, 0.6f}, {880, 360}, Colors::kPaper);
    empty->cornerRadius = 40;
    UiBuild::Label("txtEmpty", empty->transform(), "New mini-games are on their way!", {0.5f, 0.5f},
                   {800, 260}, 56, Colors::kInk, true);
    empty->gameObject()->SetActive(false);
    list.objEmptyList = empty->gameObject();

    engine::Image* view = UiBuild::Backdrop("rectScroll", root, {1, 1, 1, 0});  // catches drags anywhere
    ViewKit::StretchWithInsets(view->rectTransform(), 40, 186, 40, 556);
    list.rectScroll = view->rectTransform();
    engine::GameObject* viewObject = view->gameObject();
    viewObject->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = engine::ui::CreateUIObject("Content", view->transform());
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->content = engine::ui::GetRectTransform(content);
    scroll->viewport = view->rectTransform();
    scroll->horizontal = false;
    auto* listView = viewObject->AddComponent<engine::ListView>();
    listView->scrollRect = scroll;
    list.scroller = listView;

    // The indicator's holder sits on the right edge: slid in, the indicator shows inside the view.
    engine::GameObject* edge = engine::ui::CreateUIObject("ScrollBarMove", view->transform());
    auto* edgeRect = engine::ui::GetRectTransform(edge);
    edgeRect->SetAnchors({1, 0}, {1, 1});
    edgeRect->SetSizeDelta({0, 0});
    engine::Image* indicator = UiBuild::Panel("pointMove", edge->transform(), {0.5f, 0.5f}, {18, 240},
                                              Theme::kIndicator, {ScrollBarMove::kOutX, 0});
    indicator->cornerRadius = 9;
    indicator->raycastTarget = false;
    auto* bar = edge->AddComponent<ScrollBarMove>();
    bar->pointMove = indicator->transform();
    bar->pointCheckMove = content->transform();

    auto* source = viewObject->AddComponent<ScrollerController>();
    source->scroller = listView;
    source->heightSize = kRowHeight;
    source->scrollBarMove = bar;
    engine::Ref<UIChooseLevel> owner(&list);
    source->cellViewPrefab = [owner](engine::Transform* parent) {
        return BuildAnimalCellView(parent, owner.get());
    };
}

}  // namespace

// `shift` moves the tile's edges left (reference pixels): the rows keep a gutter at the right for the
// scroll indicator, which would otherwise cover the right-hand tiles.
ItemChooseLevel* BuildTile(const std::string& name, engine::Transform* row, float left, float right,
                           UIChooseLevel* list, float shiftLeft, float shiftRight) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, row);
    auto* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors({left, 0}, {right, 1});
    rect->SetOffsetMin({14 - shiftLeft, 10});
    rect->SetOffsetMax({-14 - shiftRight, -10});
    engine::Image* card = UiBuild::AddImage(object, Theme::kPaper, engine::Image::Shape::RoundedRectangle);
    card->cornerRadius = 40;
    auto* choose = object->AddComponent<engine::Button>();
    choose->targetGraphic = card;
    choose->scaleOnPress = true;
    auto* item = object->AddComponent<ItemChooseLevel>();
    item->btnChoose = choose;
    item->uiChooseLevel = list;

    engine::Transform* tile = object->transform();
    engine::Text* initials = nullptr;
    engine::Image* icon = ViewKit::Icon("iconBtn", tile, {0.5f, 1.f}, {420, 240}, 130, {0, -145}, &initials);
    item->iconBtn = icon;
    item->txtIconInitials = initials;
    item->txtNameGame =
        UiBuild::Label("txtNameGame", tile, "", {0.5f, 0.f}, {440, 100}, 52, Colors::kInk, true, {0, 78});
    item->objVideo = ViewKit::Pill("objVideo", icon->transform(), "▶ VIDEO", {1.f, 0.f}, {170, 60},
                                   Theme::kBadgeDark, 32, {-95, 40})
                         ->gameObject();
    item->objHot =
        ViewKit::Pill("objHot", tile, "HOT", {1.f, 1.f}, {116, 60}, Theme::kBadgeHot, 36, {-66, -36})
            ->gameObject();
    item->objNew = ViewKit::Pill("objNew", tile, "NEW", {1.f, 1.f}, {116, 60}, Colors::kMint, 36, {-66, -36})
                       ->gameObject();
    item->btnHeart = ViewKit::RoundButton("btnHeart", tile, "♥", {0.f, 1.f}, 92, Colors::kPaper,
                                          Theme::kHeartRed, {50, -44});
    engine::Image* hand = UiBuild::Panel("objTutHand", icon->transform(), {1.f, 0.f}, {140, 140},
                                         Colors::kAccentDark, {-50, 60}, engine::Image::Shape::Circle);
    hand->raycastTarget = false;
    UiBuild::Label("Text", hand->transform(), "TAP!", {0.5f, 0.5f}, {130, 80}, 46, Colors::kPaper, true);
    item->objTutHand = hand->gameObject();
    for (const auto& badge : {item->objVideo, item->objHot, item->objNew, item->objTutHand})
        badge->SetActive(false);
    item->btnHeart->gameObject()->SetActive(false);
    return item;
}

namespace {

// The unlock popup: a card over a shade, on its own canvas so that it covers the lobby's bars too.
PopUpUnlockLevel* BuildPopUpUnlockLevel(engine::Transform* root) {
    engine::GameObject* object = UiBuild::Stretched("PopUpUnlockLevel", root);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kPopupSortingOrder;
    auto* popup = object->AddComponent<PopUpUnlockLevel>();
    engine::Transform* screen = object->transform();
    UiBuild::Backdrop("Shade", screen, Colors::kShade);
    engine::Image* card = UiBuild::Panel("Card", screen, {0.5f, 0.5f}, {880, 1120}, Colors::kPanel);
    card->cornerRadius = 48;
    BannerRoom::Keep(card->gameObject());  // its buttons stay over the enlarged banner
    auto* popIn = card->gameObject()->AddComponent<engine::TweenAnimation>();
    popIn->kind = engine::TweenAnimationKind::Scale;
    popIn->from = {0.8f, 0.8f, 1};
    popIn->to = {1, 1, 1};
    popIn->duration = 0.25f;
    popIn->ease = engine::Ease::OutBack;
    engine::Transform* c = card->transform();

    UiBuild::Label("txtTitle", c, "UNLOCK GAME", {0.5f, 0.92f}, {700, 100}, 68, Colors::kAccentDark, true);
    popup->btnClosePopUp = ViewKit::RoundButton("btnClosePopUp", c, "✕", {1.f, 1.f}, 100,
                                                {0.85f, 0.83f, 0.88f, 1}, Colors::kInk, {-62, -62});
    engine::Text* initials = nullptr;
    engine::Image* icon = ViewKit::Icon("imgIconLevel", c, {0.5f, 0.7f}, {320, 320}, 150, {}, &initials);
    popup->imgIconLevel = icon;
    popup->txtIconInitials = initials;
    popup->objNewUnlock = ViewKit::Pill("objNewUnlock", icon->transform(), "NEW!", {1.f, 1.f}, {150, 64},
                                        Colors::kMint, 40, {-20, -10})
                              ->gameObject();
    popup->txtLimitLevel =
        UiBuild::Label("txtLimitLevel", c, "", {0.5f, 0.47f}, {760, 90}, 64, Colors::kInk, true);
    popup->txtProgress = UiBuild::Label("txtProgress", c, "", {0.5f, 0.4f}, {760, 70}, 44, Colors::kInk);
    popup->txtVideo =
        UiBuild::Label("txtVideo", c, "", {0.5f, 0.31f}, {760, 90}, 54, Colors::kAccentDark, true);
    engine::Text* videoCaption = nullptr;
    popup->btnUnlockVideo = ViewKit::Button("btnUnlockVideo", c, "", {0.5f, 0.14f}, {540, 150}, Colors::kMint,
                                            {}, 0, &videoCaption);
    videoCaption->gameObject()->name = "txtVideoBtn";
    UiBuild::Label("Play", popup->btnUnlockVideo->transform(), "▶", {0.18f, 0.5f}, {90, 90}, 60,
                   Colors::kPaper, true);
    popup->txtVideoBtn = videoCaption;
    popup->btnOpenGame =
        ViewKit::Button("btnOpenGame", c, "PLAY", {0.5f, 0.14f}, {540, 150}, Colors::kAccent);
    object->SetActive(false);
    return popup;
}

}  // namespace

engine::GameObject* BuildAnimalCellView(engine::Transform* parent, UIChooseLevel* list) {
    // The list makes rows while it runs: the tiles wake once their fields are wired, as a template's do.
    engine::BuildScope scope;
    engine::GameObject* object = engine::ui::CreateUIObject("AnimalCellView", parent);
    auto* row = object->AddComponent<AnimalCellView>();
    row->uiChooseLevel = list;
    row->itemLevel1 = BuildTile("itemLevel1", object->transform(), 0, 0.5f, list, 0, kIndicatorGutter / 2);
    row->itemLevel2 =
        BuildTile("itemLevel2", object->transform(), 0.5f, 1, list, kIndicatorGutter / 2, kIndicatorGutter);
    return object;
}

void FillUIChooseLevel(UIChooseLevel& list) {
    engine::Transform* root = list.transform();
    UiBuild::ClearChildren(root);
    UiBuild::Backdrop("Background", root, Theme::kLobbyBackground);
    UiBuild::Label("txtTitle", root, "MINI-GAMES", {0.5f, 1.f}, {1000, 110}, 80, Colors::kInk, true,
                   {0, -300});
    // Shown only while the list is open over a running game: the way back to it.
    list.btnBackToGame = ViewKit::RoundButton("btnBackToGame", root, "◀", {0.f, 1.f}, 120, Colors::kAccent,
                                              Colors::kPaper, {110, -300});
    list.btnBackToGame->gameObject()->SetActive(false);
    BuildChallenge(list, root);
    BuildList(list, root);
    list.popUpUnlockLevel = BuildPopUpUnlockLevel(root);
}
