/*
 * Builds the blind-bag shop and its opening screen in code and hands the widgets to the components
 * by filling their fields; the reaction to presses is left to those components. BuildUIBlindBag is
 * the way in: it registers the looks first, builds the shop, has BuildOpening make the second
 * screen beside it, links the two both ways and registers the lobby hooks last. The prize table is
 * loaded once and shared by the shop and the eleven prize cards, and the cards share their avatar,
 * frame and game tables too. Both screens and the cards are left inactive.
 */
#include "lobby/blind_bag/BlindBagViews.h"

#include <string>

#include "core/sound/SoundAll.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIParticleRenderer.h"
#include "lobby/blind_bag/UIBlindBag.h"
#include "lobby/blind_bag/UIGiftBlindBag.h"
#include "lobby/blind_bag/UIOpenBlindBag.h"
#include "lobby/navigation/LobbyModes.h"
#include "lobby/navigation/NavigationBarView.h"
#include "lobby/profile/ProfilePictures.h"
#include "lobby/top_bar/TopBarLayers.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

const char* const kBagRig = "blind_bag";  // data/rigs: "idle", "tear" and "end"
const char* const kTearClip = "sfx_blind_bag_tear";
const char* const kOpenClip = "sfx_story_open_gift";
// These strings are sprite names: RegisterButtonLooks ties a drawing to each, and the video button
// and spriteBGVideo refer to the drawings by the same names.
const std::string kVideoFree = "blind_bag_video_free";
const std::string kVideoUsed = "blind_bag_video_used";
// One row per rarity, indexed by the same number as objFxRare and fxRarePack. The alpha climbs
// with the index, from 0.6 to 0.85, so a rarer prize glows more strongly.
const Color kRareGlow[kRarities] = {{0.8f, 0.82f, 0.88f, 0.6f},
                                    {0.3f, 0.6f, 1.f, 0.7f},
                                    {0.7f, 0.35f, 1.f, 0.75f},
                                    {1.f, 0.78f, 0.2f, 0.85f}};

