#include "lobby/blind_bag/BlindBagViews.h"

#include <string>

#include "engine/animation/SkeletonRenderers.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"
#include "lobby/blind_bag/UIBlindBag.h"
#include "lobby/blind_bag/UIGiftBlindBag.h"
#include "lobby/blind_bag/UIOpenBlindBag.h"
#include "lobby/navigation/LobbyModes.h"
#include "lobby/profile/ProfilePictures.h"
#include "lobby/top_bar/TopBarLayers.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

const char* const kBagRig = "blind_bag";  // data/rigs: "idle", "tear" and "end"
const std::string kVideoFree = "blind_bag_video_free";
const std::string kVideoUsed = "blind_bag_video_used";
const Color kRareGlow[kRarities] = {{0.8f, 0.82f, 0.88f, 0.6f},
                                    {0.3f, 0.6f, 1.f, 0.7f},
                                    {0.7f, 0.35f, 1.f, 0.75f},
                                    {1.f, 0.78f, 0.2f, 0.85f}};

engine::Image* Quiet(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

void RegisterButtonLooks() {
    if (engine::DrawnSprites::Has(kVideoFree)) return;
    for (const auto& [name, color] :
         {std::pair{kVideoFree, Theme::kVideoButton}, std::pair{kVideoUsed, Theme::kSoldOut}})
        engine::DrawnSprites::Register(
            name, {360, 140}, [color](engine::UIDrawContext& ctx, const engine::Rect& local, Color tint) {
                const engine::Rect on = ctx.ScreenRect(local);
                ctx.painter.FillRoundedRect(on, std::min(on.width, on.height) * 0.3f, color * tint);
            });
}

engine::Button* AddButton(engine::Image* face) {
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    return button;
}

engine::UiSkeleton* Bag(const std::string& name, engine::Transform* parent, Vector2 anchor,
                        Vector2 offset = {}) {
    engine::GameObject* object = UiBuild::Placed(name, parent, anchor, {300, 340}, offset);
    auto* bag = object->AddComponent<engine::UiSkeleton>();
    bag->SetRig(kBagRig);
    return bag;
}

UIGiftBlindBag* BuildCard(const std::string& name, engine::Transform* parent,
                          const std::shared_ptr<DataBlindBag>& data,
                          const std::shared_ptr<D_Avatars>& avatars,
                          const std::shared_ptr<D_Frames>& frames) {
    engine::GameObject* object = UiBuild::Placed(name, parent, {0.5f, 0.5f}, {110, 140});
    auto* card = object->AddComponent<UIGiftBlindBag>();
    engine::Transform* at = object->transform();
    for (int r = 0; r < kRarities; ++r) {
        engine::Image* glow =
            Quiet(UiBuild::Panel("objFxRare" + std::to_string(r), at, {0.5f, 0.5f}, {126, 156}, kRareGlow[r],
                                 {}, engine::Image::Shape::RoundedRectangle));
        glow->gameObject()->SetActive(false);
        card->objFxRare.emplace_back(glow->gameObject());
    }
    engine::Image* face = Quiet(UiBuild::Panel("Card", at, {0.5f, 0.5f}, {110, 140}, Colors::kPaper));
    face->cornerRadius = 16;
    engine::Transform* onCard = face->transform();
    card->txtTop =
        UiBuild::Label("txtTop", onCard, "", {0.5f, 1.f}, {104, 24}, 15, Colors::kInk, true, {0, -16});
    card->txtUnder =
        UiBuild::Label("txtUnder", onCard, "", {0.5f, 0.f}, {104, 20}, 11, Theme::kIndicator, true, {0, 14});
    engine::GameObject* all = UiBuild::Placed("objTurnOffAll", onCard, {0.5f, 0.5f}, {100, 80});
    engine::Transform* pictures = all->transform();

    engine::GameObject* avatar = UiBuild::Placed("objAvatar", pictures, {0.5f, 0.5f}, {80, 80});
    card->imgBg = Quiet(UiBuild::Panel("imgBg", avatar->transform(), {0.5f, 0.5f}, {72, 72}, Colors::kPaper,
                                       {}, engine::Image::Shape::Circle));
    card->imgIcon = Quiet(UiBuild::Panel("imgIcon", avatar->transform(), {0.5f, 0.5f}, {56, 56},
                                         Colors::kPaper, {}, engine::Image::Shape::Circle));
    engine::GameObject* star = UiBuild::Placed("objStar", pictures, {0.5f, 0.5f}, {80, 80});
    UiBuild::Label("Star", star->transform(), "★", {0.5f, 0.6f}, {60, 50}, 44, Theme::kStar, true);
    card->txtNumStamp =
        UiBuild::Label("txtNumStamp", star->transform(), "", {0.5f, 0.15f}, {80, 26}, 20, Colors::kInk, true);
    engine::GameObject* frame = UiBuild::Placed("objFrame", pictures, {0.5f, 0.5f}, {80, 80});
    card->imgFrame = Quiet(UiBuild::Panel("imgFrame", frame->transform(), {0.5f, 0.5f}, {72, 72},
                                          Colors::kPaper, {}, engine::Image::Shape::Circle));
    card->imgFrame->transform()->SetLocalScale({0.45f, 0.45f, 1});  // its icon at its own size, card-sized
    engine::GameObject* game = UiBuild::Placed("objGamePrize", pictures, {0.5f, 0.5f}, {90, 60});
    card->txtGamePrize = UiBuild::Label("txtGamePrize", game->transform(), "", {0.5f, 0.5f}, {90, 50}, 16,
                                        Colors::kAccentDark, true);
    for (engine::GameObject* group : {avatar, star, frame, game}) group->SetActive(false);
    engine::Image* badge =
        Quiet(UiBuild::Panel("objNew", onCard, {1.f, 1.f}, {44, 20}, Theme::kBadgeHot, {-10, -4}));
    badge->cornerRadius = 10;
    UiBuild::Label("Text", badge->transform(), "NEW", {0.5f, 0.5f}, {40, 18}, 13, Colors::kPaper, true);
    badge->gameObject()->SetActive(false);

    card->rectTransform = engine::ui::GetRectTransform(object);
    card->objNew = badge->gameObject();
    card->objTurnOffAll = all;
    card->objAvatar = avatar;
    card->objStar = star;
    card->objFrame = frame;
    card->objGamePrize = game;
    card->dataAvatars = avatars;
    card->dataFrames = frames;
    card->dataBlindBag = data;
    object->SetActive(false);
    return card;
}

UIOpenBlindBag* BuildOpening(engine::Transform* parent, const std::shared_ptr<DataBlindBag>& data) {
    engine::GameObject* object = UiBuild::Stretched("UIOpenBlindBag", parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kBlindBagOpeningSortingOrder;
    auto* opening = object->AddComponent<UIOpenBlindBag>();
    opening->isAutoSetSortingLayer = false;  // its canvas gives its place
    engine::Transform* root = object->transform();
    UiBuild::Backdrop("Shade", root, Theme::kRewardDim);  // takes every press: holding anywhere tears
    engine::Image* fog = Quiet(UiBuild::Panel("objFogStar", root, {0.5f, 0.5f}, {700, 700}, Theme::kGlow,
                                              {0, 150}, engine::Image::Shape::Circle));
    engine::Image* burst = Quiet(UiBuild::Panel("fxOpenPack", root, {0.5f, 0.5f}, {900, 900},
                                                {1, 1, 1, 0.35f}, {0, 150}, engine::Image::Shape::Circle));
    burst->gameObject()->SetActive(false);
    opening->objFogStar = fog->gameObject();
    opening->fxOpenPack = burst->gameObject();
    for (int r = 0; r < kRarities; ++r) {
        engine::Image* glow =
            Quiet(UiBuild::Panel("fxRarePack" + std::to_string(r), root, {0.5f, 0.5f}, {760, 900},
                                 kRareGlow[r], {0, 250}, engine::Image::Shape::Circle));
        glow->gameObject()->SetActive(false);
        opening->fxRarePack.emplace_back(glow->gameObject());
    }

    // The bags' row: anchor 0 holds the main bag, the nine others spread from it for ten bags.
    engine::GameObject* row = UiBuild::Placed("Bags", root, {0.5f, 0.5f}, {10, 10}, {0, 640});
    for (int k = 0; k < 10; ++k) {
        engine::GameObject* anchor =
            UiBuild::Placed("pointDad" + std::to_string(k), row->transform(), {0.5f, 0.5f}, {10, 10});
        opening->pointDads.emplace_back(engine::ui::GetRectTransform(anchor));
        engine::UiSkeleton* bag =
            Bag(k == 0 ? "skeletonGraphic" : "skeletonGraphicAnother" + std::to_string(k),
                anchor->transform(), {0.5f, 0.5f}, {0, -400});
        if (k == 0)
            opening->skeletonGraphic = bag;
        else
            opening->skeletonGraphicAnother.emplace_back(bag);
    }
    engine::Text* hand = UiBuild::Label("objTutHand", root, "HOLD TO OPEN", {0.5f, 0.5f}, {900, 110}, 70,
                                        Colors::kPaper, true, {0, -180});
    opening->objTutHand = hand->gameObject();

    auto avatars = LoadDAvatars();
    auto frames = LoadDFrames();
    engine::GameObject* cards = UiBuild::Placed("Cards", root, {0.5f, 0.5f}, {10, 10}, {0, 150});
    opening->UIGiftBlindBag = BuildCard("UIGiftBlindBag", cards->transform(), data, avatars, frames);
    opening->targetItemPos = engine::ui::GetRectTransform(
        UiBuild::Placed("targetItemPos", cards->transform(), {0.5f, 0.5f}, {10, 10}, {0, 150}));
    for (int i = 0; i < 10; ++i) {
        const Vector2 at{(static_cast<float>(i % 5) - 2) * 200, i < 5 ? 330.f : 30.f};
        opening->pointMoveGiftBlindBagX10.emplace_back(
            engine::ui::GetRectTransform(UiBuild::Placed("pointMoveGiftBlindBagX10_" + std::to_string(i),
                                                         cards->transform(), {0.5f, 0.5f}, {10, 10}, at)));
        opening->UIGiftBlindBagX10.emplace_back(
            BuildCard("UIGiftBlindBagX10_" + std::to_string(i), cards->transform(), data, avatars, frames));
    }
    engine::Image* exit = UiBuild::Panel("btnExit", root, {0.5f, 0.f}, {420, 130}, Colors::kAccent, {0, 820});
    exit->cornerRadius = 40;
    UiBuild::Label("Text", exit->transform(), "COLLECT", {0.5f, 0.5f}, {380, 100}, 56, Colors::kPaper, true);
    opening->btnExit = AddButton(exit);
    exit->gameObject()->SetActive(false);
    object->SetActive(false);
    return opening;
}

engine::Button* PriceButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                            float x, engine::Text*& price) {
    engine::Image* face = UiBuild::Panel(name, parent, {0.5f, 0.f}, {300, 140}, Colors::kAccent, {x, 1010});
    face->cornerRadius = 42;
    UiBuild::Label("Caption", face->transform(), caption, {0.5f, 0.72f}, {280, 50}, 40, Colors::kPaper, true);
    UiBuild::Label("Star", face->transform(), "★", {0.5f, 0.3f}, {50, 50}, 40, Colors::kPaper, true,
                   {-40, 0});
    price = UiBuild::Label("txtPrice", face->transform(), "", {0.5f, 0.3f}, {100, 50}, 44, Colors::kPaper,
                           true, {20, 0});
    return AddButton(face);
}
}  // namespace

