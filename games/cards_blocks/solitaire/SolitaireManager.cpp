/*
 * Runs what surrounds the card game: the hint budget, the win and the replay after it. Awake loads
 * the stored level and hint count, and the hint methods change that count and write it back to
 * Prefs. Update re-arms the win while a deal runs; GameWin records one win and starts DelayWinGame
 * for the timed show. GameWin also sets the game manager's isPlaying to 1, the mark that makes
 * CheckGameContinue deal a new match at once.
 */
#include "games/cards_blocks/solitaire/SolitaireManager.h"

#include <string>

#include "core/LevelName.h"
#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/solitaire/CardMovement.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/UIHighscoreSoli.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

constexpr float kFireworkDelay = 1.f;    // seconds from the win to the firework and the emoji
constexpr float kEmojiSeconds = 1.f;     // the emoji's time on screen
constexpr float kStatisticsDelay = 3.f;  // seconds from the emoji's end to the statistics panel

// Null when there is no game manager or it has no UI, so callers test the result before they use
// it.
UiController* CoreUi() {
    GameManager* controller = GameManager::Instance.get();
    return controller ? controller->uiController.get() : nullptr;
}

void CloseCoreNormalHud() {
    UiController* ui = CoreUi();
    if (UIInGameNormal* hud = ui ? ui->UIInGameNormal.get() : nullptr) hud->Show(false, true);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.get()) live->SetActive(active);
}

void ShowCoreCamera(bool shown) {
    GameManager* controller = GameManager::Instance.get();
    CameraController* holder = controller ? controller->mainCamera.get() : nullptr;
    if (holder) holder->gameObject()->SetActive(shown);
}

}  // namespace

void SolitaireManager::Awake() {
    Ins = this;
    Init();
}

void SolitaireManager::OnEnable() {
    ShowCoreCamera(false);
}

void SolitaireManager::OnDisable() {
    ShowCoreCamera(true);
}

void SolitaireManager::OnDestroy() {
    // Clears the shared reference only if it still points here, so a manager that woke later and
    // took its place is left alone.
    if (Ins.get() == this) Ins = nullptr;
}

void SolitaireManager::Init() {
    if (SolitaireUIOut* hud = solitaireUIOut.get()) {
        // Without loaded data, a default object supplies the name of the background's key.
        const DataSolitaire defaults;
        const DataSolitaire& data = dataSolitaire ? *dataSolitaire : defaults;
        hud->ChangeBG(engine::Prefs::GetInt(data.CurrentBGIndex, 0));
    }
    levelNow = engine::Prefs::GetInt(LevelSoli, 0);
    usedHints = engine::Prefs::GetInt(HintKey, kDefaultHints);
    UpdateHintButton(usedHints);
}

// ---- the hint budget ----

void SolitaireManager::UpdateHintButton(int numHintKey) {
    SolitaireUIOut* hud = solitaireUIOut.get();
    if (!hud) return;
    // At level 0 neither badge shows, because hints are free. At level 3 with 10 hints the number
    // shows, and with 0 hints the video badge takes its place.
    const bool counted = levelNow > 0 && usedHints > 0;
    const bool paidByVideo = levelNow > 0 && usedHints <= 0;
    SetActive(hud->objNumHint, counted);
    if (counted && hud->txtNumHint) hud->txtNumHint->text = std::to_string(numHintKey);
    SetActive(hud->objVidMoreHint, paidByVideo);
}

bool SolitaireManager::CanUseHint() {
    if (levelNow <= 0) return true;  // a player who has won nothing yet gets every hint free
    if (usedHints <= 0) return false;
    // Stored at once, so leaving the scene does not give the hint back. With 1 left, 0 is stored
    // and the refresh below swaps the number for the video badge.
    --usedHints;
    engine::Prefs::SetInt(HintKey, usedHints);
    UpdateHintButton(usedHints);
    return true;
}

void SolitaireManager::Add10Hint() {
    // Sets the count instead of adding to it. The video badge shows only when no hints are left,
    // and from 0 both come to 10.
    usedHints = kVideoHints;
    // Stored at once: a player who watched the video and leaves before hinting keeps what was paid for.
    engine::Prefs::SetInt(HintKey, usedHints);
    UpdateHintButton(usedHints);
}

// ---- the win ----

bool SolitaireManager::IsPlaying() const {
    return game && game->services().gameState &&
           game->services().gameState->State.Value() == Game::State::Playing;
}

void SolitaireManager::Update() {
    // A new deal allows the next win. The state is polled each frame, so the mark is cleared while
    // dealing and before play starts.
    if (game && game->services().gameState &&
        game->services().gameState->State.Value() == Game::State::Dealing)
        isMatchWon_ = false;
    if (!isWinKeyEnabled || !engine::Input::GetKeyDown("Space") || !IsPlaying()) return;
    if (SolitaireUIOut* hud = solitaireUIOut.get()) hud->StopTimer();
    GameWin();
}