// Keeps a decoration from catching presses meant for what lies under it. The same image comes
// back, so the call can wrap a builder; faces that go to AddButton must not pass through here,
// since a button needs the press.
engine::Image* Quiet(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

void RegisterButtonLooks() {
    // Both looks are registered together, so finding the first one means the second is there as
    // well, and building the screen again registers nothing twice.
    if (engine::DrawnSprites::Has(kVideoFree)) return;
    for (const auto& look :
         {std::pair{kVideoFree, Theme::kVideoButton}, std::pair{kVideoUsed, Theme::kSoldOut}})
        engine::DrawnSprites::Register(
            look.first, {360, 140},
            [color = look.second](engine::UIDrawContext& ctx, const engine::Rect& local, Color tint) {
                // The radius is taken from the rectangle on screen, so the corners keep their
                // proportion at any scale. For a 300 by 140 button at scale 1 it is 140 * 0.3 =
                // 42, the cornerRadius that PriceButton sets, and the three buttons of the row
                // match. The colour is captured by value because the drawing runs long after the
                // loop's temporary list is gone.
                const engine::Rect on = ctx.ScreenRect(local);
                ctx.painter.FillRoundedRect(on, std::min(on.width, on.height) * 0.3f, color * tint);
            });
}

// The opening's own player: the tear (paused and resumed with the finger) and the bag's pop.
SoundAll* AddSound(engine::GameObject* object) {
    auto* source = object->AddComponent<engine::AudioSource>();
    // The source has to stay silent when the screen is activated; a clip sounds when the opening
    // asks for it.
    source->playOnAwake = false;
    auto* sound = object->AddComponent<SoundAll>();
    sound->fxSound = source;
    // The list is positional: the tear is at 0 and the pop at 1. Anything that picks a clip by
    // index depends on this order.
    sound->audioClips = {engine::AudioClip::Load(kTearClip), engine::AudioClip::Load(kOpenClip)};
    return sound;
}

// The opening's effects sit where the bag and the card are, drawn in the canvas in pixels.
engine::ParticleSystem* Effect(const std::string& name, engine::Transform* parent, Vector2 offset) {
    // The common base of the three effects. It fixes what they share, a circular emitter with
    // random directions that fades out, and leaves rate, lifetime, size and colour to the caller.
    // The 10 by 10 box is just a place to hang the emitter; the spread comes from the radius set
    // later.
    engine::GameObject* object =
        UiBuild::Placed(name, parent, {.anchor = {0.5f, 0.5f}, .size = {10, 10}, .offset = offset});
    engine::ParticleSystem* fx = engine::AddUIParticles(object);
    // Activating the opening must not set off the burst and the four rarity glows at once, so each
    // effect waits for an explicit play.
    fx->playOnAwake = false;
    fx->shape = engine::ParticleShape::Circle;
    fx->randomDirection = true;
    fx->colorOverLifetime = engine::Gradient::FadeOut();
    return fx;
}

// A slow haze around the waiting bag.
engine::ParticleSystem* Fog(engine::Transform* parent) {
    engine::ParticleSystem* fx = Effect("objFogStar", parent, {0, 150});
    fx->radius = 260;
    // With 16 particles a second living 2 to 3.5 seconds, roughly 32 to 56 are alive at a time:
    // large and slow enough to overlap into a haze.
    fx->rateOverTime = 16;
    fx->startLifetime = {2.f, 3.5f};
    fx->startSpeed = {10, 40};
    fx->startSize = {140, 280};
    const Color haze = Theme::kGlow;
    // Multiplying by white with a low alpha leaves the hue of the theme's glow alone and thins it
    // to between 20 and 40 percent, which keeps the overlapping particles from hiding the bag.
    fx->startColor = engine::ParticleColor::Between(haze * Color{1, 1, 1, 0.2f}, haze * Color{1, 1, 1, 0.4f});
    return fx;
}

// Confetti thrown out of the bag as it tears open.
engine::ParticleSystem* Burst(engine::Transform* parent) {
    engine::ParticleSystem* fx = Effect("fxOpenPack", parent, {0, 150});
    // No loop and no steady rate: one play gives a single throw of 60 pieces at time 0. The effect
    // has to be played again for the next bag.
    fx->loop = false;
    fx->duration = 1;
    fx->radius = 40;
    fx->rateOverTime = 0;
    fx->bursts = {{.time = 0, .count = 60.f}};
    fx->startLifetime = {0.6f, 1.1f};
    fx->startSpeed = {500, 1100};
    fx->startSize = {16, 40};
    fx->startRotation = {0, 90};
    fx->look = engine::ParticleLook::Square;
    // Speeds here are in canvas pixels, so the gravity factor must be large too; near 1 it would
    // hardly bend pieces that leave at 500 to 1100 pixels a second.
    fx->gravityModifier = 60;
    fx->startColor = engine::ParticleColor::OneOf({Color::white(), Theme::kGlow, Color{1.f, 0.6f, 0.8f, 1}});
    return fx;
}

// Sparkles of the prize's rarity around the landed card: more and bigger the rarer it is.
engine::ParticleSystem* RareGlow(engine::Transform* parent, int rare) {
    engine::ParticleSystem* fx = Effect("fxRarePack" + std::to_string(rare), parent, {0, 250});
    // The rarity number scales the effect in equal steps. Rarity 0 gives 24 particles a second of
    // size 14 to 34; rarity 3 gives 24 + 36 = 60 a second of size 32 to 70. The number must be
    // below kRarities, because it also indexes kRareGlow.
    const auto step = static_cast<float>(rare);
    fx->radius = 400;  // around the card's edge, which covers the middle
    fx->rateOverTime = 24 + 12 * step;
    fx->startLifetime = {1.f, 1.8f};
    fx->startSpeed = {60, 160};
    fx->startSize = {14 + 6 * step, 34 + 12 * step};
    fx->gravityModifier = -6;  // they float up
    fx->startColor = engine::ParticleColor::Between(kRareGlow[rare], Color::white());
    return fx;
}

// Turns a finished panel into a button on the panel's own object, so its labels, being children,
// shrink along with it when pressed.
engine::Button* AddButton(engine::Image* face) {
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    return button;
}

// Makes one bag from the shared rig without starting an animation. The shop starts "idle" on its
// demo bag itself, while the opening's ten bags are left as they are for their component to drive.
engine::UiSkeleton* Bag(const std::string& name, engine::Transform* parent, Vector2 anchor,
                        Vector2 offset = {}) {
    engine::GameObject* object =
        UiBuild::Placed(name, parent, {.anchor = anchor, .size = {300, 340}, .offset = offset});
    auto* bag = object->AddComponent<engine::UiSkeleton>();
    bag->SetRig(kBagRig);
    return bag;
}

// Builds one hidden, empty prize card. The rarity glows hang on the card's root and come first,
// the face covers their middle, and everything that describes the prize is a child of the face.
// Texts start empty and the picture groups off, so the component has to fill in a prize before the
// card is shown.
UIGiftBlindBag* BuildCard(const std::string& name, engine::Transform* parent,
                          const std::shared_ptr<DataBlindBag>& data,
                          const std::shared_ptr<D_Avatars>& avatars,
                          const std::shared_ptr<D_Frames>& frames) {
    engine::GameObject* object = UiBuild::Placed(name, parent, {.anchor = {0.5f, 0.5f}, .size = {110, 140}});
    auto* card = object->AddComponent<UIGiftBlindBag>();
    engine::Transform* at = object->transform();
    for (int r = 0; r < kRarities; ++r) {
        // A glow is 126 by 156 against the face's 110 by 140, so (126 - 110) / 2 = 8 pixels show
        // on each side as a rim around the card.
        engine::Image* glow = Quiet(UiBuild::Panel("objFxRare" + std::to_string(r), at,
                                                   {.anchor = {0.5f, 0.5f},
                                                    .size = {126, 156},
                                                    .offset = {},
                                                    .color = kRareGlow[r],
                                                    .shape = engine::Image::Shape::RoundedRectangle}));
        glow->gameObject()->SetActive(false);
        // Pushed in rarity order, so objFxRare[r] is the glow of rarity r; a glow left out here
        // would shift the ones after it.
        card->objFxRare.emplace_back(glow->gameObject());
    }
    engine::Image* face = Quiet(
        UiBuild::Panel("Card", at, {.anchor = {0.5f, 0.5f}, .size = {110, 140}, .color = Colors::kPaper}));
    face->cornerRadius = 16;
    engine::Transform* onCard = face->transform();
    card->txtTop = UiBuild::Label("txtTop", onCard,
                                  {.text = "",
                                   .anchor = {0.5f, 1.f},
                                   .size = {104, 24},
                                   .offset = {0, -16},
                                   .fontSize = Theme::TextSize::kPrizeCardName,
                                   .color = Colors::kInk,
                                   .bold = true});
    card->txtUnder = UiBuild::Label("txtUnder", onCard,
                                    {.text = "",
                                     .anchor = {0.5f, 0.f},
                                     .size = {104, 20},
                                     .offset = {0, 14},
                                     .fontSize = Theme::TextSize::kPrizeCardNote,
                                     .color = Theme::kIndicator,
                                     .bold = true});
    // The common parent of the four prize groups: switching it off hides whichever picture is on
    // and leaves the card's name and note standing.
    engine::GameObject* all =
        UiBuild::Placed("objTurnOffAll", onCard, {.anchor = {0.5f, 0.5f}, .size = {100, 80}});
    engine::Transform* pictures = all->transform();

    engine::GameObject* avatar =
        UiBuild::Placed("objAvatar", pictures, {.anchor = {0.5f, 0.5f}, .size = {80, 80}});
    // The 72 pixel disc lies behind the 56 pixel icon and leaves an 8 pixel ring of background
    // around the avatar.
    card->imgBg = Quiet(UiBuild::Panel("imgBg", avatar->transform(),
                                       {.anchor = {0.5f, 0.5f},
                                        .size = {72, 72},
                                        .offset = {},
                                        .color = Colors::kPaper,
                                        .shape = engine::Image::Shape::Circle}));
    card->imgIcon = Quiet(UiBuild::Panel("imgIcon", avatar->transform(),
                                         {.anchor = {0.5f, 0.5f},
                                          .size = {56, 56},
                                          .offset = {},
                                          .color = Colors::kPaper,
                                          .shape = engine::Image::Shape::Circle}));
    engine::GameObject* star =
        UiBuild::Placed("objStar", pictures, {.anchor = {0.5f, 0.5f}, .size = {80, 80}});
    UiBuild::Label("Star", star->transform(),
                   {.text = "★",
                    .anchor = {0.5f, 0.6f},
                    .size = {60, 50},
                    .fontSize = Theme::TextSize::kHudButton,
                    .color = Theme::kStar,
                    .bold = true});
    card->txtNumStamp = UiBuild::Label("txtNumStamp", star->transform(),
                                       {.text = "",
                                        .anchor = {0.5f, 0.15f},
                                        .size = {80, 26},
                                        .fontSize = Theme::TextSize::kPrizeCardCount,
                                        .color = Colors::kInk,
                                        .bold = true});
    engine::GameObject* frame =
        UiBuild::Placed("objFrame", pictures, {.anchor = {0.5f, 0.5f}, .size = {80, 80}});
    card->imgFrame = Quiet(UiBuild::Panel("imgFrame", frame->transform(),
                                          {.anchor = {0.5f, 0.5f},
                                           .size = {72, 72},
                                           .offset = {},
                                           .color = Colors::kPaper,
                                           .shape = engine::Image::Shape::Circle}));
    card->imgFrame->transform()->SetLocalScale({0.45f, 0.45f, 1});  // its icon at its own size, card-sized
    engine::GameObject* game =
        UiBuild::Placed("objGamePrize", pictures, {.anchor = {0.5f, 0.5f}, .size = {90, 60}});
    card->iconGamePrize =
        Quiet(UiBuild::Panel("iconGamePrize", game->transform(),
                             {.anchor = {0.5f, 0.62f}, .size = {50, 40}, .color = Colors::kPaper}));
    // The icon's box overlaps the middle of the text's, so the icon starts hidden and the label
    // has the space to itself.
    card->iconGamePrize->gameObject()->SetActive(false);
    card->txtGamePrize = UiBuild::Label("txtGamePrize", game->transform(),
                                        {.text = "",
                                         .anchor = {0.5f, 0.5f},
                                         .size = {90, 50},
                                         .fontSize = Theme::TextSize::kPrizeCardGame,
                                         .color = Colors::kAccentDark,
                                         .bold = true});
    // The four groups sit on the same spot in the middle of the card, so two active at once would
    // be drawn over each other. Starting with none leaves the choice to the prize.
    for (engine::GameObject* group : {avatar, star, frame, game}) group->SetActive(false);
    engine::Image* badge = Quiet(UiBuild::Panel(
        "objNew", onCard,
        {.anchor = {1.f, 1.f}, .size = {44, 20}, .offset = {-10, -4}, .color = Theme::kBadgeHot}));
    badge->cornerRadius = 10;
    UiBuild::Label("Text", badge->transform(),
                   {.text = "NEW",
                    .anchor = {0.5f, 0.5f},
                    .size = {40, 18},
                    .fontSize = Theme::TextSize::kPrizeCardBadge,
                    .color = Colors::kPaper,
                    .bold = true});
    badge->gameObject()->SetActive(false);

    // This is the root's rectangle, not the face's, so moving or scaling the card through it takes
    // the rarity glow along.
    card->rectTransform = engine::ui::GetRectTransform(object);
    card->objNew = badge->gameObject();
    card->objTurnOffAll = all;
    card->objAvatar = avatar;
    card->objStar = star;
    card->objFrame = frame;
    card->objGamePrize = game;
    // The tables are shared pointers to one copy, so a change made through one card is seen by the
    // others.
    card->dataAvatars = avatars;
    card->dataFrames = frames;
    card->dataBlindBag = data;
    object->SetActive(false);
    return card;
}

// Builds the opening from back to front, as later siblings lie over earlier ones: the shade, the
// effects, the bags, the prompt, the cards and last the button. Changing the order of these blocks
// changes what covers what.
UIOpenBlindBag* BuildOpening(engine::Transform* parent, const std::shared_ptr<DataBlindBag>& data) {
    engine::GameObject* object = UiBuild::Stretched("UIOpenBlindBag", parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    // A canvas of its own with its own order lifts the whole screen over the lobby's bars, which a
    // plain child of the root canvas could not do.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kBlindBagOpeningSortingOrder;
    auto* opening = object->AddComponent<UIOpenBlindBag>();
    opening->isAutoSetSortingLayer = false;  // its canvas gives its place
    engine::Transform* root = object->transform();
    UiBuild::Backdrop("Shade", root, Theme::kRewardDim);  // takes every press: holding anywhere tears
    opening->objFogStar = Fog(root);
    opening->fxOpenPack = Burst(root);
    // Filled from 0 upwards, so fxRarePack[r] belongs to rarity r, in step with objFxRare on the
    // cards.
    for (int r = 0; r < kRarities; ++r) opening->fxRarePack.emplace_back(RareGlow(root, r));

    // The bags' row: anchor 0 holds the main bag, the nine others spread from it for ten bags.
    engine::GameObject* row =
        UiBuild::Placed("Bags", root, {.anchor = {0.5f, 0.5f}, .size = {10, 10}, .offset = {0, 640}});
    // The ten anchors start on one spot, so the bags lie stacked until something spreads the
    // anchors. A bag hangs 400 below its anchor, which puts it at 640 - 400 = 240 above the
    // screen's centre.
    for (int k = 0; k < 10; ++k) {
        engine::GameObject* anchor = UiBuild::Placed("pointDad" + std::to_string(k), row->transform(),
                                                     {.anchor = {0.5f, 0.5f}, .size = {10, 10}});
        opening->pointDads.emplace_back(engine::ui::GetRectTransform(anchor));
        engine::UiSkeleton* bag =
            Bag(k == 0 ? "skeletonGraphic" : "skeletonGraphicAnother" + std::to_string(k),
                anchor->transform(), {0.5f, 0.5f}, {0, -400});
        // The main bag is kept apart, so the two lists are one step out of line: the bag under
        // pointDads[k] is skeletonGraphicAnother[k - 1]. For example pointDads[3] carries
        // skeletonGraphicAnother[2], whose object is named skeletonGraphicAnother3.
        if (k == 0)
            opening->skeletonGraphic = bag;
        else
            opening->skeletonGraphicAnother.emplace_back(bag);
    }
    engine::Text* hand = UiBuild::Label("objTutHand", root,
                                        {.text = "HOLD TO OPEN",
                                         .anchor = {0.5f, 0.5f},
                                         .size = {900, 110},
                                         .offset = {0, -180},
                                         .fontSize = Theme::TextSize::kHoldPrompt,
                                         .color = Colors::kPaper,
                                         .bold = true});
    opening->objTutHand = hand->gameObject();

    // Loaded once here and handed to the eleven cards, rather than read again inside BuildCard.
    auto avatars = LoadDAvatars();
    auto frames = LoadDFrames();
    engine::GameObject* cards =
        UiBuild::Placed("Cards", root, {.anchor = {0.5f, 0.5f}, .size = {10, 10}, .offset = {0, 150}});
    // The single card is built in the centre of "Cards"; targetItemPos, under the same parent,
    // marks the landing place 150 above it. Sharing the parent lets the card take over the
    // target's anchored position without any conversion.
    opening->UIGiftBlindBag = BuildCard("UIGiftBlindBag", cards->transform(), data, avatars, frames);
    opening->targetItemPos = engine::ui::GetRectTransform(UiBuild::Placed(
        "targetItemPos", cards->transform(), {.anchor = {0.5f, 0.5f}, .size = {10, 10}, .offset = {0, 150}}));
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, 200 apart: i = 0 gives (-400, 330), i = 7 gives ((2 - 2) * 200, 30) =
        // (0, 30) and i = 9 gives (400, 30). "Cards" itself stands 150 above the centre, so the
        // rows end up 480 and 180 above it.
        const Vector2 at{(static_cast<float>(i % 5) - 2) * 200, i < 5 ? 330.f : 30.f};
        opening->pointMoveGiftBlindBagX10.emplace_back(engine::ui::GetRectTransform(
            UiBuild::Placed("pointMoveGiftBlindBagX10_" + std::to_string(i), cards->transform(),
                            {.anchor = {0.5f, 0.5f}, .size = {10, 10}, .offset = at})));
        // Card i belongs to point i, so both lists must grow together. The cards are built in the
        // centre and not on their points, which leaves the way there free to be animated.
        opening->UIGiftBlindBagX10.emplace_back(
            BuildCard("UIGiftBlindBagX10_" + std::to_string(i), cards->transform(), data, avatars, frames));
    }
    // The tables of the games the prizes go to, read once for all the cards.
    auto chicken = LoadDSkinInfoVerozaRuvuvov();
    auto candy = LoadDataChooseItemCandy();
    auto musicBox = LoadMusicBoxThemeAll();
    auto solitaire = LoadDataSolitaire();
    // Gathers the single card and the ten others so that one loop gives them the game tables. The
    // pointers own nothing and are dropped at the end; a further card has to join this list or it
    // stays without those tables.
    std::vector<UIGiftBlindBag*> all{opening->UIGiftBlindBag.get()};
    for (auto& card : opening->UIGiftBlindBagX10) all.push_back(card.get());
    for (UIGiftBlindBag* card : all) {
        card->dataChicken = chicken;
        card->dataChooseBreakCandy = candy;
        card->dataMusicBox = musicBox;
        card->dataSolitaire = solitaire;
    }
    // Has to come after the shade, which takes every press on the screen: beneath it the button
    // could not be reached.
    engine::Image* exit = UiBuild::Panel(
        "btnExit", root,
        {.anchor = {0.5f, 0.f}, .size = {420, 130}, .offset = {0, 820}, .color = Colors::kAccent});
    exit->cornerRadius = 40;
    UiBuild::Label("Text", exit->transform(),
                   {.text = "COLLECT",
                    .anchor = {0.5f, 0.5f},
                    .size = {380, 100},
                    .fontSize = Theme::TextSize::kButton,
                    .color = Colors::kPaper,
                    .bold = true});
    opening->btnExit = AddButton(exit);
    opening->soundAll = AddSound(object);
    // Hidden at the start, so the player cannot leave before the prizes are out; showing it is up
    // to the opening.
    exit->gameObject()->SetActive(false);
    object->SetActive(false);
    return opening;
}

// Makes one star-priced button. The height is fixed and `x` is the distance from the bottom
// centre: with 300 wide buttons at -330, 0 and 330 the row has gaps of 30. The price label comes
// back through `price`, which is overwritten on each call.
engine::Button* PriceButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                            float x, engine::Text*& price) {
    engine::Image* face = UiBuild::Panel(
        name, parent,
        {.anchor = {0.5f, 0.f}, .size = {300, 140}, .offset = {x, 1010}, .color = Colors::kAccent});
    face->cornerRadius = 42;
    UiBuild::Label("Caption", face->transform(),
                   {.text = caption,
                    .anchor = {0.5f, 0.72f},
                    .size = {280, 50},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true});
    UiBuild::Label("Star", face->transform(),
                   {.text = "★",
                    .anchor = {0.5f, 0.3f},
                    .size = {50, 50},
                    .offset = {-40, 0},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true});
    // Left empty here, because the amount comes from the prize table and not from the view.
    price = UiBuild::Label("txtPrice", face->transform(),
                           {.text = "",
                            .anchor = {0.5f, 0.3f},
                            .size = {100, 50},
                            .offset = {20, 0},
                            .fontSize = Theme::TextSize::kHudButton,
                            .color = Colors::kPaper,
                            .bold = true});
    return AddButton(face);
}
}  // namespace

