#pragma once
// The options popup: draw three, sound, and whether closing must deal the match again.
#include "games/cards_blocks/solitaire/Reactive.h"

class Game;
class GamePopup;
class IAudioService;
namespace Models {
class GameState;
}

class Options : public DisposableEntity {
public:
    Options(Game& game, Models::GameState& gameState, GamePopup& gamePopup, IAudioService& audioService);
    ~Options() override { Dispose(); }

    // Not stored: every load of the scene starts with draw one and sound on.
    ReactiveProperty<bool> DrawThree{false};
    ReactiveProperty<bool> AudioEnabled{true};
    ReactiveProperty<bool> RestartNeeded{false};
    ReactiveCommand CloseCommand;

    void Close();

private:
    Game& _game;
    Models::GameState& _gameState;
    GamePopup& _gamePopup;
    IAudioService& _audioService;
};
