/*
 * Builds the decoration mode's screens out of panels, labels and buttons, and stores the pieces
 * that each screen's script drives in that script's fields. The screens start switched off and are
 * not yet tied to the manager. PlaceDecorationMode has to run after the builders: it searches the
 * finished UI for the scripts, fills the manager's references, gives the tutorial its hands and
 * connects the touch area to the tap handler and the ripple. Some of those searches go by object
 * name, so names given while building must match the ones searched for. The avatar and frame
 * tables are loaded once and shared by the reward cells.
 */
#include "lobby/decoration/DecorViews.h"

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "core/game_manager/GameManager.h"
#include "core/helpers/InputHandler.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleRenderer.h"
#include "lobby/decoration/ChapterIcons.h"
#include "lobby/decoration/ChapterPreviewReward.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/InteractManager.h"
#include "lobby/decoration/ItemDecorBuild.h"
#include "lobby/decoration/ItemPreviewReward.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiDecorStory.h"
#include "lobby/decoration/UiLobbyDecoration.h"
#include "lobby/decoration/UiNotEnoughStars.h"
#include "lobby/decoration/UiOpenChapterReward.h"
#include "lobby/decoration/UiPopupChapterReward.h"
#include "lobby/decoration/UiUnlockNewChapter.h"
#include "lobby/navigation/NavigationBarView.h"
#include "lobby/top_bar/TapEffect.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// The story list is built once with this many rows. BuildRow places them 280 apart from -470, so
// the fifth sits at -1590; a larger count needs room below that.
constexpr int kStoryRows = 5;
constexpr engine::Color kProgressTrack{0.13f, 0.11f, 0.27f, 0.85f};
// The same tint as the progress track but thinner: at alpha 0.7 about 30 percent of the locked row
// still shows through.
constexpr engine::Color kRowLocked{0.13f, 0.11f, 0.27f, 0.7f};
constexpr engine::Color kDone{0.35f, 0.8f, 0.62f, 1};

// Creates a full-size object under the parent, puts the script on it and switches it off, so a
// screen stays hidden until something activates it. Since the object is inactive, later searches
// for the script must include inactive objects. The lobby panel is the one screen here that passes
// false for toFront. The scene object owns the returned script.
template <class Screen>
Screen* NewScreen(const std::string& name, engine::Transform* parent, bool toFront) {
    engine::GameObject* object = UiBuild::Stretched(name, parent);
    auto* screen = object->AddComponent<Screen>();
    screen->isAutoSetSortingLayer = toFront;
    object->SetActive(false);
    return screen;
}

// Shared recipe for the captioned buttons of these screens. The offset is counted from the anchor
// and defaults to zero, which suits the popups that place buttons by anchor fractions alone.
engine::Button* PillButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           Vector2 anchor, Vector2 size, engine::Color color, Vector2 offset = {}) {
    return UiBuild::LabelledButton(name, parent,
                                   {.caption = caption,
                                    .anchor = anchor,
                                    .size = size,
                                    .offset = offset,
                                    .color = color,
                                    .look = UiBuild::ButtonLook::Pill});
}

// Full-screen and invisible: presses that reach the room go through it to the tap handler and the
// tap ripple, while every panel above it keeps its own.
void BuildRelay(engine::Transform* canvas) {
    InputHandler::CreateTouchArea("DecorInputHandler", canvas)
        ->gameObject()
        ->SetActive(false);  // on while the mode is shown
}

