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
constexpr int kAvatarCells = 4;
constexpr int kNodeAvatarCells = 3;
constexpr float kNodeSpacing = 380;  // reference px between two nodes of the road

ItemDisplayReward* BuildCell(const std::string& name, engine::Transform* parent, Vector2 anchor, float size,
                             Vector2 offset = {}) {
    ProfilePictures::Register();
    engine::Image* bg = UiBuild::Panel(name, parent, anchor, {size, size}, Colors::kPaper, offset,
                                       engine::Image::Shape::Circle);
    engine::Image* icon =
        UiBuild::Panel("imgIcon", bg->transform(), {0.5f, 0.5f}, {size * 0.72f, size * 0.72f}, Colors::kPaper,
                       {}, engine::Image::Shape::Circle);
    auto* cell = bg->gameObject()->AddComponent<ItemDisplayReward>();
    cell->imgBg = bg;
    cell->imgIcon = icon;
    return cell;
}

// The cells shown stand centred in a row, however many of them a level gives.
void CentreRow(engine::GameObject* holder, float spacing) {
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAlign::MiddleCenter;
    row->spacing = spacing;
}

// The table the master scene already loaded; read from disk only where the views are built without it.
std::shared_ptr<DataTexture> LobbyArt() {
    if (PlayerDataManager* data = PlayerDataManager::Instance.get(); data && data->DataTexture)
        return data->DataTexture;
    return LoadDataTexture();
}
}  // namespace

