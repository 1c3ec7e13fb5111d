/*
 * Ties the popups to the game state: each command is enabled by that state, and running it goes
 * through Open, which may pause the game before publishing the popup.
 */
#include "games/cards_blocks/solitaire/GameState.h"

using DisposableExtensions::AddTo;

GamePopup::GamePopup(Models::GameState& gameState) : StateModel(Game::Popup::None), _gameState(gameState) {
    auto homeOrPlaying = [&state = gameState.State] {
        return state.Value() == Game::State::Home || state.Value() == Game::State::Playing;
    };
    OptionsCommand.Follow(*this, homeOrPlaying, gameState.State);
    LeaderboardCommand.Follow(*this, homeOrPlaying, gameState.State);
    MatchCommand.Follow(
        *this, [&state = gameState.State] { return state.Value() == Game::State::Playing; }, gameState.State);
    AddTo(OptionsCommand.Subscribe([this] { Open(Game::Popup::Options, false); }), *this);
    AddTo(LeaderboardCommand.Subscribe([this] { Open(Game::Popup::Leaderboard, false); }), *this);
    AddTo(MatchCommand.Subscribe([this] { Open(Game::Popup::Match, true); }), *this);
}

void GamePopup::Open(Game::Popup popup, bool alwaysPause) {
    // Options opened from Home leaves the state at Home, but opened while Playing it sets Paused.
    // The pause comes before the popup value, so popup listeners already find the game paused.
    if (alwaysPause || _gameState.State.Value() == Game::State::Playing)
        _gameState.State = Game::State::Paused;
    State = popup;
}