// Builds the panel that lies over the room: progress on top with a button on either side, BUILD
// and BACK at the bottom. The panel has no backdrop, so presses between its controls can fall
// through to the touch area beneath.
void BuildLobbyPanel(engine::Transform* canvas) {
    auto* panel = NewScreen<UiLobbyDecoration>("UiLobbyDecoration", canvas, false);
    engine::Transform* root = panel->transform();

    engine::Image* track = UiBuild::Panel(
        "ProgressBuild", root,
        {.anchor = {0.5f, 1.f}, .size = {620, 96}, .offset = {0, -270}, .color = kProgressTrack});
    // Half of the 96 height, which rounds the ends into a full pill. The fill follows the same
    // rule with 38 for 76 and leaves a rim of 10 on each side.
    track->cornerRadius = 48;
    engine::Image* fill =
        UiBuild::Panel("imgProgressBuild", track->transform(), {.size = {600, 76}, .color = Colors::kAccent});
    fill->cornerRadius = 38;
    // A filled picture is cut off by fillAmount instead of being resized, so the rounded left end
    // keeps its shape. At 0.5 the left 300 of the 600 units show.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    panel->imgProgressBuild = fill;
    // A child of the track and not of the fill, and added after the fill, so the count stays whole
    // and readable over the bar at any progress.
    panel->txtProgressBuild = UiBuild::Label(
        "txtProgressBuild", track->transform(),
        {.text = "0/0", .size = {560, 80}, .fontSize = 52, .color = Colors::kPaper, .bold = true});

    // Either side of the progress pill, clear of the room below.
    panel->btnStory =
        PillButton("btnStory", root, "STORY", {0.f, 1.f}, {200, 96}, Colors::kMint, {118, -270});
    panel->btnTurnOffUi =
        PillButton("btnTurnOffUi", root, "EYE", {1.f, 1.f}, {200, 96}, Colors::kNight, {-118, -270});
    engine::Button* build =
        PillButton("btnBuild", root, "BUILD", {0.5f, 0.f}, {420, 140}, Colors::kAccent, {0, 380});
    panel->btnBuild = build;
    // Over the tab bar and the open banner, which lies over the room's lower part until collapsed.
    BannerRoom::Keep(build->gameObject(), BannerRoom::Reach::Open);
    // PlaceDecorationMode finds this hand under the button by the name "tutLobby"; change both
    // together, or the tutorial's lobby step has nothing to switch.
    BuildTutHand("tutLobby", build->transform());
    engine::Image* badge = UiBuild::Panel("notiBuild", build->transform(),
                                          {.anchor = {1.f, 1.f},
                                           .size = {56, 56},
                                           .offset = {-14, -14},
                                           .color = Colors::kNotiDot,
                                           .shape = engine::Image::Shape::Circle});
    // The badge covers a corner of the button, so it must let presses through to it. As a child of
    // the button it also disappears with it.
    badge->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    panel->notiBuild = badge->gameObject();
    build->gameObject()->SetActive(false);  // shown with the panel while the chapter has something left
    // Sits below BUILD without touching it: counted from their centres, BACK spans 130 to 270 and
    // BUILD 310 to 450 above the bottom edge. It starts hidden and needs its own switch, apart
    // from the panel's.
    engine::Button* back =
        PillButton("btnBackToStory", root, "BACK", {0.5f, 0.f}, {420, 140}, Colors::kAccent, {0, 200});
    back->gameObject()->SetActive(false);
    BannerRoom::Keep(back->gameObject(), BannerRoom::Reach::Open);
    panel->btnBackToStory = back;
}

