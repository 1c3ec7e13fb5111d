/*
 * Builds the lobby list screen in code and hands its parts to the components that run it.
 * FillUIChooseLevel empties the screen, lays down the fixed parts, then the scroll view and last
 * the unlock popup, storing what UIChooseLevel needs in its fields. Rows aren't made here at once:
 * BuildList leaves a factory with the ScrollerController, which calls BuildAnimalCellView for a
 * row, and that calls BuildTile twice. Tiles come out wired but unfilled; AnimalCellView::SetData
 * gives them their games later.
 */
#include "ui/lobby_list/LobbyListViews.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/UnlockCardView.h"
#include "ui/lobby_list/AnimalCellView.h"
#include "ui/lobby_list/ItemChooseLevel.h"
#include "ui/lobby_list/PopUpUnlockLevel.h"
#include "ui/lobby_list/ScrollBarMove.h"
#include "ui/lobby_list/ScrollerController.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Above the UI root's screens and bars (10), below the loading cover (500).
constexpr int kPopupSortingOrder = 100;
// BuildTile insets a tile by 10 at the top and at the bottom, so a row of 430 holds tiles 410
// high.
constexpr float kRowHeight = 430;       // ScrollerController.heightSize
constexpr float kIndicatorGutter = 56;  // free at the right of each row, where the indicator slides in

// The challenge button and its dot, under the title.
void BuildChallenge(UIChooseLevel& list, engine::Transform* root) {
    engine::Button* challenge = UiBuild::LabelledButton("btnPlayChallenge", root,
                                                        {.caption = "PLAY CHALLENGE",
                                                         .anchor = {0.5f, 1.f},
                                                         .size = {900, 150},
                                                         .offset = {0, -450},
                                                         .color = Colors::kAccent,
                                                         .captionShare = 0.42f,
                                                         .clickSound = false});
    list.btnPlayChallenge = challenge;
    engine::Image* dot = UiBuild::Panel("objNotiChallenge", challenge->transform(),
                                        {.anchor = {1.f, 1.f},
                                         .size = {64, 64},
                                         .offset = {-14, -14},
                                         .color = Theme::kNotiDot,
                                         .shape = engine::Image::Shape::Circle});
    // The dot overlaps the button's corner; it takes no touches itself, so a tap there is left to
    // the button.
    dot->raycastTarget = false;
    UiBuild::Label("Text", dot->transform(),
                   {.text = "!",
                    .size = {60, 60},
                    .fontSize = Theme::TextSize::kHudButton,
                    .color = Colors::kPaper,
                    .bold = true});
    list.objNotiChallenge = dot->gameObject();
}