UIBlindBag* BuildUIBlindBag(engine::Transform* parent) {
    ProfilePictures::Register();
    RegisterButtonLooks();
    UIGiftBlindBag::RegisterStarSettler();
    engine::GameObject* object = UiBuild::Stretched("UIBlindBag", parent);
    auto* screen = object->AddComponent<UIBlindBag>();
    screen->isAutoSetSortingLayer = false;  // a tab of the lobby: under the bars
    engine::Transform* root = object->transform();
    UiBuild::Backdrop("Background", root, Theme::kLobbyBackground);
    UiBuild::Label("txtTitle", root, "BLIND BAGS", {0.5f, 1.f}, {1000, 120}, 84, Colors::kInk, true,
                   {0, -300});
    UiBuild::Label("txtBody", root, "A surprise in every bag!", {0.5f, 1.f}, {1000, 80}, 48,
                   Theme::kIndicator, true, {0, -390});
    engine::UiSkeleton* demo = Bag("objBlindBagDemo", root, {0.5f, 1.f}, {0, -720});
    demo->transform()->SetLocalScale({1.4f, 1.4f, 1});
    if (demo->state()) demo->state()->SetAnimation(0, "idle", true);
    screen->objBlindBagDemo = demo->gameObject();
    screen->dataBlindBag = LoadDataBlindBag();

    engine::Image* video =
        UiBuild::Panel("btnVideoOpen", root, {0.5f, 0.f}, {300, 140}, Colors::kPaper, {-330, 1010});
    video->sprite = kVideoFree;
    engine::Text* label = UiBuild::Label("buttonText", video->transform(), "X1 FREE", {0.5f, 0.4f}, {280, 60},
                                         42, Colors::kPaper, true);
    engine::Text* icon = UiBuild::Label("objIconVideo", video->transform(), "▶", {0.5f, 0.78f}, {60, 40}, 36,
                                        Colors::kPaper, true);
    screen->btnVideoOpen = AddButton(video);
    screen->imgVideoOpen = video;
    screen->buttonText = label;
    screen->objIconVideo = icon->gameObject();
    screen->spriteBGVideo = {kVideoFree, kVideoUsed};
    engine::Text* price = nullptr;
    screen->btnStampOpen = PriceButton("btnStampOpen", root, "X1", 0, price);
    screen->txtPriceStampOpen = price;
    screen->btnStampOpenX10 = PriceButton("btnStampOpenX10", root, "X10", 330, price);
    screen->txtPriceStampOpenX10 = price;
    engine::Text* hand =
        UiBuild::Label("objTutHand", root, "☝", {0.5f, 0.f}, {120, 120}, 100, Theme::kHand, true, {60, 880});
    hand->raycastTarget = false;
    hand->gameObject()->SetActive(false);
    screen->objTutHand = hand->gameObject();

    UIOpenBlindBag* opening = BuildOpening(parent, screen->dataBlindBag);
    opening->blindBag = screen;
    screen->uIOpenBlindBag = opening;
    object->SetActive(false);

    engine::Ref<UIBlindBag> self(screen);
    LobbyModeHooks hooks;
    hooks.open = [self] {
        if (self) self->Show(true, false);
    };
    hooks.close = [self] {
        if (self) self->Show(false, false);
    };
    hooks.price = [self] { return self && self->dataBlindBag ? self->dataBlindBag->priceStampUnpack : 0; };
    hooks.isOpen = [self] { return self && self->IsShow(); };
    LobbyModes::Register(TypeMenu::BLIND_BAG, std::move(hooks));
    return screen;
}
