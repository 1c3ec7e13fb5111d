#include "ui/end_screens/EndScreenTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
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

constexpr Color kFrame{0.13f, 0.11f, 0.27f, 1};
constexpr Color kWinTitle{0.95f, 0.45f, 0.1f, 1};
constexpr Color kLoseTitle{0.85f, 0.2f, 0.25f, 1};
constexpr Color kLikes{0.9f, 0.25f, 0.45f, 1};
constexpr Color kTopButton{0.1f, 0.08f, 0.2f, 0.85f};
constexpr Color kVideoButton{0.35f, 0.55f, 0.95f, 1};
constexpr Color kToast{0.1f, 0.08f, 0.2f, 0.9f};
// Below the UI root's top strip and bar, so nothing of the master scene covers them.
constexpr float kTopButtonsFromTop = 260;

// The UI object that carries a screen: fills the screen, sorts on its own canvas.
engine::GameObject* CanvasObject(engine::GameObject& root, int sortingOrder) {
    engine::GameObject* object = UiBuild::Stretched(root.name, root.transform());
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    return object;
}

// A rounded button with a caption, without the framework's click sound: these screens play the click
// themselves, at the moment their steps say.
engine::Button* ScreenButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                             Vector2 anchor, Vector2 size, Color color, Vector2 offset = {},
                             Color captionColor = Colors::kPaper) {
    engine::Image* face = UiBuild::Panel(name, parent, anchor, size, color, offset);
    face->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    UiBuild::AddLabel(UiBuild::Stretched("Text", face->transform()), caption, std::min(56.f, size.y * 0.42f),
                      captionColor, true);
    return button;
}

engine::Image* Card(engine::Transform* parent, Vector2 size, float anchorY = 0.5f) {
    engine::Image* card = UiBuild::Panel("Card", parent, {0.5f, anchorY}, size, Colors::kPanel);
    card->cornerRadius = 56;
    return card;
}

engine::Button* TopButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                          bool left) {
    // Wide enough for "SETTINGS" on one line at the caption size.
    return ScreenButton(name, parent, caption, {left ? 0.f : 1.f, 1.f}, {320, 120}, kTopButton,
                        {left ? 190.f : -190.f, -kTopButtonsFromTop});
}

// A card's vertical place, as the distance of its centre from the card's top.
Vector2 FromTop(float distance, float cardHeight) {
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
    UiBuild::Backdrop("Shade", objUI->transform(), Colors::kShade);
    constexpr float kCard = 1380;
    engine::Image* card = Card(objUI->transform(), {900, kCard}, 0.45f);
    engine::Transform* c = card->transform();
    UiBuild::Label("txtTitle", c, "YOU WIN!", FromTop(90, kCard), {800, 140}, 100, kWinTitle, true);
    engine::Image* frame = UiBuild::Panel("Frame", c, FromTop(585, kCard), {476, 830}, kFrame);
    frame->cornerRadius = 20;
    engine::GameObject* iconObject = UiBuild::Placed("Icon", frame->transform(), {0.5f, 0.5f}, {450, 800});
    auto* icon = iconObject->AddComponent<SnapshotImage>();
    icon->color = Colors::kPaper;
    engine::Text* likes =
        UiBuild::Label("txtLikes", c, "0 LIKES", FromTop(1045, kCard), {700, 90}, 64, kLikes, true);
    engine::Button* next =
        ScreenButton("btnNextChallenge", c, "NEXT", FromTop(1175, kCard), {560, 140}, Colors::kAccent);
    engine::Button* replay =
        ScreenButton("btnNextCampain", c, "REPLAY", FromTop(1175, kCard), {560, 140}, Colors::kAccent);
    replay->gameObject()->SetActive(false);  // challenge mode's layout; normal mode swaps the two
    engine::Button* save =
        ScreenButton("btnSavePhoto", c, "SAVE PHOTO", FromTop(1305, kCard), {400, 96}, Colors::kMint);
    engine::Image* toast =
        UiBuild::Panel("txtNotiSaveImage", objUI->transform(), {0.5f, 0.05f}, {860, 110}, kToast);
    toast->cornerRadius = 55;
    toast->raycastTarget = false;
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
    engine::Image* card = Card(object->transform(), {900, height}, 0.47f);
    UiBuild::Label("txtTitle", card->transform(), title, FromTop(110, height), {800, 150}, 100, kLoseTitle,
                   true);
    if (!body.empty())
        UiBuild::Label("txtBody", card->transform(), body, FromTop(260, height), {780, 150}, 48,
                       Colors::kInk);
    return {card->transform(), height};
}

