/*
 * Starts the puzzle scene and decides which mode and level it plays. Start gives the daily
 * boosters and runs WaitInit, which a frame later takes the mode from the core's isPlaying, has
 * the board built and lets either the tutorial or LoadLevel fill it. Next and Previous change
 * currentLevel and go through LoadLevel as well. The level in play is kept in statics so that it
 * outlives a scene reload, while the core's main camera is off from Awake to OnDisable.
 */
#include "games/cards_blocks/block_puzzle/GameController.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/Helper.h"
#include "core/level/CameraController.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UICanvas.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"

namespace {
constexpr float kQuitDelaySeconds = 0.5f;
}

bool GameController::FirstOpen() {
    return engine::Prefs::GetInt(kBasicHelpShownKey, 0) == 0;
}

std::string GameController::ModeText(GameMode mode) {
    GameManager* core = GameManager::Instance.get();
    const LEVEL_NAME level = core && core->CurrentMinigamePlaying != LEVEL_NAME::NONE
                                 ? core->CurrentMinigamePlaying
                                 : LEVEL_NAME::LVL_BLOCK_BLAST;
    return ToString(level) + "_" + ModeMemberName(mode);
}

void GameController::Awake() {
    if (GameManager* core = GameManager::Instance.get(); core && core->mainCamera)
        core->mainCamera->gameObject()->SetActive(false);
    // The highest level is the default; WaitInit may put a replayed level in currentLevel
    // afterwards.
    currentLevel = maxLevel = engine::Prefs::GetInt(kMaxLevelKey, 1);
    Instance = this;
    // Height over width, so a 1080 x 1920 screen gives about 1.78. A width of 0 keeps the default
    // rather than dividing by it.
    if (engine::Screen::width() > 0)
        screenAspect =
            static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

void GameController::Start() {
    if (!startUpOnStart) return;
    // Comes before the counts are read below, or the buttons would show those from before the
    // gift.
    GiveDailyBoosters();
    if (GamePlayUI* hud = GamePlayUI::Instance()) {
        if (hud->btnRotate) hud->btnRotate->SetUseCount(engine::Prefs::GetInt(kRotateBoosterKey, 0));
        if (hud->btnGenerateShape)
            hud->btnGenerateShape->SetUseCount(engine::Prefs::GetInt(kGenBoosterKey, 0));
    }
    StartRoutine(WaitInit());
}

void GameController::GiveDailyBoosters() {
    if (!Helper::CheckNewDay(engine::Prefs::GetString(kLastDayKey, ""))) return;
    engine::Prefs::SetString(kLastDayKey, engine::Clock::Now().ToString());
    // Set, not added: a player with 3 left also starts the day with 1.
    engine::Prefs::SetInt(kRotateBoosterKey, 1);
    engine::Prefs::SetInt(kGenBoosterKey, 1);
}

void GameController::OnDisable() {
    if (GameManager* core = GameManager::Instance.get(); core && core->mainCamera)
        core->mainCamera->gameObject()->SetActive(true);
}

void GameController::OnDestroy() {
    // On a reload another controller may already have registered itself; its entry must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void GameController::StartPlayClock(int level) {
    if (GameManager* core = GameManager::Instance.get()) core->SetupStartCountTime();
    Analytics::LogEventLevelStart(level, ModeText(gameMode));
}

engine::Routine GameController::WaitInit() {
    auto frame = engine::NextFrame();
    co_await frame;
    GameManager* core = GameManager::Instance.get();
    if (FirstOpen()) {
        gameMode = GameMode::CLASSIC;
        StartPlayClock(0);
    } else {
        // An isPlaying of 1 means the endless mode, 2 the level mode and 0 no choice yet, which
        // opens the chooser, as a missing core does.
        const int remembered = core ? core->isPlaying : 0;
        if (remembered == 2 || remembered == 1) {
            gameMode = remembered == 2 ? GameMode::ADVANCE : GameMode::CLASSIC;
            // A replay: with maxLevel 12 and level 7 last loaded under this same core,
            // currentLevel goes from Awake's 12 back to 7. A level outside 1 to maxLevel is
            // ignored.
            if (gameMode == GameMode::ADVANCE && core && levelCarrier_.get() == core && levelInPlay_ >= 1 &&
                levelInPlay_ <= maxLevel)
                currentLevel = levelInPlay_;
            StartPlayClock(currentLevel);
        } else if (remembered == 0) {
            ShowChooseMode();
            if (core && core->uiController && core->uiController->UIInGameNormal)
                core->uiController->UIInGameNormal->Show(true, true);
        }
    }
    // LoadDataLevel, called in here, branches on gameMode, so the mode and level must be settled
    // by now.
    if (GameBoardGenerator* board = GameBoardGenerator::Instance()) board->GenerateBoard();
    GamePlay* rules = GamePlay::Instance();
    // Without the tutorial LoadLevel runs LoadDataLevel a second time, so work added there happens
    // twice on such a start.
    if (!rules || !rules->CheckForHelp()) LoadLevel();
    if (!ChooserShown()) StackManager::SetPlayOpen(true);
}

bool GameController::ChooserShown() const {
    return UIChooseMode && UIChooseMode->gameObject()->activeSelf();
}

void GameController::ShowChooseMode() {
    ++chooseModeShown;
    if (UIChooseMode) UIChooseMode->Show(true, true);
}

void GameController::LoadLevel() {
    if (GameBoardGenerator* board = GameBoardGenerator::Instance()) board->LoadDataLevel();
    if (gameMode == GameMode::ADVANCE) {
        levelCarrier_ = GameManager::Instance.get();
        levelInPlay_ = currentLevel;
    }
    // Loading an unreadable level opens the chooser, so this is asked after the load.
    if (!ChooserShown()) StackManager::SetPlayOpen(true);
    const double now = engine::Clock::Monotonic();
    TalmorAdManager::cappedTimeFruit = now;
    TalmorAdManager::cappedTimeBrainrotMergeNewUser = now;
}

void GameController::Next() {
    ++currentLevel;
    if (maxLevel < currentLevel) maxLevel = currentLevel;
    LoadLevel();
}

void GameController::Previous() {
    --currentLevel;
    LoadLevel();
}

void GameController::QuitGame() {
    Invoke(kQuitDelaySeconds, [] { quitRequested = true; });
}

bool GameController::isInternetAvailable() {
    return platform::Network::IsReachable();
}

GameMode CurrentGameMode() {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->gameMode : GameMode::ADVANCE;
}
