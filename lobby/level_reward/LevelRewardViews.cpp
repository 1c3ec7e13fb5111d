/*
 * Builds the level reward window and the level road in code and hands each component the objects
 * it works with. Both builders go the same way: create the objects under the given parent, add the
 * component, then fill in its fields. BuildCell and CentreRow serve both, so an avatar is laid out
 * alike in the window and on the road. The node levels and reward contents are only placeholders
 * here; they come later through the components' own methods, which reach the objects through the
 * fields set here.
 */
#include "lobby/level_reward/LevelRewardViews.h"

#include <string>

#include "core/data/FrameworkData.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "lobby/level_reward/ContentLevel.h"
#include "lobby/level_reward/UiDisplayLevelReward.h"
#include "lobby/profile/ProfilePictures.h"
#include "lobby/top_bar/TopBarLayers.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

const char* const kGiftRig = "gift_box";  // data/rigs: the box, its ribbons and lid; "idle" and "open"
// Four cells of 200 px with three gaps of 30 take 890 px of the 1000 px row in the window; another
// cell needs a wider row or smaller cells.
constexpr int kAvatarCells = 4;
// Three cells of 160 px with two gaps of 30 take 540 px of the 620 px holder on a node's card, so
// a fourth would not fit at this size.
constexpr int kNodeAvatarCells = 3;
constexpr float kNodeSpacing = 380;  // reference px between two nodes of the road

// Makes one avatar cell, a round background with a smaller round icon inside. The icon is 0.72 of
// the cell, so 144 px in a 200 px cell, which leaves a 28 px rim of background around it. The
// pictures are registered here to spare both callers that step; this runs once for each cell
// built, so Register has to bear repeated calls.
ItemDisplayReward* BuildCell(const std::string& name, engine::Transform* parent, Vector2 anchor, float size,
                             Vector2 offset = {}) {
    ProfilePictures::Register();
    engine::Image* bg = UiBuild::Panel(name, parent,
                                       {.anchor = anchor,
                                        .size = {size, size},
                                        .offset = offset,
                                        .color = Colors::kPaper,
                                        .shape = engine::Image::Shape::Circle});
    engine::Image* icon = UiBuild::Panel("imgIcon", bg->transform(),
                                         {.size = {size * 0.72f, size * 0.72f},
                                          .color = Colors::kPaper,
                                          .shape = engine::Image::Shape::Circle});
    auto* cell = bg->gameObject()->AddComponent<ItemDisplayReward>();
    cell->imgBg = bg;
    cell->imgIcon = icon;
    return cell;
}

// The cells shown stand centred in a row, however many of them a level gives.
void CentreRow(engine::GameObject* holder, float spacing) {
    // The layout group passes over inactive children, which is what lets the views hide spare
    // cells: two 200 px cells with a gap of 30 make a 430 px group around the middle, wherever the
    // hidden ones stand in the list.
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAlign::MiddleCenter;
    row->spacing = spacing;
}

// The table the master scene already loaded; read from disk only where the views are built without it.
std::shared_ptr<DataTexture> LobbyArt() {
    if (PlayerDataManager* data = PlayerDataManager::Instance.get(); data && data->DataTexture)
        return data->DataTexture;
    // Reached when there is no PlayerDataManager and also when there is one whose table is not set
    // yet.
    return LoadDataTexture();
}
}  // namespace

