// The goals of the level mode, the win, the rescue offer, the game over and the bomb variant.
#include <numeric>

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/InGameHelp.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

// Starting count given to each bomb in PlaceBombAtRow; UpdateBlockCount then calls DecreaseCounter
// on every bomb each time it runs.
constexpr int kBombCounter = 9;
const std::string kEndGameName = "dezuze";

// The mini-game's member name and the mode's, "{0}_{1}".
std::string ModeText(GameMode mode) {
    // With no core manager, or with none of the mini-games marked as playing, the name falls back
    // to LVL_BLOCK_BLAST, so the analytics events still carry a usable mode text.
    GameManager* core = GameManager::Instance.get();
    const LEVEL_NAME level = core && core->CurrentMinigamePlaying != LEVEL_NAME::NONE
                                 ? core->CurrentMinigamePlaying
                                 : LEVEL_NAME::LVL_BLOCK_BLAST;
    return ToString(level) + "_" + ModeMemberName(mode);
}

double TimePlayed() {
    GameManager* core = GameManager::Instance.get();
    return core ? core->TimePlay : 0;
}

void StopPlayClock() {
    if (GameManager* core = GameManager::Instance.get()) core->StopStartCountTime();
}

// The best score kept, nothing more saved, and the saved game of the mode gone.
void EndTheSave() {
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
        // The high score is recorded before the progress is cleared, and saving is switched off in
        // between so that the ended game is not written again.
        progress->RecordHighScore();
        progress->allowSave = false;
        progress->ClearProgress();
    }
}

// Without a controller the level counts as 1.
int CurrentLevel() {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->currentLevel : 1;
}

}  // namespace

// Takes one off the first goal entry with this id that still has something to collect, and returns
// true only if it did. With ids {3, 5} and counts {0, 2}, id 5 gives {0, 1} and true, while id 3
// gives false because its count is already zero. A score goal ignores blocks altogether.
bool GamePlay::BreakTargetBlock(int blockID) {
    if (!_targetLevel || _targetLevel->targetScore != -1) return false;
    auto& goal = *_targetLevel;
    // Both lists are indexed together, so the shorter one sets the end.
    for (size_t i = 0; i < goal.targetBlocks.size() && i < goal.numberTargetBlocks.size(); ++i) {
        if (goal.targetBlocks[i] == blockID && goal.numberTargetBlocks[i] > 0) {
            --goal.numberTargetBlocks[i];
            return true;
        }
    }
    return false;
}

void GamePlay::UpdateTargetLevel() {
    if (GamePlayUI* hud = GamePlayUI::Instance(); hud && _targetLevel)
        hud->UpdateTargetLevel(*_targetLevel, true);
    if (SoundManager::Instantiated())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(slotGemSFX);
}

bool GamePlay::CheckWin() {
    if (!_targetLevel) return false;
    bool met = false;
    if (_targetLevel->targetScore == -1) {
        // Counts stop at zero in BreakTargetBlock, so a sum of zero means that each goal is done
        // as long as none started negative: {0, 1} is still open, {0, 0} is met. An empty list
        // also sums to zero and counts as met.
        met = std::accumulate(_targetLevel->numberTargetBlocks.begin(),
                              _targetLevel->numberTargetBlocks.end(), 0) == 0;
    } else {
        ScoreManager* score = ScoreManager::Instance();
        met = score && score->Score >= _targetLevel->targetScore;
    }
    // The flag is only ever raised here; a later check that fails does not lower it.
    if (met) hasWon = true;
    return met;
}

void GamePlay::ShowWin(float delayTime) {
    StartRoutine(ShowWinScreen(delayTime));
}

engine::Routine GamePlay::ShowWinScreen(float time) {
    GameController* controller = GameController::Instance.get();
    // Only a level never won before unlocks the next one: replaying an old level unlocks nothing.
    if (controller && controller->currentLevel + 1 > controller->maxLevel)
        controller->maxLevel = controller->currentLevel + 1;
    // The save is closed before the wait below, so leaving during the delay cannot bring the won
    // game back.
    EndTheSave();
    StackManager::SetPlayOpen(false);  // the win screens come next: nothing left to pause
    GamePlayUI* hud = GamePlayUI::Instance();
    if (hud) hud->HideIngameUI();
    // Read once before the wait, so both win events report the same level even if the controller
    // moves on meanwhile.
    const int level = CurrentLevel();
    Analytics::LogEndGameGeneral(level, true, kEndGameName);
    if (controller) engine::Prefs::SetInt(GameController::kMaxLevelKey, controller->maxLevel);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayGameWinSound();
    if (GameManager* core = GameManager::Instance.get();
        core && core->uiController && core->uiController->UIInGameNormal)
        core->uiController->UIInGameNormal->Show(false, true);
    auto beforeScreen = engine::WaitForSeconds(time);
    co_await beforeScreen;
    // Fetched again because the HUD may have been destroyed while the routine was suspended.
    hud = GamePlayUI::Instance();
    if (hud && hud->uiWin) hud->uiWin->Show(true, true);
    StopPlayClock();
    Analytics::LogEventLevelWin(level, TimePlayed(), ModeText(GameMode::ADVANCE));
}

bool GamePlay::isFreeRescueAvailable() const {
    // A negative limit means no limit. With the default of 1, the first rescue passes (0 < 1) and
    // the second does not (1 < 1).
    return MaxAllowedVideoWatchRescue < 0 || TotalFreeRescueDone < MaxAllowedVideoWatchRescue;
}

