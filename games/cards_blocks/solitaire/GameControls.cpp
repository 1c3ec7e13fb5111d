/*
 * Sets up the three commands in one constructor: each first gets the condition under which it may
 * run, then the action it performs. Home writes the game state directly, undo goes through the
 * command service and the move counter, and hint runs as a routine started on the game.
 */
#include "games/cards_blocks/solitaire/GameControls.h"

#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "services/ads/TalmorAdManager.h"

using DisposableExtensions::AddTo;

GameControls::GameControls(Game& game, Models::GameState& gameState, CommandService& commandService,
                           MovesService& movesService)
    : HintCommand([&game](engine::Routine routine) { game.StartRoutine(std::move(routine)); }),
      _game(game),
      _gameState(gameState),
      _commandService(commandService),
      _movesService(movesService) {
    // The conditions below hold references to the state and services rather than copies, so those
    // models must outlive the commands.
    ReactiveProperty<Game::State>& state = gameState.State;
    // Home waits for the play-out to hand the win over, so no deal can start under it.
    HomeCommand.Follow(
        *this,
        [&state, &game] {
            return state.Value() == Game::State::Playing ||
                   (state.Value() == Game::State::Win && !game.IsPlayingOut.Value());
        },
        state, game.IsPlayingOut);
    AddTo(HomeCommand.Subscribe([this] { _gameState.State = Game::State::Home; }), *this);

    // Two sources are followed because either can change alone: the state on a pause, CanUndo when
    // the command history changes.
    UndoCommand.Follow(
        *this,
        [&state, &commandService] { return state.Value() == Game::State::Playing && commandService.CanUndo; },
        state, commandService.CanUndo);
    AddTo(UndoCommand.Subscribe([this] {
        // An undo also increments the move count, and the hint lights go out because they were lit
        // for the table as it stood before.
        _commandService.Undo();
        _movesService.Increment();
        _game.TurnOffAllHintLight();
        TalmorAdManager::ShowInterstitialInGameSolitaire("int_solitaire");
    }),
          *this);

    HintCommand.Follow(
        *this, [&state] { return state.Value() == Game::State::Playing; }, state);
    HintCommand.Subscribe([this] { return _game.TryShowHintAsync(); });
}