void SolitaireManager::GameWin() {
    // The play-out and the Space key may both end one match; it pays once.
    if (isMatchWon_) return;
    // Set before anything else happens, so a second call in the same match returns above and
    // neither counts nor logs again.
    isMatchWon_ = true;
    ++gameWinCount;
    GameManager* controller = GameManager::Instance.get();
    double timePlay = 0;
    std::string modePlay = ToString(LEVEL_NAME::LVL_KLONDLIKE_SOLI);
    if (controller) {
        controller->StopStartCountTime();
        // Read after the count is stopped. Without a game manager the log gets 0 seconds and the
        // solitaire level's name.
        timePlay = controller->TimePlay;
        if (controller->CurrentMinigamePlaying != LEVEL_NAME::NONE)
            modePlay = ToString(controller->CurrentMinigamePlaying);
    }
    Analytics::LogEventLevelWin(levelNow, timePlay, modePlay);
    // levelNow keeps the value loaded with the scene: if that was 4, the log above gets 4 and 5 is
    // stored.
    engine::Prefs::SetInt(LevelSoli, levelNow + 1);
    SetActive(objGameControl, false);
    SetActive(objGameInfo, false);
    StartRoutine(DelayWinGame());
    if (controller) controller->isPlaying = 1;
}

// The waits add up from the win: firework and emoji at 1 second, emoji hidden at 2, statistics at
// 5. The views are fetched again after each wait, since they may be gone by then.
engine::Routine SolitaireManager::DelayWinGame() {
    const engine::WaitForSeconds beforeFirework(kFireworkDelay);
    co_await beforeFirework;
    if (SolitaireUIOut* hud = solitaireUIOut.get()) SetActive(hud->objBGFirework, true);
    ShowFxEndGame();
    if (UiController* ui = CoreUi()) {
        if (UIInGame* emoji = ui->UIEmoji.get()) emoji->TurnOnEmoji();
        CloseCoreNormalHud();
    }
    const engine::WaitForSeconds emojiShown(kEmojiSeconds);
    co_await emojiShown;
    if (UiController* ui = CoreUi())
        if (UIInGame* emoji = ui->UIEmoji.get()) emoji->HideEmoji();
    const engine::WaitForSeconds beforeStatistics(kStatisticsDelay);
    co_await beforeStatistics;
    SolitaireUIOut* hud = solitaireUIOut.get();
    UIHighscoreSoli* panel = hud ? hud->uIHighscoreSoli.get() : nullptr;
    if (!panel || isShowUIWin) co_return;  // the shared win screen came first: one win panel at a time
    panel->gameObject()->SetActive(true);
    const int points =
        game && game->services().pointsService ? game->services().pointsService->Points.Value() : 0;
    const int moves =
        game && game->services().movesService ? game->services().movesService->Moves.Value() : 0;
    // The hud is not null here, because a panel was found through it.
    panel->UpdateCurrentStats(hud->elapsedTime, points, moves);
}

void SolitaireManager::ShowFxEndGame() {
    if (CardMovement* firework = cardMovement.get()) firework->MoveStart();
}

void SolitaireManager::ShowUIWin() {
    if (isShowUIWin) return;
    // Also read by DelayWinGame, which then leaves the statistics panel closed if this screen came
    // first.
    isShowUIWin = true;
    // The statistics panel hands over to the shared win screen: it does not stay beneath it.
    if (SolitaireUIOut* hud = solitaireUIOut.get())
        if (UIHighscoreSoli* panel = hud->uIHighscoreSoli.get()) panel->gameObject()->SetActive(false);
    if (UIGameWin* screen = uiWin.get()) screen->Show(true, true);
}

// ---- a replay after a win ----

void SolitaireManager::CheckGameContinue() {
    GameManager* controller = GameManager::Instance.get();
    if (!controller || controller->isPlaying != 1) return;
    // Cleared before the routine starts, so a second call does not deal twice.
    controller->isPlaying = 0;
    StartRoutine(CallAfterStart());
}

engine::Routine SolitaireManager::CallAfterStart() {
    // Waits one frame before dealing, so the new match does not start inside the caller's own
    // frame of setup.
    const engine::WaitFrames tableReady(1);
    co_await tableReady;
    if (game) game->NewMatch();
    CloseCoreNormalHud();
}

// ---- card art ----

namespace {

// Kings down to Aces, and within a rank Diamond down to Spade.
template <class Apply>
void ForEachCardInWalkOrder(const std::vector<std::vector<engine::Ref<CardPresenter>>>& cards, Apply apply) {
    // The walk goes by rank first although the views are stored by suit first, so it starts at
    // Cards[3][12] and ends at Cards[0][0]. The size checks let it run over a table that is empty
    // or partly filled.
    for (int type = Card::kTypeCount - 1; type >= 0; --type)
        for (int suit = Card::kSuitCount - 1; suit >= 0; --suit)
            if (suit < static_cast<int>(cards.size()) && type < static_cast<int>(cards[suit].size()))
                if (CardPresenter* view = cards[suit][type].get()) apply(*view);
}

}  // namespace

void SolitaireManager::ChangeCardFaces(int index) {
    ForEachCardInWalkOrder(Cards, [index](CardPresenter& view) { view.ChangeCardFace(index); });
}

void SolitaireManager::ChangeCardBacks(int index) {
    ForEachCardInWalkOrder(Cards, [index](CardPresenter& view) { view.ChangeCardBack(index); });
}