// Builds one chapter row with every state's parts present at once: GO, VIEW, the done badge and
// the lock. None is switched off here, so the row's script has to pick what fits the chapter
// before the row is seen. The texts are placeholders until then.
ItemDecorStory* BuildRow(engine::Transform* list, int index) {
    // Rows are 250 high on a step of 280, which leaves a gap of 30: index 0 is at -470, index 1 at
    // -750, index 2 at -1030.
    engine::Image* card = UiBuild::Panel("ItemDecorStory" + std::to_string(index), list,
                                         {.anchor = {0.5f, 1.f},
                                          .size = {900, 250},
                                          .offset = {0, -470.f - index * 280.f},
                                          .color = Colors::kPanel});
    card->cornerRadius = 36;
    auto* row = card->gameObject()->AddComponent<ItemDecorStory>();
    engine::Transform* at = card->transform();
    // Runs for each row and again for the new chapter screen, so it must tolerate repeated calls.
    ChapterIcons::Register();
    engine::Image* icon = UiBuild::Panel(
        "imgIcon", at,
        {.anchor = {0.f, 0.5f}, .size = {190, 190}, .offset = {125, 0}, .color = engine::Color::white()});
    icon->cornerRadius = 30;
    icon->raycastTarget = false;
    row->imgIcon = icon;
    row->txtTitle = UiBuild::Label("txtTitle", at,
                                   {.text = "CHAPTER",
                                    .anchor = {0.f, 0.5f},
                                    .size = {420, 70},
                                    .offset = {460, 50},
                                    .fontSize = 44,
                                    .color = Colors::kAccentDark,
                                    .bold = true});
    row->txtDes = UiBuild::Label(
        "txtDes", at,
        {.anchor = {0.f, 0.5f}, .size = {420, 80}, .offset = {460, -35}, .fontSize = 50, .bold = true});
    row->btnChoose = PillButton("btnChoose", at, "GO", {1.f, 0.5f}, {190, 110}, Colors::kAccent, {-125, 0});
    // Takes exactly the place and size of GO. The two must be shown one at a time, or VIEW covers
    // GO.
    row->btnView = PillButton("btnView", at, "VIEW", {1.f, 0.5f}, {190, 110}, Colors::kMint, {-125, 0});
    engine::Image* done =
        UiBuild::Panel("completedObject", at,
                       {.anchor = {0.f, 1.f}, .size = {150, 56}, .offset = {125, -12}, .color = kDone});
    done->cornerRadius = 28;
    done->raycastTarget = false;
    UiBuild::Label(
        "txtDone", done->transform(),
        {.text = "DONE", .size = {140, 50}, .fontSize = 34, .color = Colors::kPaper, .bold = true});
    row->completedObject = done->gameObject();
    // Over the whole row, so a locked chapter cannot be picked.
    engine::Image* lock = UiBuild::Panel("lockObject", at, {.size = {900, 250}, .color = kRowLocked});
    lock->cornerRadius = 36;
    UiBuild::Label("txtLocked", lock->transform(),
                   {.text = "LOCKED",
                    .anchor = {1.f, 0.5f},
                    .size = {220, 80},
                    .offset = {-125, 0},
                    .fontSize = 44,
                    .color = Colors::kPaper,
                    .bold = true});
    row->lockObject = lock->gameObject();
    return row;
}
// Builds one object's cell for the build panel: picture, description, a button carrying the price,
// and a tick for the built state. The caller still has to set the cell's index and panel, which
// are not known to this function's script fields.
ItemDecorBuild* BuildCell(engine::Transform* card, int index) {
    // Cells are 220 high on a step of 240, so they sit at -330, -570 and -810 with gaps of 20. The
    // panel's pointMoveUp marks use the same formula and must change with it.
    engine::Image* box = UiBuild::Panel("ItemDecorBuild" + std::to_string(index), card,
                                        {.anchor = {0.5f, 1.f},
                                         .size = {760, 220},
                                         .offset = {0, -330.f - index * 240.f},
                                         .color = Colors::kPaper});
    box->cornerRadius = 30;
    auto* cell = box->gameObject()->AddComponent<ItemDecorBuild>();
    engine::Transform* at = box->transform();
    engine::Image* icon = UiBuild::Panel(
        "imgIcon", at,
        {.anchor = {0.f, 0.5f}, .size = {170, 170}, .offset = {115, 0}, .color = Colors::kMint});
    icon->cornerRadius = 26;
    icon->raycastTarget = false;
    cell->imgIcon = icon;
    cell->txtDes = UiBuild::Label(
        "txtDes", at,
        {.anchor = {0.f, 0.5f}, .size = {300, 120}, .offset = {370, 0}, .fontSize = 44, .bold = true});
    engine::Button* build =
        PillButton("btnBuild", at, "", {1.f, 0.5f}, {200, 110}, Colors::kAccent, {-120, 0});
    cell->btnBuild = build;
    // The price is a separate label inside the button, so the cell can rewrite it directly and it
    // hides together with the button.
    cell->txtPrice = UiBuild::Label(
        "txtPrice", build->transform(),
        {.text = "0", .size = {150, 90}, .fontSize = 52, .color = Colors::kPaper, .bold = true});
    // Centred on the same point as the Build button, so the cell shows one or the other. It starts
    // hidden, which makes a fresh cell look unbuilt until its first refresh.
    engine::Image* tick = UiBuild::Panel("objTick", at,
                                         {.anchor = {1.f, 0.5f},
                                          .size = {110, 110},
                                          .offset = {-120, 0},
                                          .color = kDone,
                                          .shape = engine::Image::Shape::Circle});
    tick->sprite = "decor_tick";
    tick->raycastTarget = false;
    UiBuild::Label("txtTick", tick->transform(),
                   {.text = "OK", .size = {100, 80}, .fontSize = 44, .color = Colors::kPaper, .bold = true});
    tick->gameObject()->SetActive(false);
    cell->objTick = tick->gameObject();
    return cell;
}

// The function-local static loads the table on the first call and keeps it for the rest of the
// run. Callers share one object, so a change made through one pointer is seen by all. A null
// result would be kept too, with no second attempt.
std::shared_ptr<D_Avatars> Avatars() {
    static std::shared_ptr<D_Avatars> avatars = LoadDAvatars();
    return avatars;
}
std::shared_ptr<D_Frames> Frames() {
    static std::shared_ptr<D_Frames> frames = LoadDFrames();
    return frames;
}