UiDisplayLevelReward* BuildUiDisplayLevelReward(engine::Transform* parent) {
    // Lives until the function returns, so the fields are all set and the window is switched off
    // while the scope is still open.
    engine::BuildScope scope;
    engine::GameObject* object = UiBuild::Stretched("UiDisplayLevelReward", parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    // Without the override a nested canvas takes its order from the canvas above it, and the
    // sorting order on the next line would have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLevelRewardSortingOrder;
    auto* window = object->AddComponent<UiDisplayLevelReward>();
    engine::Transform* root = object->transform();

    // The whole screen is the close button: a tap anywhere goes on, once it may. It is a screen of its
    // own: the win screen beneath does not show through. Everything on it stands over the open banner.
    engine::Image* shade = UiBuild::Backdrop("btnTapToClose", root, Theme::kOwnScreen);
    auto* close = shade->gameObject()->AddComponent<engine::Button>();
    close->targetGraphic = shade;
    // The button's graphic is the whole backdrop. Display makes the button non-interactable during
    // the opening, and a colour transition would tint the entire screen then and at each tap.
    close->transition = engine::Selectable::Transition::None;
    UiBuild::Label("txtTitle", root,
                   {.text = "LEVEL UP!",
                    .anchor = {0.5f, 0.87f},
                    .size = {900, 150},
                    .fontSize = Theme::TextSize::kRewardTitle,
                    .color = Theme::kGold,
                    .bold = true});

    engine::Image* glow = UiBuild::Panel("fxOpen", root,
                                         {.anchor = {0.5f, 0.68f},
                                          .size = {520, 520},
                                          .color = Theme::kGlow,
                                          .shape = engine::Image::Shape::Circle});
    glow->raycastTarget = false;
    engine::GameObject* gift =
        UiBuild::Placed("giftSkeletonGraphic", root, {.anchor = {0.5f, 0.7f}, .size = {300, 300}});
    auto* giftSkeleton = gift->AddComponent<engine::UiSkeleton>();
    giftSkeleton->SetRig(kGiftRig);

    engine::GameObject* avatars =
        UiBuild::Placed("rewardAvatar", root, {.anchor = {0.5f, 0.52f}, .size = {1000, 260}});
    CentreRow(avatars, 30);
    // The cells are added in the order of the rewards: ShowAvatars puts reward i into arrItems[i].
    for (int i = 0; i < kAvatarCells; ++i)
        window->arrItems.emplace_back(
            BuildCell("ItemDisplayReward" + std::to_string(i), avatars->transform(), {0.5f, 0.5f}, 200));
    engine::GameObject* game =
        UiBuild::Placed("rewardMinigame", root, {.anchor = {0.5f, 0.55f}, .size = {900, 520}});
    // The initials are a child of this icon and stretch over it, so they move and hide with it;
    // ShowAnnouncement switches them separately when there is a picture to show.
    engine::Image* icon =
        UiBuild::Panel("iconGame", game->transform(),
                       {.anchor = {0.5f, 0.68f}, .size = {260, 260}, .color = Colors::kPanel});
    icon->cornerRadius = 48;
    // Without a picture the icon is the game's (or the feature's) coloured tile with its initials.
    window->txtIconInitials = UiBuild::AddLabel(UiBuild::Stretched("txtInitials", icon->transform()),
                                                {.fontSize = 110, .color = Colors::kPaper, .bold = true});
    window->txtGameName = UiBuild::Label("txtGameName", game->transform(),
                                         {.anchor = {0.5f, 0.18f},
                                          .size = {860, 200},
                                          .fontSize = Theme::TextSize::kTitle,
                                          .color = Colors::kPaper,
                                          .bold = true});
    engine::Text* hint = UiBuild::Label("objTapToClose", root,
                                        {.text = "TAP TO CONTINUE",
                                         .anchor = {0.5f, 0.385f},
                                         .size = {800, 100},
                                         .fontSize = Theme::TextSize::kButton,
                                         .color = Colors::kPaper,
                                         .bold = true});

    // Awake hooks up the tap only if this field is set; without it Awake returns early and the
    // window has no way to close by tapping.
    window->btnTapToClose = close;
    // The window switches the hint as an object, not as a text: hidden when the opening starts,
    // shown at the moment a tap begins to count.
    window->objTapToClose = hint->gameObject();
    window->rewardAvatar = avatars;
    window->rewardMinigame = game;
    window->iconGame = icon;
    window->dataAvatar = LoadDAvatars();
    window->dataTexture = LobbyArt();
    window->giftSkeletonGraphic = giftSkeleton;
    // These two names must exist in the gift's rig, since the window passes them to the skeleton
    // as they are.
    window->animIdle = "idle";
    window->animOpen = "open";
    window->fxOpen = glow->gameObject();
    window->isAutoSetSortingLayer = false;  // its canvas gives its place
    // Only the backdrop takes taps, so a tap on a reward closes the window too.
    for (auto* graphic : object->GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = graphic == shade;
    // Built closed. Display switches the window on, and this comes last so that all the parts
    // exist by then.
    object->SetActive(false);
    return window;
}

namespace {
// Builds one stop of the road: the bar, the round node with its number, the card with the rewards
// and the bubble. The index alone sets the height: node 0 has its centre 190 px above the bottom
// of the content, node 1 at 570 px, so the centres are one spacing apart and half a spacing stays
// free below the first.
ItemContentLevel* BuildNode(engine::Transform* content, int index, const std::shared_ptr<D_Avatars>& avatars,
                            const std::shared_ptr<DataTexture>& art) {
    engine::GameObject* object = UiBuild::Placed(
        "ItemContentLevel" + std::to_string(index), content,
        {.anchor = {0.5f, 0.f}, .size = {1000, kNodeSpacing}, .offset = {0, kNodeSpacing * (index + 0.5f)}});
    auto* node = object->AddComponent<ItemContentLevel>();
    engine::Transform* at = object->transform();
    // Everything on the road's line shares this x. The 130 px border reaches from -395 to -265,
    // and the 640 px card, centred at 120, starts at -200, which leaves 65 px between them. Moving
    // one means checking the other.
    const float nodeX = -330;

    // The bar runs from this node's centre up to the next one's.
    engine::Image* bar = UiBuild::Panel("xpBar", at,
                                        {.size = {30, kNodeSpacing},
                                         .offset = {nodeX, kNodeSpacing / 2},
                                         .color = {0.16f, 0.14f, 0.22f, 0.2f}});
    engine::Image* fill = UiBuild::AddImage(UiBuild::Stretched("xpFill", bar->transform()), Theme::kGold,
                                            engine::Image::Shape::RoundedRectangle);
    // fillAmount works only on a Filled image. Filling vertically from the bottom makes the gold
    // climb towards the next node: an amount of 0.5 covers the lower 190 px of the 380 px bar.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillOrigin = engine::Image::OriginVertical::Bottom;
    fill->fillAmount = 0;
    // Both points and the bubble are children of the node, so their positions compare directly.
    // The start lies at height 0 and the end at 380, the next node's centre; halfway to the next
    // level is height 190.
    node->barStartPoint = engine::ui::GetRectTransform(
        UiBuild::Placed("barStartPoint", at, {.size = {10, 10}, .offset = {nodeX, 0}}));
    node->barEndPoint = engine::ui::GetRectTransform(
        UiBuild::Placed("barEndPoint", at, {.size = {10, 10}, .offset = {nodeX, kNodeSpacing}}));

    engine::Image* border = UiBuild::Panel("imgNodeBorder", at,
                                           {.size = {130, 130},
                                            .offset = {nodeX, 0},
                                            .color = Colors::kAccentDark,
                                            .shape = engine::Image::Shape::Circle});
    // The gold disc is 104 px inside a 130 px border, so a 13 px ring of the border stays visible
    // when the node is reached. The number belongs to the border, not to the disc, and so remains
    // when the disc is hidden.
    engine::Image* reached =
        UiBuild::Panel("imgNodeYellow", border->transform(),
                       {.size = {104, 104}, .color = Theme::kGold, .shape = engine::Image::Shape::Circle});
    node->txtLevel = UiBuild::Label("txtLevel", border->transform(),
                                    {.text = "1",
                                     .size = {100, 80},
                                     .fontSize = Theme::TextSize::kButton,
                                     .color = Colors::kInk,
                                     .bold = true});

    engine::Image* card =
        UiBuild::Panel("Rewards", at, {.size = {640, 300}, .offset = {120, 0}, .color = Colors::kPanel});
    card->cornerRadius = 36;
    // This holder and newAvaHolder cover the same area of the card, one for a game or feature and
    // one for avatars, so showing both at once would lay their contents over each other.
    engine::GameObject* gameHolder =
        UiBuild::Placed("newGameHolder", card->transform(), {.size = {620, 280}});
    engine::Image* gameIcon = UiBuild::Panel(
        "iconNewGame", gameHolder->transform(),
        {.anchor = {0.f, 0.5f}, .size = {200, 200}, .offset = {130, 0}, .color = Colors::kAccent});
    node->txtNameGame = UiBuild::Label("txtNameGame", gameHolder->transform(),
                                       {.size = {360, 220},
                                        .offset = {110, 0},
                                        .fontSize = Theme::TextSize::kHudButton,
                                        .color = Colors::kInk,
                                        .bold = true});
    engine::GameObject* avaHolder = UiBuild::Placed("newAvaHolder", card->transform(), {.size = {620, 280}});
    CentreRow(avaHolder, 30);
    for (int i = 0; i < kNodeAvatarCells; ++i)
        node->arrItemsDisplayRewards.emplace_back(
            BuildCell("ItemDisplayReward" + std::to_string(i), avaHolder->transform(), {0.5f, 0.5f}, 160));
    engine::Image* received = UiBuild::Panel("unlockedObject", card->transform(),
                                             {.anchor = {1.f, 1.f},
                                              .size = {90, 90},
                                              .offset = {-30, -30},
                                              .color = Colors::kMint,
                                              .shape = engine::Image::Shape::Circle});
    UiBuild::Label("Text", received->transform(),
                   {.text = "✓",
                    .size = {80, 80},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Colors::kPaper,
                    .bold = true});

    engine::Image* bubble = UiBuild::Panel(
        "currentLevelBubble", at, {.size = {110, 80}, .offset = {nodeX, 0}, .color = Colors::kNight});
    bubble->cornerRadius = 40;
    node->currentLevel = UiBuild::Label("currentLevel", bubble->transform(),
                                        {.text = "1",
                                         .size = {100, 70},
                                         .fontSize = Theme::TextSize::kBody,
                                         .color = Colors::kPaper,
                                         .bold = true});
    // A new node knows nothing of the player's level yet, so the bubble stays out of sight until
    // the level is worked out; otherwise every node would show its placeholder 1.
    bubble->gameObject()->SetActive(false);

    node->xpBar = bar->gameObject();
    node->xpFill = fill;
    node->imgNodeYellow = reached->gameObject();
    node->imgNodeBorder = border;
    node->currentLevelBubble = engine::ui::GetRectTransform(bubble->gameObject());
    // The position in this list is the border type, so the order is fixed: last, first, between.
    // Changing it changes which end of the road gets which border.
    node->arrSpriteBorder = {"level_node_last", "level_node_first", "level_node_middle"};
    node->newGameHolder = gameHolder;
    node->newAvaHolder = avaHolder;
    node->unlockedObject = received->gameObject();
    node->iconNewGame = gameIcon;
    // Copies of the shared pointers: the nodes keep the tables alive together, and none has a
    // table of its own.
    node->dataAvatar = avatars;
    node->dataTexture = art;
    return node;
}
}  // namespace

// The scroll view is made of three nested objects: the road itself, a viewport that clips and
// takes the drags, and the content that holds the nodes and moves inside it. The slot count is
// fixed here, as the content's height and the list of nodes both follow from it.
ContentLevel* BuildContentLevel(engine::Transform* parent, int slots) {
    engine::BuildScope scope;
    engine::GameObject* object = UiBuild::Stretched("ContentLevel", parent);
    auto* road = object->AddComponent<ContentLevel>();
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* viewport = UiBuild::Stretched("Viewport", object->transform());
    UiBuild::AddImage(viewport, {1, 1, 1, 0});     // takes the drags
    viewport->AddComponent<engine::RectMask2D>();  // nodes scrolled out of the road are not drawn
    engine::GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
    engine::RectTransform* contentRect = engine::ui::GetRectTransform(content);
    // Anchored along the viewport's bottom edge with the pivot at the bottom, the content grows
    // upwards. A width delta of 0 keeps it as wide as the viewport, and 8 slots make it 3040 px
    // high. At position 0 the road shows its lowest node.
    contentRect->SetAnchors({0, 0}, {1, 0});
    contentRect->SetPivot({0.5f, 0});
    contentRect->SetSizeDelta({0, kNodeSpacing * static_cast<float>(slots)});
    contentRect->SetAnchoredPosition({0, 0});

    engine::Image* track = UiBuild::Panel("Scrollbar", object->transform(),
                                          {.anchor = {1.f, 0.5f},
                                           .size = {24, 1200},
                                           .offset = {-30, 0},
                                           .color = {0.16f, 0.14f, 0.22f, 0.15f}});
    auto* bar = track->gameObject()->AddComponent<engine::Scrollbar>();
    engine::Image* handle =
        UiBuild::Panel("Handle", track->transform(), {.size = {24, 200}, .color = Colors::kAccent});
    bar->handleRect = engine::ui::GetRectTransform(handle->gameObject());
    // Value 0 is then the bottom of the track, which matches a road that starts at the bottom.
    bar->direction = engine::Scrollbar::Direction::BottomToTop;
    scroll->content = contentRect;
    scroll->viewport = engine::ui::GetRectTransform(viewport);
    scroll->verticalScrollbar = bar;

    // Loaded once before the loop and shared, so more slots do not mean more loading.
    auto avatars = LoadDAvatars();
    auto art = LobbyArt();
    // arrItems[i] is the i-th node from the bottom, the same index that sets its height in
    // BuildNode.
    for (int i = 0; i < slots; ++i)
        road->arrItems.emplace_back(BuildNode(content->transform(), i, avatars, art));
    road->scrollbar = bar;
    return road;
}