UIBlindBag* BuildUIBlindBag(engine::Transform* parent) {
    // These registrations come before any widget is made, so that sprites asked for by name below
    // can already be found.
    ProfilePictures::Register();
    RegisterButtonLooks();
    UIGiftBlindBag::RegisterStarSettler();
    engine::GameObject* object = UiBuild::Stretched("UIBlindBag", parent);
    auto* screen = object->AddComponent<UIBlindBag>();
    screen->isAutoSetSortingLayer = false;  // a tab of the lobby: under the bars
    engine::Transform* root = object->transform();
    UiBuild::Backdrop("Background", root, Theme::kLobbyBackground);
    UiBuild::Label("txtTitle", root,
                   {.text = "BLIND BAGS",
                    .anchor = {0.5f, 1.f},
                    .size = {1000, 120},
                    .offset = {0, -300},
                    .fontSize = Theme::TextSize::kWindowTitle,
                    .color = Colors::kInk,
                    .bold = true});
    UiBuild::Label("txtBody", root,
                   {.text = "A surprise in every bag!",
                    .anchor = {0.5f, 1.f},
                    .size = {1000, 80},
                    .offset = {0, -390},
                    .fontSize = Theme::TextSize::kBody,
                    .color = Theme::kIndicator,
                    .bold = true});
    engine::UiSkeleton* demo = Bag("objBlindBagDemo", root, {0.5f, 1.f}, {0, -720});
    // The shop's bag is shown larger than those of the opening: 300 by 340 becomes 420 by 476.
    demo->transform()->SetLocalScale({1.4f, 1.4f, 1});
    // Without an animation state, as when the rig gives none, the bag just stands still and the
    // rest of the screen is built as usual.
    if (demo->state()) demo->state()->SetAnimation(0, "idle", true);
    screen->objBlindBagDemo = demo->gameObject();
    // Loaded before BuildOpening is called below, since the cards take their copy of the pointer
    // from this field.
    screen->dataBlindBag = LoadDataBlindBag();

    // The panel's colour is a tint that the drawn sprite multiplies into its own, so changing it
    // here would shift both the free and the used look.
    engine::Image* video = UiBuild::Panel(
        "btnVideoOpen", root,
        {.anchor = {0.5f, 0.f}, .size = {300, 140}, .offset = {-330, 1010}, .color = Colors::kPaper});
    video->sprite = kVideoFree;
    engine::Text* label = UiBuild::Label("buttonText", video->transform(),
                                         {.text = "X1 FREE",
                                          .anchor = {0.5f, 0.4f},
                                          .size = {280, 60},
                                          .fontSize = Theme::TextSize::kHint,
                                          .color = Colors::kPaper,
                                          .bold = true});
    engine::Text* icon = UiBuild::Label("objIconVideo", video->transform(),
                                        {.text = "▶",
                                         .anchor = {0.5f, 0.78f},
                                         .size = {60, 40},
                                         .fontSize = Theme::TextSize::kBadge,
                                         .color = Colors::kPaper,
                                         .bold = true});
    screen->btnVideoOpen = AddButton(video);
    screen->imgVideoOpen = video;
    screen->buttonText = label;
    screen->objIconVideo = icon->gameObject();
    // Positional: the free look is at 0 and the used one at 1. The button itself starts with the
    // free look, set above.
    screen->spriteBGVideo = {kVideoFree, kVideoUsed};
    // One variable serves both buttons, so the X1 label has to be stored before the second call
    // replaces it; otherwise both fields would point at the X10 label.
    engine::Text* price = nullptr;
    screen->btnStampOpen = PriceButton("btnStampOpen", root, "X1", 0, price);
    screen->txtPriceStampOpen = price;
    screen->btnStampOpenX10 = PriceButton("btnStampOpenX10", root, "X10", 330, price);
    screen->txtPriceStampOpenX10 = price;
    // The tutorial's filled TAP! hand, as on the tab bar (a font's pointing-hand glyph draws as a faint
    // outline). It stands under the X1 button with its tip turned up to it: above lies the bag.
    engine::GameObject* hand = BuildTutHand("objTutHand", root);
    engine::ui::GetRectTransform(hand)->SetAnchoredPosition({0, 820});
    // The tip is found by name. If the hand has no such child, it keeps the tip where BuildTutHand
    // placed it.
    if (engine::Transform* tip = hand->transform()->Find("Tip"))
        engine::ui::GetRectTransform(tip->gameObject())->SetAnchoredPosition({0, 58});
    screen->objTutHand = hand;

    // The opening is a child of `parent` and not of the shop, so hiding the shop does not hide the
    // opening with it.
    UIOpenBlindBag* opening = BuildOpening(parent, screen->dataBlindBag);
    opening->blindBag = screen;
    screen->uIOpenBlindBag = opening;
    object->SetActive(false);

    // The hooks are kept by LobbyModes and may outlive the screen, so they hold a checked
    // reference and not the raw pointer. Once the screen is gone, open and close do nothing, price
    // gives 0 and isOpen gives false.
    engine::Ref<UIBlindBag> self(screen);
    LobbyModeHooks hooks;
    hooks.open = [self] {
        if (self) self->Show(true, false);
    };
    hooks.close = [self] {
        if (self) self->Show(false, false);
    };
    // The lobby is told the price of a single bag, not that of ten, and 0 when there is no table.
    hooks.price = [self] { return self && self->dataBlindBag ? self->dataBlindBag->priceStampUnpack : 0; };
    hooks.isOpen = [self] { return self && self->IsShow(); };
    // Comes last, when the screen is wired and inactive, so the lobby first meets it closed.
    // `hooks` is moved from and must not be used afterwards.
    LobbyModes::Register(TypeMenu::BLIND_BAG, std::move(hooks));
    return screen;
}