// An avatar on its background, or a frame; the pictures fall back to their shapes.
ItemPreviewReward* BuildRewardCell(const std::string& name, engine::Transform* parent, float side,
                                   Vector2 offset) {
    // All inner sizes are fractions of side, so one recipe serves both the strip and the gift.
    // With side 140 the icon is 109.2 and the frame 120.4; with side 240 they are 187.2 and 206.4.
    engine::Image* bg =
        UiBuild::Panel(name, parent, {.size = {side, side}, .offset = offset, .color = Colors::kMint});
    bg->cornerRadius = side * 0.18f;
    bg->raycastTarget = false;
    auto* cell = bg->gameObject()->AddComponent<ItemPreviewReward>();
    cell->rectTransform = engine::ui::GetRectTransform(bg->gameObject());
    cell->imgBg = bg;
    engine::Image* icon = UiBuild::Panel("imgIcon", bg->transform(),
                                         {.size = {side * 0.78f, side * 0.78f},
                                          .color = Colors::kAccent,
                                          .shape = engine::Image::Shape::Circle});
    icon->raycastTarget = false;
    cell->imgIcon = icon;
    // Added after the icon and larger than it, so with both visible the frame hides the avatar.
    // The cell's script has to show the one that matches its reward.
    engine::Image* frame =
        UiBuild::Panel("imgIconFrame", bg->transform(),
                       {.size = {side * 0.86f, side * 0.86f}, .color = Colors::kAccentDark});
    frame->cornerRadius = side * 0.2f;
    frame->raycastTarget = false;
    // Not a real opening but a paper-coloured disc that makes the square read as a frame. It is a
    // child of the frame, so hiding the frame hides the disc as well.
    engine::Image* hole = UiBuild::Panel(
        "Hole", frame->transform(),
        {.size = {side * 0.6f, side * 0.6f}, .color = Colors::kPaper, .shape = engine::Image::Shape::Circle});
    hole->raycastTarget = false;
    cell->imgIconFrame = frame;
    cell->dataAvatars = Avatars();
    cell->dataFrames = Frames();
    return cell;
}

// The strip over the build panel's card that shows the chapter's gift.
ChapterPreviewReward* BuildPreviewStrip(engine::Transform* root) {
    // The card below is 1120 high and centred at -40, so its top edge is at 520. The strip, 230
    // high and centred at 650, starts at 535 and clears the card by 15.
    engine::Image* strip = UiBuild::Panel("chapterPreviewReward", root,
                                          {.size = {700, 230}, .offset = {0, 650}, .color = Colors::kPanel});
    strip->cornerRadius = 40;
    strip->sprite = "decor_preview_strip";
    auto* preview = strip->gameObject()->AddComponent<ChapterPreviewReward>();
    UiBuild::Label("txtGift", strip->transform(),
                   {.text = "CHAPTER GIFT",
                    .anchor = {0.5f, 1.f},
                    .size = {600, 50},
                    .offset = {0, -32},
                    .fontSize = Theme::TextSize::kBadge,
                    .color = Colors::kAccentDark,
                    .bold = true});
    const float places[3] = {0, -190, 190};  // middle first, as in the gift
    // The cells are 140 wide on centres 190 apart, leaving gaps of 50. Together they span -260 to
    // 260, inside the 700 wide strip.
    for (int i = 0; i < 3; ++i)
        preview->arrItems.push_back(BuildRewardCell("ItemPreviewReward" + std::to_string(i),
                                                    strip->transform(), 140, {places[i], -25}));
    strip->gameObject()->SetActive(false);
    return preview;
}

// Bursts of sparks over the room, each from its own point a little after the one before.
void BuildFireworks(engine::Transform* canvas) {
    // PlaceDecorationMode looks this object up by name directly under the UI's transform, so it
    // must keep both its name and its place there.
    engine::GameObject* object = UiBuild::Stretched("fxFireworks", canvas);
    engine::ParticleSystem* fx = engine::AddUIParticles(object);
    fx->playOnAwake = false;
    // The parent system has no rate and no bursts, so it emits nothing itself. It is the single
    // handle the manager holds for the four bursts hanging under it.
    fx->rateOverTime = 0;
    fx->duration = 1.2f;
    const Vector2 points[] = {{-280, 420}, {260, 560}, {-60, 250}, {300, 180}};
    const engine::Color colors[] = {Colors::kAccent, Theme::kHeartRed, Colors::kMint, Theme::kGold};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* burst = UiBuild::Placed("fxBurst" + std::to_string(i), object->transform(),
                                                    {.size = {10, 10}, .offset = points[i]});
        engine::ParticleSystem* spark = engine::AddUIParticles(burst);
        // Keeps the bursts from going off merely because the object is switched on; they have to
        // be played.
        spark->playOnAwake = false;
        spark->duration = 1.2f;
        spark->rateOverTime = 0;
        // Staggers the bursts to 0, 0.3, 0.6 and 0.9 seconds with 50 sparks each. The last one
        // must stay inside the duration of 1.2 to be fired. Its sparks live up to 1 second, so the
        // show ends at about 1.9 seconds.
        spark->bursts = {{.time = 0.3f * static_cast<float>(i), .count = 50.f}};
        spark->shape = engine::ParticleShape::Circle;
        spark->radius = 10;
        spark->randomDirection = true;
        spark->startLifetime = {0.7f, 1.f};
        spark->startSpeed = {260, 520};
        spark->startSize = {20, 36};
        spark->gravityModifier = 25;
        spark->startColor = engine::ParticleColor::Between(colors[i], Colors::kPaper);
        spark->colorOverLifetime = engine::Gradient::FadeOut();
    }
    object->SetActive(false);
}

