/*
 * Exposes the commands as public members for a view to bind, and keeps plain references to models
 * it does not own, which must outlive it.
 */
#pragma once
// The HUD's home, undo and hint commands.
#include "games/cards_blocks/solitaire/Reactive.h"

class CommandService;
class Game;
class MovesService;
namespace Models {
class GameState;
}

class GameControls : public DisposableEntity {
public:
    GameControls(Game& game, Models::GameState& gameState, CommandService& commandService,
                 MovesService& movesService);
    // Disposing here ends the subscriptions while the commands still exist; members are destroyed
    // before the base destructor would run.
    ~GameControls() override { Dispose(); }

    ReactiveCommand HomeCommand;
    ReactiveCommand UndoCommand;
    AsyncReactiveCommand HintCommand;

private:
    Game& _game;
    Models::GameState& _gameState;
    CommandService& _commandService;
    MovesService& _movesService;
};