UiDisplayLevelReward* BuildUiDisplayLevelReward(engine::Transform* parent) {
    engine::BuildScope scope;
    engine::GameObject* object = UiBuild::Stretched("UiDisplayLevelReward", parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLevelRewardSortingOrder;
    auto* window = object->AddComponent<UiDisplayLevelReward>();
    engine::Transform* root = object->transform();

    // The whole screen is the close button: a tap anywhere goes on, once it may.
    engine::Image* shade = UiBuild::Backdrop("btnTapToClose", root, Theme::kRewardDim);
    auto* close = shade->gameObject()->AddComponent<engine::Button>();
    close->targetGraphic = shade;
    close->transition = engine::Selectable::Transition::None;
    UiBuild::Label("txtTitle", root, "LEVEL UP!", {0.5f, 0.8f}, {900, 150}, 110, Theme::kGold, true);

    engine::Image* glow = UiBuild::Panel("fxOpen", root, {0.5f, 0.55f}, {560, 560}, Theme::kGlow, {},
                                         engine::Image::Shape::Circle);
    glow->raycastTarget = false;
    engine::GameObject* gift = UiBuild::Placed("giftSkeletonGraphic", root, {0.5f, 0.55f}, {300, 300});
    auto* giftSkeleton = gift->AddComponent<engine::UiSkeleton>();
    giftSkeleton->SetRig(kGiftRig);

    engine::GameObject* avatars = UiBuild::Placed("rewardAvatar", root, {0.5f, 0.4f}, {1000, 260});
    CentreRow(avatars, 30);
    for (int i = 0; i < kAvatarCells; ++i)
        window->arrItems.emplace_back(
            BuildCell("ItemDisplayReward" + std::to_string(i), avatars->transform(), {0.5f, 0.5f}, 200));
    engine::GameObject* game = UiBuild::Placed("rewardMinigame", root, {0.5f, 0.4f}, {900, 520});
    engine::Image* icon =
        UiBuild::Panel("iconGame", game->transform(), {0.5f, 0.68f}, {260, 260}, Colors::kPanel);
    icon->cornerRadius = 48;
    window->txtGameName = UiBuild::Label("txtGameName", game->transform(), "", {0.5f, 0.18f}, {860, 200}, 64,
                                         Colors::kPaper, true);
    engine::Text* hint = UiBuild::Label("objTapToClose", root, "TAP TO CONTINUE", {0.5f, 0.12f}, {800, 100},
                                        56, Colors::kPaper, true);

    window->btnTapToClose = close;
    window->objTapToClose = hint->gameObject();
    window->rewardAvatar = avatars;
    window->rewardMinigame = game;
    window->iconGame = icon;
    window->dataAvatar = LoadDAvatars();
    window->dataTexture = LobbyArt();
    window->giftSkeletonGraphic = giftSkeleton;
    window->animIdle = "idle";
    window->animOpen = "open";
    window->fxOpen = glow->gameObject();
    window->isAutoSetSortingLayer = false;  // its canvas gives its place
    // Only the backdrop takes taps, so a tap on a reward closes the window too.
    for (auto* graphic : object->GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = graphic == shade;
    object->SetActive(false);
    return window;
}

namespace {
ItemContentLevel* BuildNode(engine::Transform* content, int index, const std::shared_ptr<D_Avatars>& avatars,
                            const std::shared_ptr<DataTexture>& art) {
    engine::GameObject* object =
        UiBuild::Placed("ItemContentLevel" + std::to_string(index), content, {0.5f, 0.f},
                        {1000, kNodeSpacing}, {0, kNodeSpacing * (index + 0.5f)});
    auto* node = object->AddComponent<ItemContentLevel>();
    engine::Transform* at = object->transform();
    const float nodeX = -330;

    // The bar runs from this node's centre up to the next one's.
    engine::Image* bar = UiBuild::Panel("xpBar", at, {0.5f, 0.5f}, {30, kNodeSpacing},
                                        {0.16f, 0.14f, 0.22f, 0.2f}, {nodeX, kNodeSpacing / 2});
    engine::Image* fill = UiBuild::AddImage(UiBuild::Stretched("xpFill", bar->transform()), Theme::kGold,
                                            engine::Image::Shape::RoundedRectangle);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillOrigin = engine::Image::OriginVertical::Bottom;
    fill->fillAmount = 0;
    node->barStartPoint = engine::ui::GetRectTransform(
        UiBuild::Placed("barStartPoint", at, {0.5f, 0.5f}, {10, 10}, {nodeX, 0}));
    node->barEndPoint = engine::ui::GetRectTransform(
        UiBuild::Placed("barEndPoint", at, {0.5f, 0.5f}, {10, 10}, {nodeX, kNodeSpacing}));

    engine::Image* border = UiBuild::Panel("imgNodeBorder", at, {0.5f, 0.5f}, {130, 130}, Colors::kAccentDark,
                                           {nodeX, 0}, engine::Image::Shape::Circle);
    engine::Image* reached = UiBuild::Panel("imgNodeYellow", border->transform(), {0.5f, 0.5f}, {104, 104},
                                            Theme::kGold, {}, engine::Image::Shape::Circle);
    node->txtLevel =
        UiBuild::Label("txtLevel", border->transform(), "1", {0.5f, 0.5f}, {100, 80}, 56, Colors::kInk, true);

    engine::Image* card = UiBuild::Panel("Rewards", at, {0.5f, 0.5f}, {640, 300}, Colors::kPanel, {120, 0});
    card->cornerRadius = 36;
    engine::GameObject* gameHolder =
        UiBuild::Placed("newGameHolder", card->transform(), {0.5f, 0.5f}, {620, 280});
    engine::Image* gameIcon = UiBuild::Panel("iconNewGame", gameHolder->transform(), {0.f, 0.5f}, {200, 200},
                                             Colors::kAccent, {130, 0});
    node->txtNameGame = UiBuild::Label("txtNameGame", gameHolder->transform(), "", {0.5f, 0.5f}, {360, 220},
                                       44, Colors::kInk, true, {110, 0});
    engine::GameObject* avaHolder =
        UiBuild::Placed("newAvaHolder", card->transform(), {0.5f, 0.5f}, {620, 280});
    CentreRow(avaHolder, 30);
    for (int i = 0; i < kNodeAvatarCells; ++i)
        node->arrItemsDisplayRewards.emplace_back(
            BuildCell("ItemDisplayReward" + std::to_string(i), avaHolder->transform(), {0.5f, 0.5f}, 160));
    engine::Image* received = UiBuild::Panel("unlockedObject", card->transform(), {1.f, 1.f}, {90, 90},
                                             Colors::kMint, {-30, -30}, engine::Image::Shape::Circle);
    UiBuild::Label("Text", received->transform(), "✓", {0.5f, 0.5f}, {80, 80}, 64, Colors::kPaper, true);

    engine::Image* bubble =
        UiBuild::Panel("currentLevelBubble", at, {0.5f, 0.5f}, {110, 80}, Colors::kNight, {nodeX, 0});
    bubble->cornerRadius = 40;
    node->currentLevel = UiBuild::Label("currentLevel", bubble->transform(), "1", {0.5f, 0.5f}, {100, 70}, 48,
                                        Colors::kPaper, true);
    bubble->gameObject()->SetActive(false);

    node->xpBar = bar->gameObject();
    node->xpFill = fill;
    node->imgNodeYellow = reached->gameObject();
    node->imgNodeBorder = border;
    node->currentLevelBubble = engine::ui::GetRectTransform(bubble->gameObject());
    node->arrSpriteBorder = {"level_node_last", "level_node_first", "level_node_middle"};
    node->newGameHolder = gameHolder;
    node->newAvaHolder = avaHolder;
    node->unlockedObject = received->gameObject();
    node->iconNewGame = gameIcon;
    node->dataAvatar = avatars;
    node->dataTexture = art;
    return node;
}
}  // namespace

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
    contentRect->SetAnchors({0, 0}, {1, 0});
    contentRect->SetPivot({0.5f, 0});
    contentRect->SetSizeDelta({0, kNodeSpacing * static_cast<float>(slots)});
    contentRect->SetAnchoredPosition({0, 0});

    engine::Image* track = UiBuild::Panel("Scrollbar", object->transform(), {1.f, 0.5f}, {24, 1200},
                                          {0.16f, 0.14f, 0.22f, 0.15f}, {-30, 0});
    auto* bar = track->gameObject()->AddComponent<engine::Scrollbar>();
    engine::Image* handle =
        UiBuild::Panel("Handle", track->transform(), {0.5f, 0.5f}, {24, 200}, Colors::kAccent);
    bar->handleRect = engine::ui::GetRectTransform(handle->gameObject());
    bar->direction = engine::Scrollbar::Direction::BottomToTop;
    scroll->content = contentRect;
    scroll->viewport = engine::ui::GetRectTransform(viewport);
    scroll->verticalScrollbar = bar;

    auto avatars = LoadDAvatars();
    auto art = LobbyArt();
    for (int i = 0; i < slots; ++i)
        road->arrItems.emplace_back(BuildNode(content->transform(), i, avatars, art));
    road->scrollbar = bar;
    return road;
}