// Lays out the chapter gift: the box, the glow behind it, the reward cells and the places they
// move between. The script animates the pieces, so the positions here are mostly marks for it to
// read.
void BuildGiftScreen(engine::Transform* canvas) {
    auto* gift = NewScreen<UiOpenChapterReward>("UiOpenChapterReward", canvas, true);
    engine::Transform* root = gift->transform();
    // The whole screen takes the tap that sends the rewards on.
    engine::Image* shade = UiBuild::Backdrop("btnTapToReceive", root, Theme::kRewardDim);
    auto* tap = shade->gameObject()->AddComponent<engine::Button>();
    tap->targetGraphic = shade;
    // The button's graphic is the whole backdrop, so a normal press transition would tint the
    // entire screen on each tap.
    tap->transition = engine::Selectable::Transition::None;
    gift->btnTapToReceive = tap;
    UiBuild::Label("txtTitle", root,
                   {.text = "CHAPTER COMPLETE!",
                    .anchor = {0.5f, 0.8f},
                    .size = {960, 150},
                    .fontSize = Theme::TextSize::kRewardTitle,
                    .color = Theme::kGold,
                    .bold = true});
    // Centred at 150 above the middle, the same point as openPos below, so the glow surrounds the
    // box once it has moved there. Move the two together.
    engine::Image* glow = UiBuild::Panel("fxOpen", root,
                                         {.size = {620, 620},
                                          .offset = {0, 150},
                                          .color = Theme::kGlow,
                                          .shape = engine::Image::Shape::Circle});
    gift->fxOpen = glow->gameObject();
    // An empty marker 620 below the middle; openPos is its counterpart higher up. The box itself
    // is created at the centre, so the script has to put it at a marker before it is seen.
    gift->defaultPos = engine::ui::GetRectTransform(
        UiBuild::Placed("defaultPos", root, {.size = {10, 10}, .offset = {0, -620}}));
    gift->openPos = engine::ui::GetRectTransform(
        UiBuild::Placed("openPos", root, {.size = {10, 10}, .offset = {0, 150}}));
    engine::GameObject* box = UiBuild::Placed("giftSkeletonGraphic", root, {.size = {300, 300}});
    auto* skeleton = box->AddComponent<engine::UiSkeleton>();
    skeleton->SetRig("gift_box");  // data/rigs: "idle" and "open"
    gift->giftSkeletonGraphic = skeleton;
    gift->giftTransform = engine::ui::GetRectTransform(box);
    // The first reward takes the middle, the next ones its sides: one reward alone stands centred.
    const float places[UiOpenChapterReward::kRewardCells] = {0, -300, 300};
    for (int i = 0; i < UiOpenChapterReward::kRewardCells; ++i) {
        const float x = places[i];
        gift->arrTargetItemPos.push_back(engine::ui::GetRectTransform(UiBuild::Placed(
            "arrTargetItemPos" + std::to_string(i), root, {.size = {10, 10}, .offset = {x, -260}})));
        // Each cell is built exactly on its own target mark, and the cell and its mark share an
        // index in arrItems and arrTargetItemPos. Keep the two lists in step.
        ItemPreviewReward* cell =
            BuildRewardCell("ItemPreviewReward" + std::to_string(i), root, 240, {x, -260});
        // Hidden until the script hands out the rewards, so a gift with fewer rewards than cells
        // leaves no empty pictures.
        cell->gameObject()->SetActive(false);
        gift->arrItems.push_back(cell);
    }
    engine::Text* prompt = UiBuild::Label("objectTapToReceive", root,
                                          {.text = "TAP TO RECEIVE",
                                           .anchor = {0.5f, 0.14f},
                                           .size = {800, 100},
                                           .fontSize = Theme::TextSize::kButton,
                                           .color = Colors::kPaper,
                                           .bold = true});
    prompt->gameObject()->SetActive(false);
    gift->objectTapToReceive = prompt->gameObject();
    // Makes the backdrop the only thing that can be hit, so a tap on the box, a reward or a text
    // still counts. It has to come after everything is built, and it passes true because the
    // reward cells and the prompt are inactive by now.
    for (auto* graphic : gift->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = graphic == shade;
}

// Builds the popup that presents a chapter. The picture and the name have no content here; the
// script must fill them before showing the screen.
void BuildNewChapterScreen(engine::Transform* canvas) {
    auto* screen = NewScreen<UiUnlockNewChapter>("UiUnlockNewChapter", canvas, true);
    engine::Transform* root = screen->transform();
    UiBuild::Backdrop("Shade", root, Colors::kShade);
    engine::Image* card = UiBuild::Panel("Card", root, {.size = {860, 1000}, .color = Colors::kPanel});
    card->cornerRadius = 48;
    card->sprite = "decor_new_chapter_card";
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = "NEW CHAPTER!",
                    .anchor = {0.5f, 0.88f},
                    .size = {760, 120},
                    .fontSize = Theme::TextSize::kLarge,
                    .color = Colors::kAccentDark,
                    .bold = true});
    ChapterIcons::Register();
    // White, so that the chapter's picture shows in its own colours.
    engine::Image* icon =
        UiBuild::Panel("imgIcon", card->transform(),
                       {.anchor = {0.5f, 0.56f}, .size = {420, 420}, .color = engine::Color::white()});
    icon->cornerRadius = 60;
    icon->raycastTarget = false;
    screen->imgIcon = icon;
    screen->txtChapterName = UiBuild::Label("txtChapterName", card->transform(),
                                            {.anchor = {0.5f, 0.255f},
                                             .size = {760, 110},
                                             .fontSize = Theme::TextSize::kHeading,
                                             .color = Colors::kInk,
                                             .bold = true});
    screen->btnConfirm =
        PillButton("btnConfirm", card->transform(), "CONTINUE", {0.5f, 0.12f}, {460, 130}, Colors::kAccent);
}

