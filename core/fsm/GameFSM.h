#pragma once
// The game's state machine: LOBBY, IN_GAME and END_GAME, one action each, driven only by ChangeState
// (no transitions). The lobby action runs every time a mini-game scene registers: it shows the HUD of
// the play mode and, in challenge mode, starts the play clock and logs the level start.
#include <memory>

#include "core/fsm/FSM.h"
#include "core/game_manager/GameTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class GameManager;

enum class GameState : int { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };

// An action that knows the game controller and tells listeners when it is entered and left.
class TalmorFSMAction : public FSMAction {
public:
    TalmorFSMAction(::GameManager* gameManager, FSMState* owner);
    ::GameManager* GameManager() const;

    engine::Event<> Entered;
    engine::Event<> Exited;

    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<::GameManager> gameManager_;
};

class LobbyAction : public TalmorFSMAction {
public:
    using TalmorFSMAction::TalmorFSMAction;
    void OnEnter() override;
    void OnExit() override;
};

class InGameAction : public TalmorFSMAction {
public:
    using TalmorFSMAction::TalmorFSMAction;
    void OnEnter() override;
    void OnExit() override;
};

class EndgameAction : public TalmorFSMAction {
public:
    using TalmorFSMAction::TalmorFSMAction;
    void OnEnter() override;
    void OnExit() override;

private:
    LevelResult enteredWith_ = LevelResult::NotDecided;
};

// A slot kept for a revive state; nothing builds one.
class ReviveAction : public TalmorFSMAction {
public:
    using TalmorFSMAction::TalmorFSMAction;
};

class GameFSM : public FSM {
public:
    explicit GameFSM(::GameManager* gameController);

    // The last requested state, also when it was not one the machine knows.
    GameState CurrentGameState = GameState::LOBBY;

    FSMState* LobbyGameState() const { return lobbyGameState_; }
    FSMState* InGameState() const { return inGameState_; }
    FSMState* EndGameState() const { return endGameState_; }
    FSMState* ReviveGameState() const { return reviveGameState_; }
    FSMState* PreparationState() const { return preparationState_; }

    LobbyAction* lobbyGameAction() const { return lobbyGameAction_.get(); }
    InGameAction* inGameAction() const { return inGameAction_.get(); }
    EndgameAction* endGameAction() const { return endGameAction_.get(); }
    ReviveAction* reviveGameAction() const { return reviveGameAction_.get(); }

    // Enters the state's FSMState (re-entering it when it is current); an unknown value only logs.
    void ChangeState(GameState state);

private:
    FSMState* lobbyGameState_ = nullptr;
    FSMState* inGameState_ = nullptr;
    FSMState* endGameState_ = nullptr;
    FSMState* reviveGameState_ = nullptr;
    FSMState* preparationState_ = nullptr;
    std::shared_ptr<LobbyAction> lobbyGameAction_;
    std::shared_ptr<InGameAction> inGameAction_;
    std::shared_ptr<EndgameAction> endGameAction_;
    std::shared_ptr<ReviveAction> reviveGameAction_;
};
