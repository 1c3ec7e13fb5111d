/*
 * Builds the pause, game over, win, lose and help windows out of rects, panels, labels and
 * buttons, and hands closed copies of the first four to the screen stack. A builder puts its
 * window script on the root, lets Card add the backdrop and the animated card, then hangs its
 * parts on the card and stores those the script must reach later in the script's fields.
 * Registration has to come before carrying, since carrying makes the windows from the registered
 * templates by folder and name.
 */
#include "games/cards_blocks/block_puzzle/BlockPuzzleSceneWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleWidgets.h"
#include "games/cards_blocks/block_puzzle/PopupAnimation.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "games/cards_blocks/block_puzzle/WindowScripts.h"

namespace {

using block_puzzle_ui::ButtonOn;
using block_puzzle_ui::Label;
using block_puzzle_ui::Panel;
using block_puzzle_ui::Ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kCard{0.1f, 0.12f, 0.25f, 1};
const Color kGo{0.25f, 0.7f, 0.35f, 1};
const Color kBlue{0.25f, 0.55f, 0.9f, 1};
const Color kGrey{0.5f, 0.5f, 0.56f, 1};
const Color kGold{1, 0.8f, 0.2f, 1};
// The slots are laid out around the middle by hand: the 1.5 in BuildWinPopup is (4 - 1) / 2, so a
// new count needs a new offset there.
constexpr int kGoalSlots = 4;
constexpr int kStars = 3;

// The dark backdrop and the card that opens and closes over it.
GameObject* Card(GameObject& root, Vector2 size) {
    // The cover is made before the card so that the card is the later sibling and lies over it. It
    // takes presses, so those beside the card do not reach the board.
    GameObject* cover = block_puzzle_ui::Cover("BlackLay", root.transform(), {0.04f, 0.04f, 0.04f, 0.6f});
    cover->AddComponent<engine::Animator>()->SetController("block_puzzle_backdrop");
    GameObject* card = Ui("Content", root.transform(), {0, 0}, size);
    Panel(card, kCard, true)->shape = engine::Image::Shape::RoundedRectangle;
    card->AddComponent<engine::Animator>()->SetController("block_puzzle_window");
    // The root's PopupAnimation gets both halves, as the backdrop and the card have an animator
    // each. Cover always adds an image, so the lookup finds one.
    auto* animation = root.AddComponent<PopupAnimation>();
    animation->WindowContent = card;
    animation->BlackLayImage = cover->GetComponent<engine::Image>();
    return card;
}

// Connects a press to a member function of the window script; the handler must take no arguments.
template <class T, class Handler>
void OnPress(engine::Button* button, T* window, Handler handler) {
    // The listener keeps a Ref rather than the raw pointer and tests it on each press, so a press
    // that comes after the script is gone does nothing instead of calling into a dead object.
    button->onClick.AddListener(window, [window = engine::Ref<T>(window), handler] {
        if (window) (window.get()->*handler)();
    });
}

// The three setting buttons and the exit button are kept in the script's fields as well as
// connected, so the script can reach them after the build.
void BuildPaused(GameObject& root) {
    auto* pause = root.AddComponent<PausePopup>();
    GameObject* card = Card(root, {800, 1000});
    Label("Title", card->transform(), {0, 380}, 80, "Paused");
    pause->soundButton = ButtonOn("soundButton", card->transform(), {0, 180}, "Sound", kBlue);
    pause->musicButton = ButtonOn("musicButton", card->transform(), {0, 10}, "Music", kBlue);
    pause->vibrationButton = ButtonOn("vibrationButton", card->transform(), {0, -160}, "Vibration", kBlue);
    pause->exitButton = ButtonOn("exitButton", card->transform(), {0, -360}, "Menu", kGrey);
    OnPress(pause->soundButton.get(), pause, &PausePopup::OnSoundButtonPressed);
    OnPress(pause->musicButton.get(), pause, &PausePopup::OnMusicButtonPressed);
    OnPress(pause->vibrationButton.get(), pause, &PausePopup::OnVibrationButtonPressed);
    OnPress(pause->exitButton.get(), pause, &PausePopup::OnExitButtonPressed);
}

// Only the three value texts are stored in the script. The two buttons are needed just for their
// listeners, so they go straight into OnPress. The zeros are placeholders until the script writes
// the results.
void BuildGameOver(GameObject& root) {
    auto* over = root.AddComponent<GameOver>();
    GameObject* card = Card(root, {800, 1000});
    Label("Title", card->transform(), {0, 380}, 80, "Game Over");
    Label("ScoreCaption", card->transform(), {0, 240}, 44, "Score");
    over->txtScore = Label("txtScore", card->transform(), {0, 160}, 90, "0");
    Label("BestCaption", card->transform(), {0, 60}, 44, "Best");
    over->txtBestScore = Label("txtBestScore", card->transform(), {0, 0}, 64, "0");
    Label("CoinCaption", card->transform(), {0, -90}, 44, "Coins");
    over->txtCoinReward = Label("txtCoinReward", card->transform(), {0, -150}, 52, "0");
    OnPress(ButtonOn("btnReplay", card->transform(), {0, -290}, "Replay", kGo), over,
            &GameOver::OnReplayButtonPressed);
    OnPress(ButtonOn("btnHome", card->transform(), {0, -430}, "Home", kGrey), over,
            &GameOver::OnHomeButtonPressed);
}

void BuildWinPopup(GameObject& root) {
    auto* win = root.AddComponent<WinPopup>();
    GameObject* card = Card(root, {860, 1100});
    // The title is wider than Label's default 600, close to the card's 860, to give the longer
    // text room on one line.
    Label("Title", card->transform(), {0, 440}, 80, "Level complete!", 820);
    win->txtLevel = Label("txtLevel", card->transform(), {0, 340}, 56, "");
    // Stars stand 150 apart around the middle: indices 0, 1 and 2 give x = -150, 0 and 150.
    for (int i = 0; i < kStars; ++i) {
        GameObject* star = Ui("Star-" + std::to_string(i), card->transform(),
                              {(static_cast<float>(i) - 1) * 150, 200}, {110, 110});
        Panel(star, kGold, false)->shape = engine::Image::Shape::Circle;
        win->stars.emplace_back(star);
    }
    GameObject* blocks = Ui("targetBlockBox", card->transform(), {0, 20}, {760, 140});
    win->targetBlockBox = blocks;
    // Slot centres come out at x = -270, -90, 90 and 270, so the outer edges of the 100 wide slots
    // are at 320 either side, inside the 760 wide box.
    for (int i = 0; i < kGoalSlots; ++i) {
        GameObject* slot = Ui("Slot-" + std::to_string(i), blocks->transform(),
                              {(static_cast<float>(i) - 1.5f) * 180, 0}, {100, 100});
        Ui("Icon", slot->transform(), {0, 0}, {90, 90})->AddComponent<SpriteLayer>();
        // The tick is a child of the slot, made after the icon, and sits over its lower right
        // corner. Hiding the slot hides both.
        GameObject* tick = Ui("Tick", slot->transform(), {36, -36}, {44, 44});
        Panel(tick, kGo, false)->shape = engine::Image::Shape::Circle;
        // The two lists grow together, so targetBlocks[i] and tickBlocks[i] belong to the same
        // slot; keep that pairing when adding or skipping slots.
        win->targetBlocks.emplace_back(slot);
        win->tickBlocks.emplace_back(tick);
    }
    // This box has the same centre as targetBlockBox, so the two overlap and are meant to be shown
    // one at a time, according to the kind of goal.
    GameObject* score = Ui("targetScoreBox", card->transform(), {0, 20}, {600, 120});
    Label("txtTargetScore", score->transform(), {0, 0}, 72, "");
    win->targetScoreBox = score;
    win->txtScore = Label("txtScore", card->transform(), {0, -120}, 56, "");
    win->btnNext = ButtonOn("btnNext", card->transform(), {0, -290}, "Next", kGo);
    win->btnHome = ButtonOn("btnHome", card->transform(), {0, -450}, "Home", kGrey);
    OnPress(win->btnNext.get(), win, &WinPopup::OnClickBtnNext);
    OnPress(win->btnHome.get(), win, &WinPopup::OnClickBtnHome);
}

void BuildLosePopup(GameObject& root) {
    auto* lose = root.AddComponent<LosePopup>();
    GameObject* card = Card(root, {800, 800});
    Label("Title", card->transform(), {0, 280}, 80, "No moves left");
    lose->txtLevel = Label("txtLevel", card->transform(), {0, 160}, 56, "");
    lose->btnRestar = ButtonOn("btnRestar", card->transform(), {0, -60}, "Try again", kGo);
    lose->btnHome = ButtonOn("btnHome", card->transform(), {0, -240}, "Home", kGrey);
}

// This window is registered with the others but is not among those carried by the scene, so it has
// to be instantiated from its template when wanted.
void BuildHelpPopup(GameObject& root) {
    auto* help = root.AddComponent<HelpPopup>();
    GameObject* card = Card(root, {860, 700});
    Label("Title", card->transform(), {0, 230}, 72, "How to play");
    Label("Text", card->transform(), {0, 90}, 44, "Drag a shape onto the board.", 780);
    Label("Text2", card->transform(), {0, 20}, 44, "Fill a row or a column to clear it.", 780);
    OnPress(ButtonOn("btnClose", card->transform(), {0, -200}, "Got it", kGo), help,
            &HelpPopup::OnCloseButtonPressed);
}

}  // namespace