// Builds the small popup for a single reward with one button to confirm it.
void BuildChapterRewardPopup(engine::Transform* canvas) {
    auto* popup = NewScreen<UiPopupChapterReward>("UiPopupChapterReward", canvas, true);
    engine::Transform* root = popup->transform();
    UiBuild::Backdrop("Shade", root, Colors::kShade);
    engine::Image* card = UiBuild::Panel("Card", root, {.size = {820, 820}, .color = Colors::kPanel});
    card->cornerRadius = 48;
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = "CHAPTER REWARD",
                    .anchor = {0.5f, 0.85f},
                    .size = {740, 110},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});
    engine::Image* icon = UiBuild::Panel("iconReward", card->transform(),
                                         {.anchor = {0.5f, 0.5f},
                                          .size = {320, 320},
                                          .color = Colors::kAccent,
                                          .shape = engine::Image::Shape::Circle});
    icon->raycastTarget = false;
    popup->iconReward = icon;
    popup->btnConfirm =
        PillButton("btnConfirm", card->transform(), "OK", {0.5f, 0.13f}, {380, 120}, Colors::kAccent);
    // This popup gets the avatar table but no frame table, so it has only avatars to look its
    // picture up in. It is the same shared object the reward cells use.
    popup->dataAvatars = Avatars();
}
}  // namespace

// Must run before PlaceDecorationMode, on a canvas inside the UiController's object; otherwise its
// searches miss these screens and the manager's references stay empty.
void BuildDecorRewardScreens(engine::Transform* canvas) {
    BuildGiftScreen(canvas);
    BuildNewChapterScreen(canvas);
    BuildChapterRewardPopup(canvas);
}