// The list area, and over it the scroll view the recycling list fills, with its indicator at the right.
void BuildList(UIChooseLevel& list, engine::Transform* root) {
    engine::Image* area = UiBuild::Backdrop("rectParentListGames", root, Theme::kListArea);
    area->shape = engine::Image::Shape::RoundedRectangle;
    area->cornerRadius = 44;
    UiBuild::StretchWithInsets(area->rectTransform(), 30, 170, 30, 540);
    list.rectParentListGames = area->rectTransform();

    engine::Image* empty =
        UiBuild::Panel("objEmptyList", area->transform(),
                       {.anchor = {0.5f, 0.6f}, .size = {880, 360}, .color = Colors::kPaper});
    empty->cornerRadius = 40;
    UiBuild::Label("txtEmpty", empty->transform(),
                   {.text = "New mini-games are on their way!",
                    .size = {800, 260},
                    .fontSize = Theme::TextSize::kButton,
                    .color = Colors::kInk,
                    .bold = true});
    // Starts hidden, and nothing in the building code shows it again: that is left to whoever
    // holds objEmptyList.
    empty->gameObject()->SetActive(false);
    list.objEmptyList = empty->gameObject();

    engine::Image* view = UiBuild::Backdrop("rectScroll", root, {1, 1, 1, 0});  // catches drags anywhere
    // Each inset is 10 or 16 larger than the area's above, so the rows stay inside the rounded
    // panel with a margin around them.
    UiBuild::StretchWithInsets(view->rectTransform(), 40, 186, 40, 556);
    list.rectScroll = view->rectTransform();
    engine::GameObject* viewObject = view->gameObject();
    // Clips the rows that are partly scrolled out; without it they would be drawn over the title
    // and the challenge button.
    viewObject->AddComponent<engine::RectMask2D>();
    // Content is a child of the view, so the mask applies to it, and it is the part the ScrollRect
    // moves.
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
    // Anchored to the right edge from bottom to top with no added size, the holder is a strip of
    // zero width as tall as the view. It hangs from the view and not from Content, so it stays put
    // while the rows scroll, and kOutX counts from that edge.
    edgeRect->SetAnchors({1, 0}, {1, 1});
    edgeRect->SetSizeDelta({0, 0});
    engine::Image* indicator =
        UiBuild::Panel("pointMove", edge->transform(),
                       {.size = {18, 240}, .offset = {ScrollBarMove::kOutX, 0}, .color = Theme::kIndicator});
    indicator->cornerRadius = 9;
    // Lets a drag that begins on the indicator go to the scroll view beneath it.
    indicator->raycastTarget = false;
    auto* bar = edge->AddComponent<ScrollBarMove>();
    bar->pointMove = indicator->transform();
    bar->pointCheckMove = content->transform();

    auto* source = viewObject->AddComponent<ScrollerController>();
    source->scroller = listView;
    source->heightSize = kRowHeight;
    source->scrollBarMove = bar;
    // The factory is kept and called long after this function returns, so it holds its own Ref to
    // the list by value instead of capturing the reference parameter.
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
    // `left` and `right` are fractions of the row's width, while the offsets are pixels from those
    // anchors: 14 in from each side, then moved left by the shifts.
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
    // Init looks up the tile's game through this field; left unset, numChoose would stay -1 for
    // every place.
    item->uiChooseLevel = list;

    engine::Transform* tile = object->transform();
    engine::Text* initials = nullptr;
    // The 420 x 240 size serves the tile without art: InitLock asks GameIcon::Show for the native
    // size, so a picture replaces it. `initials` is filled by the call and has to be read after
    // it.
    engine::Image* icon = UiBuild::Icon("iconBtn", tile,
                                        {.anchor = {0.5f, 1.f},
                                         .size = {420, 240},
                                         .offset = {0, -145},
                                         .initialsSize = Theme::TextSize::kTileInitials},
                                        &initials);
    item->iconBtn = icon;
    item->txtIconInitials = initials;
    item->txtNameGame = UiBuild::Label("txtNameGame", tile,
                                       {.anchor = {0.5f, 0.f},
                                        .size = {440, 100},
                                        .offset = {0, 78},
                                        .fontSize = Theme::TextSize::kLine,
                                        .color = Colors::kInk,
                                        .bold = true});
    // Hung from the icon and not from the tile, so it keeps to the icon's corner when a picture
    // changes the icon's size.
    item->objVideo = UiBuild::Pill("objVideo", icon->transform(),
                                   {.text = "▶ VIDEO",
                                    .anchor = {1.f, 0.f},
                                    .size = {170, 60},
                                    .offset = {-95, 40},
                                    .color = Theme::kBadgeDark,
                                    .fontSize = Theme::TextSize::kTileBadge})
                         ->gameObject();
    item->objHot = UiBuild::Pill("objHot", tile,
                                 {.text = "HOT",
                                  .anchor = {1.f, 1.f},
                                  .size = {116, 60},
                                  .offset = {-66, -36},
                                  .color = Theme::kBadgeHot,
                                  .fontSize = Theme::TextSize::kBadge})
                       ->gameObject();
    item->objNew = UiBuild::Pill("objNew", tile,
                                 {.text = "NEW",
                                  .anchor = {1.f, 1.f},
                                  .size = {116, 60},
                                  .offset = {-66, -36},
                                  .color = Colors::kMint,
                                  .fontSize = Theme::TextSize::kBadge})
                       ->gameObject();
    item->btnHeart = UiBuild::RoundButton("btnHeart", tile,
                                          {.glyph = "♥",
                                           .anchor = {0.f, 1.f},
                                           .diameter = 92,
                                           .offset = {50, -44},
                                           .color = Colors::kPaper,
                                           .glyphColor = Theme::kHeartRed});
    engine::Image* hand = UiBuild::Panel("objTutHand", icon->transform(),
                                         {.anchor = {1.f, 0.f},
                                          .size = {140, 140},
                                          .offset = {-50, 60},
                                          .color = Colors::kAccentDark,
                                          .shape = engine::Image::Shape::Circle});
    // The hand lies over the icon, and a tap on it is meant for the tile's button, so it takes no
    // touches.
    hand->raycastTarget = false;
    UiBuild::Label("Text", hand->transform(),
                   {.text = "TAP!",
                    .size = {130, 80},
                    .fontSize = Theme::TextSize::kRow,
                    .color = Colors::kPaper,
                    .bold = true});
    item->objTutHand = hand->gameObject();
    // A new tile shows no badge, hand or heart until Init has decided which of them its game
    // needs.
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
    // The canvas is nested under the screen's own, and the sorting order below counts only with
    // the override on.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kPopupSortingOrder;
    auto* popup = object->AddComponent<PopUpUnlockLevel>();
    const UnlockCardView view = BuildUnlockCard(object->transform(), "UNLOCK GAME");
    engine::Transform* c = view.card;
    // The parts that come with the card are wired here; the icon, the NEW! pill and the play
    // button below are added to the same card and set by hand.
    WireUnlockCard(*popup, view);
    engine::Text* initials = nullptr;
    engine::Image* icon = UiBuild::Icon(
        "imgIconLevel", c,
        {.anchor = {0.5f, 0.7f}, .size = {320, 320}, .initialsSize = Theme::TextSize::kIconInitials},
        &initials);
    popup->imgIconLevel = icon;
    popup->txtIconInitials = initials;
    popup->objNewUnlock = UiBuild::Pill("objNewUnlock", icon->transform(),
                                        {.text = "NEW!",
                                         .anchor = {1.f, 1.f},
                                         .size = {150, 64},
                                         .offset = {-20, -10},
                                         .color = Colors::kMint,
                                         .fontSize = Theme::TextSize::kSmall})
                              ->gameObject();
    popup->btnOpenGame = UiBuild::LabelledButton("btnOpenGame", c,
                                                 {.caption = "PLAY",
                                                  .anchor = {0.5f, 0.14f},
                                                  .size = {540, 150},
                                                  .color = Colors::kAccent,
                                                  .captionShare = 0.42f,
                                                  .clickSound = false});
    // Hidden once its fields are set; a tap on a locked tile brings it up through
    // popUpUnlockLevel.
    object->SetActive(false);
    return popup;
}

}  // namespace

