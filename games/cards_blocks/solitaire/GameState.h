#pragma once
// The screen state and the open popup, with the popup commands.
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/Reactive.h"

namespace Models {
class GameState : public StateModel<Game::State> {
public:
    GameState() : StateModel(Game::State::Home) {}
};
}  // namespace Models

class GamePopup : public StateModel<Game::Popup> {
public:
    explicit GamePopup(Models::GameState& gameState);
    ~GamePopup() override { Dispose(); }

    ReactiveCommand OptionsCommand;
    ReactiveCommand LeaderboardCommand;
    ReactiveCommand MatchCommand;

private:
    void Open(Game::Popup popup, bool alwaysPause);

    Models::GameState& _gameState;
};