// Builds the panel where objects are bought: three cells on a card, the chapter's progress above
// them and the gift strip over the card. Cells, move marks and done flags are parallel lists of
// three, matched by index.
void BuildDecorBuildPanel(engine::Transform* canvas) {
    auto* panel = NewScreen<UiDecorBuild>("UiDecorBuild", canvas, true);
    engine::Transform* root = panel->transform();
    UiBuild::Backdrop("Shade", root, Colors::kShade);
    engine::Image* card =
        UiBuild::Panel("Card", root, {.size = {880, 1120}, .offset = {0, -40}, .color = Colors::kPanel});
    card->cornerRadius = 48;
    engine::Transform* at = card->transform();
    panel->txtTitle = UiBuild::Label("txtTitle", at,
                                     {.text = "BUILD",
                                      .anchor = {0.5f, 1.f},
                                      .size = {700, 100},
                                      .offset = {0, -80},
                                      .fontSize = 64,
                                      .color = Colors::kAccentDark,
                                      .bold = true});
    engine::Image* track = UiBuild::Panel(
        "ProgressTrack", at,
        {.anchor = {0.5f, 1.f}, .size = {700, 70}, .offset = {0, -190}, .color = kProgressTrack});
    track->cornerRadius = 35;
    engine::Image* fill =
        UiBuild::Panel("imgProgressFill", track->transform(), {.size = {690, 60}, .color = Colors::kAccent});
    fill->cornerRadius = 30;
    // Cut by fillAmount like the lobby panel's bar, but sized 690 by 60 in a 700 by 70 track,
    // which leaves a rim of 5.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    panel->imgProgressFill = fill;
    panel->txtProgress = UiBuild::Label(
        "txtProgress", track->transform(),
        {.text = "0/0", .size = {600, 60}, .fontSize = 44, .color = Colors::kPaper, .bold = true});
    // Marks at the cells' own resting places, kept apart from the cells so that the positions
    // remain known while a cell is moving.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot =
            UiBuild::Placed("pointMoveUp" + std::to_string(i), at,
                            {.anchor = {0.5f, 1.f}, .size = {10, 10}, .offset = {0, -330.f - i * 240.f}});
        panel->pointMoveUp.push_back(engine::ui::GetRectTransform(slot));
    }
    for (int i = 0; i < 3; ++i) {
        ItemDecorBuild* cell = BuildCell(at, i);
        cell->numInArr = i;  // known before the panel's first frame: its first refresh staggers by it
        cell->panel = panel;
        panel->arrItems.push_back(cell);
    }
    // One flag per cell, all true so that nothing counts as pending before the first refresh. The
    // length must match arrItems.
    panel->isDoneArr.assign(3, true);
    // The first purchase's hand points at the top cell's Build button.
    engine::GameObject* hand = BuildTutHand("tutBuild", panel->arrItems[0]->btnBuild->transform());
    // Overrides the place BuildTutHand chose and lifts the hand 170 above its anchor.
    // PlaceDecorationMode later reaches it by its full path through the card and cell 0.
    engine::ui::GetRectTransform(hand)->SetAnchoredPosition({0, 170});
    // Shares the bottom line with CLOSE. On the 880 wide card GIFT spans 230 to 400 right of the
    // middle and CLOSE ends at 180, so 50 stays free between them.
    panel->btnPreviewReward =
        PillButton("btnPreviewReward", at, "GIFT", {1.f, 0.f}, {170, 100}, Colors::kMint, {-125, 100});
    panel->chapterPreviewReward = BuildPreviewStrip(root);
    panel->btnClose = PillButton("btnClose", at, "CLOSE", {0.5f, 0.f}, {360, 120}, Colors::kNight, {0, 100});
    // Stamps start at the star counter of the top bar.
    engine::GameObject* spawn = UiBuild::Placed(
        "pointSpawnStamp", root, {.anchor = {1.f, 1.f}, .size = {10, 10}, .offset = {-200, -100}});
    panel->pointSpawnStamp = engine::ui::GetRectTransform(spawn);
}

// Builds the popup for a purchase the player cannot afford. On the 720 high card PLAY is centred
// at about 202 and NO THANKS at 72, which leaves roughly 15 between them; a taller button needs
// new anchors.
void BuildDecorNotEnoughStars(engine::Transform* canvas) {
    auto* popup = NewScreen<UiNotEnoughStars>("UiNotEnoughStars", canvas, true);
    engine::Transform* root = popup->transform();
    UiBuild::Backdrop("Shade", root, Colors::kShade);
    engine::Image* card = UiBuild::Panel("Card", root, {.size = {860, 720}, .color = Colors::kPanel});
    card->cornerRadius = 48;
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = "NOT ENOUGH STARS",
                    .anchor = {0.5f, 0.82f},
                    .size = {760, 110},
                    .fontSize = 64,
                    .color = Colors::kAccentDark,
                    .bold = true});
    UiBuild::Label(
        "txtBody", card->transform(),
        {.text = "Win mini-games to earn the stars for this.", .anchor = {0.5f, 0.56f}, .size = {740, 200}});
    popup->btnPlay =
        PillButton("btnPlay", card->transform(), "PLAY", {0.5f, 0.28f}, {420, 130}, Colors::kAccent);
    popup->btnNoThanks =
        PillButton("btnNoThanks", card->transform(), "NO THANKS", {0.5f, 0.1f}, {420, 100}, Colors::kNight);
}

// The order counts. The touch area covers the whole screen, so it must come first for the lobby
// panel's buttons to lie above it and get their presses. The fireworks come last and are drawn
// over both.
void BuildDecorBasePanels(engine::Transform* canvas) {
    BuildRelay(canvas);
    BuildLobbyPanel(canvas);
    BuildFireworks(canvas);
}

