/*
 * Drives what happens as the game moves between lobby, play and the end of a level. The
 * constructor makes one state and one action for each phase, and ChangeState passes the wanted
 * state to the base machine, which exits the old action and enters the new one. The overrides call
 * TalmorFSMAction first, so Entered and Exited listeners run before the action does its own work.
 * The actions reach the HUD, sound and the current level through the controller or a singleton,
 * and skip a step whose object is absent.
 */
#include "core/fsm/GameFSM.h"

#include <algorithm>
#include <array>

#include "core/game_manager/GameManager.h"
#include "core/helpers/StringFormat.h"
#include "core/helpers/Yielders.h"
#include "core/level/LevelManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/util/Log.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

// These open the normal HUD themselves once their own mode or control chooser is done.
constexpr std::array kGamesOpeningTheirOwnHud = {LEVEL_NAME::LVL_DOREMI, LEVEL_NAME::LVL_VEROZARUVUVOV,
                                                 LEVEL_NAME::LVL_STICKBRIDGES, LEVEL_NAME::LVL_BLOCK_BLAST,
                                                 LEVEL_NAME::LVL_FACE_PUZZLE};

bool OpensItsOwnHud(int levelNow) {
    return std::any_of(kGamesOpeningTheirOwnHud.begin(), kGamesOpeningTheirOwnHud.end(),
                       [levelNow](LEVEL_NAME level) { return ToInt(level) == levelNow; });
}

UiController* UiOf(GameManager* controller) {
    return controller ? controller->uiController.get() : nullptr;
}

// The placement is taken by value: the coroutine outlives the caller's temporary string, so a
// reference would dangle after the wait.
engine::Routine ShowEndGameInterstitial(std::string placement) {
    auto& beforeAd = Yielders::Get(0.4f);
    co_await beforeAd;
    TalmorAdManager::ShowInterstitial(placement, false);
}

}  // namespace

// ---------------- TalmorFSMAction ----------------

TalmorFSMAction::TalmorFSMAction(::GameManager* gameManager, FSMState* owner)
    : FSMAction(owner), gameManager_(gameManager) {}

::GameManager* TalmorFSMAction::GameManager() const {
    return gameManager_.get();
}

void TalmorFSMAction::OnEnter() {
    FSMAction::OnEnter();
    Entered.Invoke();
}

void TalmorFSMAction::OnExit() {
    FSMAction::OnExit();
    Exited.Invoke();
}

// ---------------- LobbyAction ----------------

void LobbyAction::OnEnter() {
    engine::Log::Info("OnEnter Lobby");
    // Listeners are told before the controller is tested, so they hear of the entry even when
    // there is no controller.
    TalmorFSMAction::OnEnter();
    ::GameManager* controller = GameManager();
    if (!controller) return;
    UiController* ui = UiOf(controller);
    if (controller->typeLevelPlay == TypeLevelPlay::CHALLENGE) {
        if (ui && ui->UIInGameChallenge) ui->UIInGameChallenge->Show(true, true);
        // Sets TimePlay back to 0, so a challenge that is entered again does not carry over the
        // time of the run before.
        controller->SetupStartCountTime();
        int displayLevel =
            ::PlayerDataManager::Instance ? ::PlayerDataManager::Instance->GetDisplayLevel() : 1;
        Analytics::LogEventLevelStart(displayLevel, ::ToString(TypeLevelPlay::CHALLENGE));
        return;
    }
    // A challenge HUD left open by an earlier game is closed even when the game is one that opens
    // the normal HUD itself.
    if (ui && ui->UIInGameChallenge) ui->UIInGameChallenge->Show(false, true);
    if (!OpensItsOwnHud(controller->levelNow) && ui && ui->UIInGameNormal)
        ui->UIInGameNormal->Show(true, true);
}

void LobbyAction::OnExit() {
    TalmorFSMAction::OnExit();
}

// ---------------- InGameAction ----------------

void InGameAction::OnEnter() {
    engine::Log::Info("OnEnter Ingame");
    TalmorFSMAction::OnEnter();
    // GameManager::StartLevel only changes the state; the level itself begins here, inside that
    // change.
    if (LevelManager* level = LevelManager::Instance()) level->StartLevel();
}

void InGameAction::OnExit() {
    TalmorFSMAction::OnExit();
    // Runs on every way out of play, whichever state follows.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
}

// ---------------- EndgameAction ----------------

void EndgameAction::OnEnter() {
    TalmorFSMAction::OnEnter();
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopFootStep();
    ::GameManager* controller = GameManager();
    if (!controller) return;
    // Read while the finished level is still the current one, because EndLevel raises the level
    // only after this state is entered.
    int currentLevel = controller->CurrentLevel();
    engine::Log::Info("CurrentLevel_{}", currentLevel);
    // The result comes from the level manager, not from the argument of EndLevel. It is kept so
    // that OnExit stops the same sound that was started here. Without a level manager it is
    // NotDecided, which logs no result and shows no ad.
    enteredWith_ =
        controller->currentLevelManager ? controller->currentLevelManager->Result() : LevelResult::NotDecided;
    if (enteredWith_ == LevelResult::Lose) {
        Analytics::LogEndGameLose(currentLevel);
        // The routine waits before it shows the ad, so OnEnter goes on and the result sound below
        // starts first.
        controller->StartRoutine(ShowEndGameInterstitial("inter_end_game_lose"));
    } else if (enteredWith_ == LevelResult::Win) {
        Analytics::LogEndGameWin(currentLevel);
        controller->StartRoutine(ShowEndGameInterstitial("inter_end_game_win"));
    }
    if (sound) sound->PlayFxSound(enteredWith_);
}

void EndgameAction::OnExit() {
    TalmorFSMAction::OnExit();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(enteredWith_);
}

// ---------------- GameFSM ----------------

GameFSM::GameFSM(::GameManager* gameController) : FSM("Game FSM") {
    // The states come before the actions, since each action takes its owner state as a constructor
    // argument. No state is entered here; the first ChangeState does that.
    lobbyGameState_ = AddState(static_cast<int>(GameState::LOBBY));
    inGameState_ = AddState(static_cast<int>(GameState::IN_GAME));
    endGameState_ = AddState(static_cast<int>(GameState::END_GAME));
    lobbyGameAction_ = std::make_shared<LobbyAction>(gameController, lobbyGameState_);
    inGameAction_ = std::make_shared<InGameAction>(gameController, inGameState_);
    endGameAction_ = std::make_shared<EndgameAction>(gameController, endGameState_);
    lobbyGameState_->AddAction(lobbyGameAction_);
    inGameState_->AddAction(inGameAction_);
    endGameState_->AddAction(endGameAction_);
}

void GameFSM::ChangeState(GameState state) {
    // Set before the switch, so an action entered by it already reads the new value. An unknown
    // value such as 7 is stored too, while the machine stays in its old state and logs that 7 has
    // not been set up.
    CurrentGameState = state;
    switch (state) {
        case GameState::LOBBY:
            ChangeToState(lobbyGameState_);
            return;
        case GameState::IN_GAME:
            ChangeToState(inGameState_);
            return;
        case GameState::END_GAME:
            ChangeToState(endGameState_);
            return;
    }
    engine::Log::Error("{}", StringFormat::Format("{0} has not been set up.", static_cast<int>(state)));
}