void BuildUIGameLose(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UIGameLose>();
    LoseCard layout =
        LoseLayout(object, "YOU LOST", "Watch a video to skip to the next level, or try again.", 960);
    screen->btnKeepGoing = ScreenButton("btnKeepGoing", layout.card, "SKIP LEVEL ▶ VIDEO",
                                        FromTop(470, layout.height), {680, 150}, kVideoButton);
    screen->btnNoThanks = ScreenButton("btnNoThanks", layout.card, "TRY AGAIN", FromTop(650, layout.height),
                                       {680, 150}, Colors::kAccent);
    screen->btnMoreGames = ScreenButton("btnMoreGames", layout.card, "MORE GAMES",
                                        FromTop(830, layout.height), {680, 150}, Colors::kMint);
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    object->SetActive(false);
}

void BuildUILoseNormal(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UILoseNormal>();
    LoseCard layout = LoseLayout(object, "GAME OVER", "So close! Have another go.", 800);
    screen->btnKeepGoing = ScreenButton("btnKeepGoing", layout.card, "REPLAY", FromTop(480, layout.height),
                                        {620, 150}, Colors::kAccent);
    screen->btnNoThanks = ScreenButton("btnNoThanks", layout.card, "HOME", FromTop(660, layout.height),
                                       {620, 150}, Colors::kMint);
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    object->SetActive(false);
}

void BuildUILoseHighscore(engine::GameObject& root) {
    engine::GameObject* object = CanvasObject(root, kEndScreenSortingOrder);
    auto* screen = object->AddComponent<UILoseHighscore>();
    LoseCard layout = LoseLayout(object, "GAME OVER", "", 1100);
    engine::Transform* c = layout.card;
    UiBuild::Label("txtYourScoreTitle", c, "SCORE", FromTop(250, layout.height), {600, 80}, 52, Colors::kInk,
                   true);
    screen->txtYourScore = UiBuild::Label("txtYourScore", c, "0", FromTop(360, layout.height), {700, 150},
                                          130, Colors::kAccentDark, true);
    UiBuild::Label("txtBestScoreTitle", c, "BEST", FromTop(500, layout.height), {600, 80}, 52, Colors::kInk,
                   true);
    screen->txtBestScore = UiBuild::Label("txtBestScore", c, "0", FromTop(590, layout.height), {700, 110}, 90,
                                          Colors::kInk, true);
    engine::Image* badge =
        UiBuild::Panel("objectNewBest", c, FromTop(250, layout.height), {330, 90}, kLikes, {250, 40});
    badge->cornerRadius = 45;
    UiBuild::Label("Text", badge->transform(), "NEW BEST!", {0.5f, 0.5f}, {300, 70}, 48, Colors::kPaper,
                   true);
    badge->gameObject()->SetActive(false);
    screen->objectNewBest = badge->gameObject();
    screen->btnKeepGoing =
        ScreenButton("btnKeepGoing", c, "REPLAY", FromTop(790, layout.height), {620, 150}, Colors::kAccent);
    screen->btnNoThanks =
        ScreenButton("btnNoThanks", c, "HOME", FromTop(970, layout.height), {620, 150}, Colors::kMint);
    screen->btnMoreSetting = TopButton("btnMoreSetting", object->transform(), "SETTINGS", false);
    engine::GameObject* confettiObject = UiBuild::Stretched("objectConfetti", object->transform());
    auto* confetti = confettiObject->AddComponent<ConfettiEffect>();
    confetti->raycastTarget = false;
    confetti->playOnEnable = true;
    confettiObject->SetActive(false);
    screen->objectConfetti = confettiObject;
    object->SetActive(false);
}

template <class Component>
Component* InstantiateComponent(const char* templateName, engine::Transform* parent) {
    engine::GameObject* root = engine::Templates::Instantiate(templateName, parent);
    return root ? root->GetComponentInChildren<Component>(true) : nullptr;
}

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
