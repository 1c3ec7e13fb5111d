/*
 * Builds the four end screens in code and registers each builder under its template name. A
 * builder makes one canvas object, adds the screen component, lays out a card with labels and
 * buttons, and stores the parts the screen needs in the component's fields. Places inside a card
 * are given as pixels from its top edge and turned into anchors. Each builder ends by switching
 * its object off, so a screen starts closed. Registration has to come before the Instantiate
 * functions, which use the same names.
 */
#include "ui/end_screens/EndScreenTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/ConfettiEffect.h"
#include "ui/end_screens/EndScreenLayers.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/ScreenshotToImage.h"
#include "ui/end_screens/UIGameWin.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

// Below the UI root's top strip and bar, so nothing of the master scene covers them.
constexpr float kTopButtonsFromTop = 260;
// The end screens show the MREC, which covers the screen from about 980 reference pixels below the top
// to the band above the banner: every card ends above it, between the top buttons and that line.
constexpr float kCardTop = 340;
// Leaves 975 - 340 = 635 pixels for a card. Three of the four screens use all of it; UILoseNormal
// takes 560.
constexpr float kClearOfMrec = 975;
// The free band between the MREC's lower edge and the banner, as an anchor from the bottom.
constexpr float kBandAboveBanner = 0.107f;

// The UI object that carries a screen: fills the screen, sorts on its own canvas.
engine::GameObject* CanvasObject(engine::GameObject& root, int sortingOrder) {
    return UiBuild::CanvasRoot(root.name, sortingOrder, root.transform());
}

// A card whose top edge stands kCardTop below the screen's top; it must end above kClearOfMrec.
engine::Image* Card(engine::Transform* parent, Vector2 size) {
    // The anchor is the card's centre as a share of a 1920-pixel screen, counted from the bottom.
    // For a height of 635 the centre lies 340 + 317.5 = 657.5 below the top, so anchorY is about
    // 0.658 and the lower edge lands at 975. Any taller card would pass kClearOfMrec.
    const float anchorY = 1.f - (kCardTop + size.y / 2) / 1920;
    engine::Image* card =
        UiBuild::Panel("Card", parent, {.anchor = {0.5f, anchorY}, .size = size, .color = Colors::kPanel});
    card->cornerRadius = 56;
    return card;
}

// The offset is mirrored, so both buttons keep the same distance from their side: 190 to the
// centre less half the width of 320 leaves 30. Vertically a button covers 200 to 320 below the
// top, 20 clear of a card starting at 340.
engine::Button* TopButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                          bool left) {
    // Wide enough for "SETTINGS" on one line at the caption size.
    return UiBuild::LabelledButton(name, parent,
                                   {.caption = caption,
                                    .anchor = {left ? 0.f : 1.f, 1.f},
                                    .size = {320, 120},
                                    .offset = {left ? 190.f : -190.f, -kTopButtonsFromTop},
                                    .color = Theme::kDarkButton,
                                    .captionShare = 0.42f,
                                    .clickSound = false});
}

// A card's vertical place, as the distance of its centre from the card's top.
Vector2 FromTop(float distance, float cardHeight) {
    // Anchors count from the bottom, hence the subtraction from 1: 75 in a 635-pixel card gives
    // about 0.882. cardHeight must be the height the parent card was built with, or the child
    // lands in the wrong place.
    return {0.5f, 1.f - distance / cardHeight};
}

// ---------------- the win screen ----------------

