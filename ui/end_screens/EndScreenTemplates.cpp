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
constexpr float kClearOfMrec = 975;
// The free band between the MREC's lower edge and the banner, as an anchor from the bottom.
constexpr float kBandAboveBanner = 0.107f;

// A rounded button with a caption, without the framework's click sound: these screens play the click
// themselves, at the moment their steps say.
engine::Button* ScreenButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                             Vector2 anchor, Vector2 size, Color color, Vector2 offset = {},
                             Color captionColor = Colors::kPaper) {
    engine::Button* button = UiBuild::FaceButton(name, parent, anchor, size, color, offset);
    UiBuild::AddLabel(UiBuild::Stretched("Text", button->transform()), caption,
                      std::min(56.f, size.y * 0.42f), captionColor, true);
    return button;
}

// A card whose top edge stands kCardTop below the screen's top; it must end above kClearOfMrec.
engine::Image* Card(engine::Transform* parent, Vector2 size) {
    const float anchorY = 1.f - (kCardTop + size.y / 2) / 1920;
    engine::Image* card = UiBuild::Panel("Card", parent, {0.5f, anchorY}, size, Colors::kPanel);
    card->cornerRadius = 56;
    return card;
}

engine::Button* TopButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                          bool left) {
    // Wide enough for "SETTINGS" on one line at the caption size.
    return ScreenButton(name, parent, caption, {left ? 0.f : 1.f, 1.f}, {320, 120}, Theme::kDarkButton,
                        {left ? 190.f : -190.f, -kTopButtonsFromTop});
}

// A card's vertical place, as the distance of its centre from the card's top.
Vector2 FromTop(float distance, float cardHeight) {
    return {0.5f, 1.f - distance / cardHeight};
}

// ---------------- the win screen ----------------