// Builds the full-screen chapter list with its fixed rows, the notice about further chapters and
// the way back.
void BuildDecorStoryList(engine::Transform* canvas) {
    auto* list = NewScreen<UiDecorStory>("UiDecorStory", canvas, true);
    engine::Transform* root = list->transform();
    UiBuild::Backdrop("Background", root, Colors::kNight);
    UiBuild::Label("txtTitle", root,
                   {.text = "STORY",
                    .anchor = {0.5f, 1.f},
                    .size = {900, 130},
                    .offset = {0, -270},
                    .fontSize = 92,
                    .color = Colors::kPaper,
                    .bold = true});
    for (int i = 0; i < kStoryRows; ++i) list->arrItems.push_back(BuildRow(root, i));
    // Given no offset here, so it sits at the top edge until the list moves it through
    // objComingSoon.
    engine::Image* soon = UiBuild::Panel(
        "objComingSoon", root, {.anchor = {0.5f, 1.f}, .size = {900, 160}, .color = Colors::kTopBarCard});
    soon->cornerRadius = 36;
    UiBuild::Label("txtComingSoon", soon->transform(),
                   {.text = "MORE CHAPTERS COMING SOON",
                    .size = {840, 100},
                    .fontSize = 46,
                    .color = Colors::kPaper,
                    .bold = true});
    list->objComingSoon = soon->gameObject();
    list->btnBack = PillButton("btnBack", root, "BACK", {0.5f, 0.f}, {420, 140}, Colors::kAccent, {0, 170});
    BannerRoom::Keep(list->btnBack->gameObject(), BannerRoom::Reach::Strip);  // under the chapters
}

// Ties the built screens to the manager. The UI and its top bar must exist already, because
// everything is found by searching them. A missing screen leaves its reference empty and its part
// of the wiring is skipped; tutorial may be null.
void PlaceDecorationMode(DecorManager& manager, UiController& ui, engine::Transform* services,
                         DecorTutorialManager* tutorial) {
    // Known before the master scene settles what a stopped run paid for, at the end of its build.
    ItemDecorBuild::RegisterPaidBuildSettler();
    // These searches pass true because the screens are still inactive; without it none of them
    // would be found.
    manager.UiLobbyDecoration = ui.gameObject()->GetComponentInChildren<UiLobbyDecoration>(true);
    manager.UiDecorStory = ui.gameObject()->GetComponentInChildren<UiDecorStory>(true);
    manager.UiDecorBuild = ui.gameObject()->GetComponentInChildren<UiDecorBuild>(true);
    manager.UiNotEnoughStars = ui.gameObject()->GetComponentInChildren<UiNotEnoughStars>(true);
    manager.UiOpenChapterReward = ui.gameObject()->GetComponentInChildren<UiOpenChapterReward>(true);
    manager.UiUnlockNewChapter = ui.gameObject()->GetComponentInChildren<UiUnlockNewChapter>(true);
    manager.UiPopupChapterReward = ui.gameObject()->GetComponentInChildren<UiPopupChapterReward>(true);
    if (engine::Transform* fireworks = ui.transform()->Find("fxFireworks"))
        manager.fxFireworks = fireworks->gameObject()->GetComponent<engine::ParticleSystem>();
    if (manager.UiOpenChapterReward && ui.UiTop)
        manager.UiOpenChapterReward->posBtnAva = ui.UiTop->AvatarRect();
    if (tutorial) {
        // A hand that is not found leaves the tutorial's reference empty. The tutorial tests it
        // before switching, so that step then does nothing.
        if (manager.UiLobbyDecoration && manager.UiLobbyDecoration->btnBuild)
            if (engine::Transform* hand = manager.UiLobbyDecoration->btnBuild->transform()->Find("tutLobby"))
                tutorial->tutLobby = hand->gameObject();
        if (manager.UiDecorBuild)
            if (engine::Transform* hand =
                    manager.UiDecorBuild->transform()->Find("Card/ItemDecorBuild0/btnBuild/tutBuild"))
                tutorial->tutBuild = hand->gameObject();
    }
    // The touch area made by BuildRelay, still inactive at this point. The tap handler and the
    // ripple both receive this one object, so they respond to the same presses.
    InputHandler* relay = ui.gameObject()->GetComponentInChildren<InputHandler>(true);

    auto* tapHandler = engine::GameObject::Create("InteractManager", services)
                           ->AddComponent<LobbyDecoration::InteractManager>();
    tapHandler->inputHandler = relay;
    manager.interactManager = tapHandler;
    // Created without a parent, so it stands at the root of the scene and not under the canvas or
    // the services object that holds the tap handler.
    manager.chapterContainer = engine::GameObject::Create("ChapterContainer")->transform();
    if (ui.UiTop)
        if (auto* ripple = ui.UiTop->gameObject()->GetComponentInChildren<TapEffect>(true))
            ripple->inputHandler = relay;
}