bool GamePlay::RescueMayBeOffered() const {
    const bool underRescueLimit = MaxAllowedRescuePerGame < 0 || TotalRescueDone < MaxAllowedRescuePerGame;
    // The rescue is a rewarded video: offered only while the video limit allows one more.
    return underRescueLimit && isFreeRescueAvailable();
}

void GamePlay::OnUnableToPlaceShape() {
    // A stuck tutorial ends at once, with no rescue offered, and its help is stopped too.
    if (InTutorial()) {
        OnGameOver();
        if (auto* help = gameObject()->GetComponent<InGameHelp>()) help->StopHelp();
        return;
    }
    if (!RescueMayBeOffered()) {
        OnGameOver();
        return;
    }
    if (GamePlayUI* hud = GamePlayUI::Instance()) hud->ShowRescue(GameOverReason::OUT_OF_MOVES);
}

void GamePlay::OnRescueDone(bool isFreeRescue) {
    // Each rescue raises just one of the two counters, and RescueMayBeOffered checks both against
    // their own limits.
    if (isFreeRescue)
        ++TotalFreeRescueDone;
    else
        ++TotalRescueDone;
    Invoke(0.5f, [this] { ExecuteRescue(); });
}

void GamePlay::ExecuteRescue() {
    GamePlayUI* hud = GamePlayUI::Instance();
    if (!hud || hud->currentGameOverReson != GameOverReason::OUT_OF_MOVES) return;
    // Start of the three middle lines, rounded down: 8 columns give 2.5, so columns 2 to 4; 9 give
    // 3, so columns 3 to 5.
    const int firstColumn = static_cast<int>(static_cast<float>(TotalColumns()) * 0.5f - 1.5f);
    const int firstRow = static_cast<int>(static_cast<float>(TotalRows()) * 0.5f - 1.5f);
    std::vector<std::vector<Block*>> rows, columns;
    for (int i = 0; i < 3; ++i) {
        columns.push_back(GetEntireColumnForRescue(firstColumn + i));
        rows.push_back(GetEntireRowForRescue(firstRow + i));
    }
    // No shape was placed, hence a block count of 0. The lists are moved into the routine because
    // it outlives this call.
    StartRoutine(BreakAllCompletedLines(std::move(rows), std::move(columns), 0));
}

void GamePlay::OnRescueDiscarded() {
    OnGameOver();
}

void GamePlay::OnGameOver() {
    EndTheSave();
    StackManager::SetPlayOpen(false);
    // The clock is stopped before TimePlayed is read for the events below.
    StopPlayClock();
    if (CurrentGameMode() == GameMode::CLASSIC) {
        // The endless game's end is a win of level 0.
        Analytics::LogEventLevelWin(0, TimePlayed(), ModeText(GameMode::CLASSIC));
        Analytics::LogEndGameGeneral(0, false, kEndGameName);
    } else {
        const int level = CurrentLevel();
        Analytics::LogEventLevelLose(level, TimePlayed(), ModeText(GameMode::ADVANCE));
        Analytics::LogEndGameGeneral(level, false, kEndGameName);
    }
    if (GamePlayUI* hud = GamePlayUI::Instance(); hud && hud->uiLose) hud->uiLose->Show(true);
}

// ---------------- the bomb variant ----------------

bool GamePlay::PlacesBombAtMove(int m) {
    // The gaps shrink as the game goes on: moves 0, 5 and 10, then 14, 18 up to 30, then 33, 36 up
    // to 48, then every even move from 50.
    if (m <= 10) return m % 5 == 0;
    if (m <= 30) return m % 4 == 2;
    if (m <= 48) return (m - 30) % 3 == 0;
    return m % 2 == 0;
}

void GamePlay::UpdateBlockCount() {
    // Existing bombs count down before a new one is placed, so the new bomb keeps its full count
    // for this move.
    for (const auto& cell : blockGrid)
        if (cell && cell->isBomb) cell->DecreaseCounter();
    if (PlacesBombAtMove(MoveCount)) PlaceAtRandomPlace();
}

// A row qualifies with at least one filled and two empty cells; on 8 columns that is 1 to 6
// filled.
bool GamePlay::CheckRowForBombPlace(int rowIndex) const {
    const auto filled = GetEntireRowOnHightLight(rowIndex);
    const int empty = TotalColumns() - static_cast<int>(filled.size());
    return !filled.empty() && empty >= 2;
}

void GamePlay::PlaceAtRandomPlace() {
    std::vector<int> rows;
    for (int row = 0; row < TotalRows(); ++row)
        if (CheckRowForBombPlace(row)) rows.push_back(row);
    // An empty board has no row to draw from, so it must leave before the random pick.
    if (TotalRows() <= 0) return;
    // If no row qualifies, any row may be drawn, even a full one, in which case PlaceBombAtRow
    // places nothing.
    const int row = rows.empty()
                        ? engine::Random::Range(0, TotalRows())
                        : rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
    PlaceBombAtRow(row);
}

void GamePlay::PlaceBombAtRow(int rowIndex) {
    std::vector<Block*> empty;
    for (Block* cell : GetEntireRowForRescue(rowIndex))
        if (!cell->isFilled) empty.push_back(cell);
    if (empty.empty()) return;
    empty[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))]->ConvertToBomb(
        kBombCounter);
}

// Uses the same limits as running out of moves but passes another reason, which ExecuteRescue
// reads back from the HUD.
void GamePlay::OnBombCounterOver() {
    if (!RescueMayBeOffered()) {
        OnGameOver();
        return;
    }
    if (GamePlayUI* hud = GamePlayUI::Instance()) hud->ShowRescue(GameOverReason::BOMB_COUNTER_ZERO);
}