void BuildUIGameWin(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::ScreenCanvas(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UIGameWin>();
    auto* capture = object->AddComponent<ScreenshotToImage>();
    engine::Transform* top = object->transform();

    // Everything the snapshot must not show lives in objUI or is a top button.
    engine::GameObject* objUI = UiBuild::Stretched("objUI", top);
    UiBuild::Backdrop("Shade", objUI->transform(), Colors::kShade);
    // The snapshot on the left, the likes and buttons on the right: the whole card fits above the MREC.
    constexpr float kCard = kClearOfMrec - kCardTop;
    constexpr float kRight = 150;  // the right column's centre, from the card's centre
    engine::Image* card = Card(objUI->transform(), {900, kCard});
    engine::Transform* c = card->transform();
    UiBuild::Label("txtTitle", c, "YOU WIN!", FromTop(75, kCard), {800, 120}, 90, Theme::kWinTitle, true);
    engine::Image* frame =
        UiBuild::Panel("Frame", c, FromTop(375, kCard), {262, 460}, Theme::kNight, {-260, 0});
    frame->cornerRadius = 16;
    engine::GameObject* iconObject = UiBuild::Placed("Icon", frame->transform(), {0.5f, 0.5f}, {246, 437});
    auto* icon = iconObject->AddComponent<SnapshotImage>();
    icon->color = Colors::kPaper;
    engine::Text* likes = UiBuild::Label("txtLikes", c, "0 LIKES", FromTop(215, kCard), {480, 90}, 60,
                                         Theme::kLikes, true, {kRight, 0});
    engine::Button* next = ScreenButton("btnNextChallenge", c, "NEXT", FromTop(360, kCard), {460, 140},
                                        Colors::kAccent, {kRight, 0});
    engine::Button* replay = ScreenButton("btnNextCampain", c, "REPLAY", FromTop(360, kCard), {460, 140},
                                          Colors::kAccent, {kRight, 0});
    replay->gameObject()->SetActive(false);  // challenge mode's layout; normal mode swaps the two
    engine::Button* save = ScreenButton("btnSavePhoto", c, "SAVE PHOTO", FromTop(500, kCard), {380, 96},
                                        Colors::kMint, {kRight, 0});
    engine::Image* toast = UiBuild::Panel("txtNotiSaveImage", objUI->transform(), {0.5f, kBandAboveBanner},
                                          {860, 110}, Theme::kCaptionDark);
    toast->cornerRadius = 55;
    toast->raycastTarget = false;
    BannerRoom::Keep(toast->gameObject());
    UiBuild::Label("Text", toast->transform(), "Photo saved to your gallery!", {0.5f, 0.5f}, {800, 90}, 48,
                   Colors::kPaper, true);
    toast->gameObject()->SetActive(false);

    engine::Button* home = TopButton("btnHome", top, "HOME", true);
    engine::Button* setting = TopButton("btnSetting", top, "SETTINGS", false);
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
    capture->uIGameWin = screen;
    object->SetActive(false);
}

// ---------------- the lose and score screens ----------------

struct LoseCard {
    engine::Transform* card;
    float height;
};

LoseCard LoseLayout(engine::GameObject* object, const std::string& title, const std::string& body,
                    float height) {
    UiBuild::Backdrop("Shade", object->transform(), Colors::kShade);
    engine::Image* card = Card(object->transform(), {900, height});
    UiBuild::Label("txtTitle", card->transform(), title, FromTop(80, height), {800, 130}, 90,
                   Theme::kLoseTitle, true);
    if (!body.empty())
        UiBuild::Label("txtBody", card->transform(), body, FromTop(195, height), {780, 120}, 46,
                       Colors::kInk);
    return {card->transform(), height};
}

void BuildUIGameLose(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::ScreenCanvas(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UIGameLose>();
    LoseCard layout = LoseLayout(object, "YOU LOST", "Watch a video to skip to the next level, or try again.",
                                 kClearOfMrec - kCardTop);
    screen->btnKeepGoing =
        ScreenButton("btnKeepGoing", layout.card, "SKIP LEVEL ▶ VIDEO", FromTop(325, layout.height),
                     {680, 115}, Theme::kEndScreenVideoButton);
    screen->btnNoThanks = ScreenButton("btnNoThanks", layout.card, "TRY AGAIN", FromTop(450, layout.height),
                                       {680, 115}, Colors::kAccent);
    screen->btnMoreGames = ScreenButton("btnMoreGames", layout.card, "MORE GAMES",
                                        FromTop(575, layout.height), {680, 115}, Colors::kMint);
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    object->SetActive(false);
}

void BuildUILoseNormal(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::ScreenCanvas(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UILoseNormal>();
    LoseCard layout = LoseLayout(object, "GAME OVER", "So close! Have another go.", 560);
    screen->btnKeepGoing = ScreenButton("btnKeepGoing", layout.card, "REPLAY", FromTop(340, layout.height),
                                        {620, 130}, Colors::kAccent);
    screen->btnNoThanks = ScreenButton("btnNoThanks", layout.card, "HOME", FromTop(480, layout.height),
                                       {620, 130}, Colors::kMint);
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    object->SetActive(false);
}

void BuildUILoseHighscore(engine::GameObject& root) {
    engine::GameObject* object = UiBuild::ScreenCanvas(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UILoseHighscore>();
    LoseCard layout = LoseLayout(object, "GAME OVER", "", kClearOfMrec - kCardTop);
    engine::Transform* c = layout.card;
    // The score and the best side by side, the two buttons side by side below them.
    UiBuild::Label("txtYourScoreTitle", c, "SCORE", FromTop(200, layout.height), {400, 80}, 52, Colors::kInk,
                   true, {-210, 0});
    screen->txtYourScore = UiBuild::Label("txtYourScore", c, "0", FromTop(310, layout.height), {400, 150},
                                          120, Colors::kAccentDark, true, {-210, 0});
    UiBuild::Label("txtBestScoreTitle", c, "BEST", FromTop(200, layout.height), {400, 80}, 52, Colors::kInk,
                   true, {210, 0});
    screen->txtBestScore = UiBuild::Label("txtBestScore", c, "0", FromTop(310, layout.height), {400, 150}, 90,
                                          Colors::kInk, true, {210, 0});
    engine::Image* badge =
        UiBuild::Panel("objectNewBest", c, FromTop(150, layout.height), {330, 90}, Theme::kLikes, {-210, 50});
    badge->cornerRadius = 45;
    UiBuild::Label("Text", badge->transform(), "NEW BEST!", {0.5f, 0.5f}, {300, 70}, 48, Colors::kPaper,
                   true);
    badge->gameObject()->SetActive(false);
    screen->objectNewBest = badge->gameObject();
    screen->btnKeepGoing = ScreenButton("btnKeepGoing", c, "REPLAY", FromTop(500, layout.height), {390, 140},
                                        Colors::kAccent, {-205, 0});
    screen->btnNoThanks = ScreenButton("btnNoThanks", c, "HOME", FromTop(500, layout.height), {390, 140},
                                       Colors::kMint, {205, 0});
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    engine::GameObject* confettiObject = UiBuild::Stretched("objectConfetti", object->transform());
    auto* confetti = confettiObject->AddComponent<ConfettiEffect>();
    confetti->raycastTarget = false;
    confetti->playOnEnable = true;
    confettiObject->SetActive(false);
    screen->objectConfetti = confettiObject;
    object->SetActive(false);
}

using UiBuild::InstantiateComponent;

}  // namespace

void RegisterEndScreenTemplates() {
    engine::Templates::Register(kUIGameWinTemplate, BuildUIGameWin);
    engine::Templates::Register(kUIGameLoseTemplate, BuildUIGameLose);
    engine::Templates::Register(kUILoseNormalTemplate, BuildUILoseNormal);
    engine::Templates::Register(kUILoseHighscoreTemplate, BuildUILoseHighscore);
    RegisterMissionTemplates();
}

UIGameWin* InstantiateUIGameWin(engine::Transform* parent) {
    return InstantiateComponent<UIGameWin>(kUIGameWinTemplate, parent);
}
UIGameLose* InstantiateUIGameLose(engine::Transform* parent) {
    return InstantiateComponent<UIGameLose>(kUIGameLoseTemplate, parent);
}
UILoseNormal* InstantiateUILoseNormal(engine::Transform* parent) {
    return InstantiateComponent<UILoseNormal>(kUILoseNormalTemplate, parent);
}
UILoseHighscore* InstantiateUILoseHighscore(engine::Transform* parent) {
    return InstantiateComponent<UILoseHighscore>(kUILoseHighscoreTemplate, parent);
}