// The win and lose names are written out both here and in CarryBlockPuzzleSceneWindows; change
// them in both places, or the carried window will not be found.
void RegisterBlockPuzzleSceneWindows() {
    const std::string& folder = StackManager::kWindowTemplateFolder;
    engine::Templates::Register(folder + StackManager::kPaused, BuildPaused);
    engine::Templates::Register(folder + StackManager::kGameOver, BuildGameOver);
    engine::Templates::Register(folder + "WinPopup", BuildWinPopup);
    engine::Templates::Register(folder + "LosePopup", BuildLosePopup);
    engine::Templates::Register(folder + "HelpPopup", BuildHelpPopup);
}

void CarryBlockPuzzleSceneWindows(StackManager& stack, engine::Transform* canvas) {
    auto carry = [canvas](const std::string& name) {
        GameObject* window =
            engine::Templates::Instantiate(StackManager::kWindowTemplateFolder + name, canvas);
        // A template that cannot be made yields null, and that null is what the stack's field
        // receives.
        if (!window) return window;
        // The window takes its bare name, without the template folder in front.
        window->name = name;
        window->SetActive(false);
        return window;
    };
    stack.pauseSceen = carry(StackManager::kPaused);
    stack.gameOverScreen = carry(StackManager::kGameOver);
    stack.winScreen = carry("WinPopup");
    stack.loseScreen = carry("LosePopup");
}
