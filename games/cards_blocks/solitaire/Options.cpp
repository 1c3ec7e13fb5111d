#include "games/cards_blocks/solitaire/Options.h"

#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/IAudioService.h"

using DisposableExtensions::AddTo;

Options::Options(Game& game, Models::GameState& gameState, GamePopup& gamePopup, IAudioService& audioService)
    : _game(game), _gameState(gameState), _gamePopup(gamePopup), _audioService(audioService) {
    AddTo(DrawThree.Subscribe([this](const bool&) {
        if (_game.HasStarted.Value()) RestartNeeded = true;
    }),
          *this);
    AddTo(
        AudioEnabled.Subscribe([this](const bool& enabled) { _audioService.SetVolume(enabled ? 1.f : 0.f); }),
        *this);
    // The music belongs to the table in play: the home screen is quiet, so switching sound on there
    // leaves it for the table to start.
    AddTo(AudioEnabled.SubscribePairwise([this](const bool&, const bool& enabled) {
        if (!enabled) {
            _audioService.StopMusic();
        } else if (_gameState.State.Value() != Game::State::Home) {
            _audioService.PlayMusic(Audio::Music, 0.3333f);
        }
    }),
          *this);
    CloseCommand.Follow(
        *this, [&popup = gamePopup.State] { return popup.Value() == Game::Popup::Options; }, gamePopup.State);
    AddTo(CloseCommand.Subscribe([this] { Close(); }), *this);
}

void Options::Close() {
    const bool paused = _gameState.State.Value() == Game::State::Paused;
    if (RestartNeeded.Value()) {
        if (!paused) {
            // Opened from the home screen: the deal on the table was made under the other draw mode.
            _game.HasStarted = false;
            _gamePopup.State = Game::Popup::None;
        } else {
            _game.RestartCommand.Execute();
        }
        RestartNeeded = false;
        return;
    }
    if (!paused) {
        _gamePopup.State = Game::Popup::None;
    } else {
        _game.ContinueCommand.Execute();
    }
}