// Returns a row that knows its list but shows no games yet. The list may be null: SetData then
// takes the length as 0 and hides both tiles.
engine::GameObject* BuildAnimalCellView(engine::Transform* parent, UIChooseLevel* list) {
    // The list makes rows while it runs: the tiles wake once their fields are wired, as a template's do.
    engine::BuildScope scope;
    engine::GameObject* object = engine::ui::CreateUIObject("AnimalCellView", parent);
    auto* row = object->AddComponent<AnimalCellView>();
    row->uiChooseLevel = list;
    // The 56 pixel gutter is shared so that both tiles come out equally wide. In a row of width
    // 1000 the left tile runs from 14 to 500 - 14 - 28 = 458 and the right one from 500 + 14 - 28
    // = 486 to 1000 - 14 - 56 = 930: 444 each, 28 apart. Changing one shift alone makes them
    // uneven.
    row->itemLevel1 = BuildTile("itemLevel1", object->transform(), 0, 0.5f, list, 0, kIndicatorGutter / 2);
    row->itemLevel2 =
        BuildTile("itemLevel2", object->transform(), 0.5f, 1, list, kIndicatorGutter / 2, kIndicatorGutter);
    return object;
}

void FillUIChooseLevel(UIChooseLevel& list) {
    engine::Transform* root = list.transform();
    // Clearing first lets the screen be filled again without doubling its parts. The fields set
    // below must all be renewed in the same call, as the old ones refer to removed children. Later
    // children are drawn over earlier ones, so the background comes first.
    UiBuild::ClearChildren(root);
    UiBuild::Backdrop("Background", root, Theme::kLobbyBackground);
    UiBuild::Label("txtTitle", root,
                   {.text = "MINI-GAMES",
                    .anchor = {0.5f, 1.f},
                    .size = {1000, 110},
                    .offset = {0, -300},
                    .fontSize = Theme::TextSize::kScreenTitle,
                    .color = Colors::kInk,
                    .bold = true});
    // Shown only while the list is open over a running game: the way back to it.
    list.btnBackToGame = UiBuild::RoundButton("btnBackToGame", root,
                                              {.glyph = "◀",
                                               .anchor = {0.f, 1.f},
                                               .diameter = 120,
                                               .offset = {110, -300},
                                               .color = Colors::kAccent,
                                               .glyphColor = Colors::kPaper});
    list.btnBackToGame->gameObject()->SetActive(false);
    BuildChallenge(list, root);
    BuildList(list, root);
    list.popUpUnlockLevel = BuildPopUpUnlockLevel(root);
}