void BuildUIGameWin(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UIGameWin>();
    auto* capture = object->AddComponent<ScreenshotToImage>();
    engine::Transform* top = object->transform();

    // Everything the snapshot must not show lives in objUI or is a top button.
    engine::GameObject* objUI = UiBuild::Stretched("objUI", top);
    // Shade, card and toast all hang under objUI, so switching that one object off removes them
    // together.
    UiBuild::Backdrop("Shade", objUI->transform(), Colors::kShade);
    // The snapshot on the left, the likes and buttons on the right: the whole card fits above the MREC.
    constexpr float kCard = kClearOfMrec - kCardTop;
    // The widest item in the column is 480, so it spans -90 to 390. The frame's right edge is at
    // -260 + 131 = -129, which leaves a gap of 39, and the card ends at 450.
    constexpr float kRight = 150;  // the right column's centre, from the card's centre
    engine::Image* card = Card(objUI->transform(), {900, kCard});
    engine::Transform* c = card->transform();
    UiBuild::Label("txtTitle", c,
                   {.text = "YOU WIN!",
                    .anchor = FromTop(75, kCard),
                    .size = {800, 120},
                    .fontSize = Theme::TextSize::kEndTitle,
                    .color = Theme::kWinTitle,
                    .bold = true});
    engine::Image* frame = UiBuild::Panel(
        "Frame", c,
        {.anchor = FromTop(375, kCard), .size = {262, 460}, .offset = {-260, 0}, .color = Theme::kNight});
    frame->cornerRadius = 16;
    // 246 / 437 is about 0.563, the 9:16 shape of a portrait screen. Inside the 262 by 460 frame
    // it leaves a rim of 8 at the sides and 11.5 above and below.
    engine::GameObject* iconObject = UiBuild::Placed("Icon", frame->transform(), {.size = {246, 437}});
    auto* icon = iconObject->AddComponent<SnapshotImage>();
    icon->color = Colors::kPaper;
    engine::Text* likes = UiBuild::Label("txtLikes", c,
                                         {.text = "0 LIKES",
                                          .anchor = FromTop(215, kCard),
                                          .size = {480, 90},
                                          .offset = {kRight, 0},
                                          .fontSize = Theme::TextSize::kHeading,
                                          .color = Theme::kLikes,
                                          .bold = true});
    // In the right column the likes cover 170 to 260 below the card's top, this button 290 to 430
    // and the save button 452 to 548, so only 22 pixels part the two buttons.
    engine::Button* next = UiBuild::LabelledButton("btnNextChallenge", c,
                                                   {.caption = "NEXT",
                                                    .anchor = FromTop(360, kCard),
                                                    .size = {460, 140},
                                                    .offset = {kRight, 0},
                                                    .color = Colors::kAccent,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    // Has the same anchor, size and offset as btnNextChallenge, so only one of the two may be
    // active at a time.
    engine::Button* replay = UiBuild::LabelledButton("btnNextCampain", c,
                                                     {.caption = "REPLAY",
                                                      .anchor = FromTop(360, kCard),
                                                      .size = {460, 140},
                                                      .offset = {kRight, 0},
                                                      .color = Colors::kAccent,
                                                      .captionShare = 0.42f,
                                                      .clickSound = false});
    replay->gameObject()->SetActive(false);  // challenge mode's layout; normal mode swaps the two
    engine::Button* save = UiBuild::LabelledButton("btnSavePhoto", c,
                                                   {.caption = "SAVE PHOTO",
                                                    .anchor = FromTop(500, kCard),
                                                    .size = {380, 96},
                                                    .offset = {kRight, 0},
                                                    .color = Colors::kMint,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    // The anchor puts the centre about 205 pixels above the bottom of a 1920-pixel screen, so the
    // toast covers roughly 150 to 260. That is far below the card, which is why its parent is
    // objUI.
    engine::Image* toast = UiBuild::Panel(
        "txtNotiSaveImage", objUI->transform(),
        {.anchor = {0.5f, kBandAboveBanner}, .size = {860, 110}, .color = Theme::kCaptionDark});
    toast->cornerRadius = 55;
    toast->raycastTarget = false;
    BannerRoom::Keep(toast->gameObject(), BannerRoom::Reach::Open);
    UiBuild::Label("Text", toast->transform(),
                   {.text = "Photo saved to your gallery!",
                    .size = {800, 90},
                    .fontSize = Theme::TextSize::kBody,
                    .color = Colors::kPaper,
                    .bold = true});
    toast->gameObject()->SetActive(false);

    // These hang on the canvas object, so hiding objUI leaves them visible; a snapshot needs them
    // hidden separately.
    engine::Button* home = TopButton("btnHome", top, "HOME", true);
    engine::Button* setting = TopButton("btnSetting", top, "SETTINGS", false);
    // Stretched over the whole canvas because the burst rises from the lower part of the effect's
    // own rect. playOnEnable stays false here, so opening the screen throws nothing until Play()
    // is called.
    engine::GameObject* confettiObject = UiBuild::Stretched("fxConffeti", top);
    auto* confetti = confettiObject->AddComponent<ConfettiEffect>();
    confetti->raycastTarget = false;

    screen->btnNextChallenge = next;
    screen->btnNextCampain = replay;
    screen->btnSavePhoto = save;
    screen->btnHome = home;
    screen->btnSetting = setting;
    screen->objUI = objUI;
    screen->Icon = icon;
    screen->screenshotToImage = capture;
    screen->txtLikes = likes;
    screen->fxConffeti = confetti;
    screen->txtNotiSaveImage = toast->gameObject();
    // The two components point at each other: the screen holds the capture, and the capture holds
    // the screen.
    capture->uIGameWin = screen;
    object->SetActive(false);
}

// ---------------- the lose and score screens ----------------

struct LoseCard {
    // The parent for a screen's own controls, returned with the height it was built with, because
    // FromTop needs exactly that height to place them.
    engine::Transform* card;
    float height;
};

// Builds what the three lose screens share. The title reaches down to 145 below the card's top and
// the body to 255, so a screen with a body must start its own controls below that.
LoseCard LoseLayout(engine::GameObject* object, const std::string& title, const std::string& body,
                    float height) {
    UiBuild::Backdrop("Shade", object->transform(), Colors::kShade);
    engine::Image* card = Card(object->transform(), {900, height});
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = title,
                    .anchor = FromTop(80, height),
                    .size = {800, 130},
                    .fontSize = Theme::TextSize::kEndTitle,
                    .color = Theme::kLoseTitle,
                    .bold = true});
    // UILoseHighscore passes an empty body. No txtBody object is made then, and the score titles
    // use that space, from 160 to 240.
    if (!body.empty())
        UiBuild::Label("txtBody", card->transform(),
                       {.text = body,
                        .anchor = FromTop(195, height),
                        .size = {780, 120},
                        .fontSize = Theme::TextSize::kRow,
                        .color = Colors::kInk});
    return {card->transform(), height};
}

// Challenge mode's lose screen, with three stacked buttons. Their centres are 125 apart and each
// is 115 high, which leaves gaps of 10, and the last one ends at 632.5 of the card's 635. A fourth
// button needs a new layout.
void BuildUIGameLose(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UIGameLose>();
    LoseCard layout = LoseLayout(object, "YOU LOST", "Watch a video to skip to the next level, or try again.",
                                 kClearOfMrec - kCardTop);
    // The button's own click sound is off because the press handler calls StopJingleAndClick,
    // which first stops the jingle and then plays the click.
    screen->btnKeepGoing = UiBuild::LabelledButton("btnKeepGoing", layout.card,
                                                   {.caption = "SKIP LEVEL ▶ VIDEO",
                                                    .anchor = FromTop(325, layout.height),
                                                    .size = {680, 115},
                                                    .color = Theme::kEndScreenVideoButton,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    screen->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", layout.card,
                                                  {.caption = "TRY AGAIN",
                                                   .anchor = FromTop(450, layout.height),
                                                   .size = {680, 115},
                                                   .color = Colors::kAccent,
                                                   .captionShare = 0.42f,
                                                   .clickSound = false});
    screen->btnMoreGames = UiBuild::LabelledButton("btnMoreGames", layout.card,
                                                   {.caption = "MORE GAMES",
                                                    .anchor = FromTop(575, layout.height),
                                                    .size = {680, 115},
                                                    .color = Colors::kMint,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    // A child of the canvas object and not of the card, since its place is counted from the
    // screen's corner. The left corner stays empty: MORE GAMES is this screen's way home.
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    // LoseScreenBase::Show runs OnOpened only when the shown state changes, so the screen must
    // start closed for its first opening to take effect.
    object->SetActive(false);
}

// The 560-pixel card covers 340 to 900 below the screen's top. Its buttons span 275 to 405 and 415
// to 545 within the card. The fields share their names with UIGameLose's, but here btnKeepGoing
// replays without a video and btnNoThanks goes home.
void BuildUILoseNormal(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UILoseNormal>();
    LoseCard layout = LoseLayout(object, "GAME OVER", "So close! Have another go.", 560);
    screen->btnKeepGoing = UiBuild::LabelledButton("btnKeepGoing", layout.card,
                                                   {.caption = "REPLAY",
                                                    .anchor = FromTop(340, layout.height),
                                                    .size = {620, 130},
                                                    .color = Colors::kAccent,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    screen->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", layout.card,
                                                  {.caption = "HOME",
                                                   .anchor = FromTop(480, layout.height),
                                                   .size = {620, 130},
                                                   .color = Colors::kMint,
                                                   .captionShare = 0.42f,
                                                   .clickSound = false});
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    object->SetActive(false);
}

// The score games' screen, built with zeros and with badge and confetti hidden.
// UILoseHighscore::Init writes the numbers and switches both extras on for a new best.
void BuildUILoseHighscore(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UILoseHighscore>();
    LoseCard layout = LoseLayout(object, "GAME OVER", "", kClearOfMrec - kCardTop);
    engine::Transform* c = layout.card;
    // The score and the best side by side, the two buttons side by side below them.
    UiBuild::Label("txtYourScoreTitle", c,
                   {.text = "SCORE",
                    .anchor = FromTop(200, layout.height),
                    .size = {400, 80},
                    .offset = {-210, 0},
                    .fontSize = Theme::TextSize::kLine,
                    .color = Colors::kInk,
                    .bold = true});
    // The columns are 400 wide with centres at -210 and 210, so they span -410 to -10 and 10 to
    // 410, with 20 between them.
    screen->txtYourScore = UiBuild::Label("txtYourScore", c,
                                          {.text = "0",
                                           .anchor = FromTop(310, layout.height),
                                           .size = {400, 150},
                                           .offset = {-210, 0},
                                           .fontSize = Theme::TextSize::kScore,
                                           .color = Colors::kAccentDark,
                                           .bold = true});
    UiBuild::Label("txtBestScoreTitle", c,
                   {.text = "BEST",
                    .anchor = FromTop(200, layout.height),
                    .size = {400, 80},
                    .offset = {210, 0},
                    .fontSize = Theme::TextSize::kLine,
                    .color = Colors::kInk,
                    .bold = true});
    screen->txtBestScore = UiBuild::Label("txtBestScore", c,
                                          {.text = "0",
                                           .anchor = FromTop(310, layout.height),
                                           .size = {400, 150},
                                           .offset = {210, 0},
                                           .fontSize = Theme::TextSize::kEndTitle,
                                           .color = Colors::kInk,
                                           .bold = true});
    // The sideways offset matches the SCORE column, because the badge speaks of this run's score;
    // move the two together.
    engine::Image* badge = UiBuild::Panel("objectNewBest", c,
                                          {.anchor = FromTop(150, layout.height),
                                           .size = {330, 90},
                                           .offset = {-210, 50},
                                           .color = Theme::kLikes});
    badge->cornerRadius = 45;
    UiBuild::Label("Text", badge->transform(),
                   {.text = "NEW BEST!",
                    .size = {300, 70},
                    .fontSize = Theme::TextSize::kBody,
                    .color = Colors::kPaper,
                    .bold = true});
    badge->gameObject()->SetActive(false);
    screen->objectNewBest = badge->gameObject();
    // The pair covers 430 to 570 below the card's top, 45 under the numbers, and spans -400 to -10
    // and 10 to 400.
    screen->btnKeepGoing = UiBuild::LabelledButton("btnKeepGoing", c,
                                                   {.caption = "REPLAY",
                                                    .anchor = FromTop(500, layout.height),
                                                    .size = {390, 140},
                                                    .offset = {-205, 0},
                                                    .color = Colors::kAccent,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    screen->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", c,
                                                  {.caption = "HOME",
                                                   .anchor = FromTop(500, layout.height),
                                                   .size = {390, 140},
                                                   .offset = {205, 0},
                                                   .color = Colors::kMint,
                                                   .captionShare = 0.42f,
                                                   .clickSound = false});
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    engine::GameObject* confettiObject = UiBuild::Stretched("objectConfetti", object->transform());
    auto* confetti = confettiObject->AddComponent<ConfettiEffect>();
    confetti->raycastTarget = false;
    // With this set, Init only has to switch the object on and needs no Play() call. It also means
    // the object must be off from the start, or opening the screen could throw confetti without a
    // new best.
    confetti->playOnEnable = true;
    confettiObject->SetActive(false);
    screen->objectConfetti = confettiObject;
    object->SetActive(false);
}

using UiBuild::InstantiateComponent;

}  // namespace

// Must run before any of the Instantiate functions below, which give null for an unregistered
// name. The mission widgets are registered along with the screens, so one call covers both.
void RegisterEndScreenTemplates() {
    engine::Templates::Register(kUIGameWinTemplate, BuildUIGameWin);
    engine::Templates::Register(kUIGameLoseTemplate, BuildUIGameLose);
    engine::Templates::Register(kUILoseNormalTemplate, BuildUILoseNormal);
    engine::Templates::Register(kUILoseHighscoreTemplate, BuildUILoseHighscore);
    RegisterMissionTemplates();
}

// The result is still closed, and the caller has to set whatever links it to the game before
// showing it.
UIGameWin* InstantiateUIGameWin(engine::Transform* parent) {
    return InstantiateComponent<UIGameWin>(kUIGameWinTemplate, parent);
}
UIGameLose* InstantiateUIGameLose(engine::Transform* parent) {
    return InstantiateComponent<UIGameLose>(kUIGameLoseTemplate, parent);
}
UILoseNormal* InstantiateUILoseNormal(engine::Transform* parent) {
    return InstantiateComponent<UILoseNormal>(kUILoseNormalTemplate, parent);
}
// The caller needs Init as well as Show: the numbers, the new-best extras and the jingle are all
// handled there.
UILoseHighscore* InstantiateUILoseHighscore(engine::Transform* parent) {
    return InstantiateComponent<UILoseHighscore>(kUILoseHighscoreTemplate, parent);
}
