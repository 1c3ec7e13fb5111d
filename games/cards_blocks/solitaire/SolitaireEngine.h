#pragma once
// The solitaire scene's models, services, piles and command pools, made and wired in the order the
// scene binds them: services, then the game and its models, then the piles, then the command pools.
// The scene gives it the audio service, the card spawner and the random source.
#include <array>

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/DrawCardCommand.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/GameConfig.h"
#include "games/cards_blocks/solitaire/GameControls.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/HintService.h"
#include "games/cards_blocks/solitaire/Leaderboard.h"
#include "games/cards_blocks/solitaire/MoveCardCommand.h"
#include "games/cards_blocks/solitaire/Options.h"
#include "games/cards_blocks/solitaire/Pile.h"
#include "games/cards_blocks/solitaire/RefillStockCommand.h"
#include "games/cards_blocks/solitaire/StorageService.h"

class DataSolitaire;
class IAudioService;
class ICardSpawner;

class SolitaireEngine {
public:
    SolitaireEngine(IAudioService& audioService, ICardSpawner& cardSpawner, engine::Rng* random,
                    GameConfig config = {}, Card::Config cardConfig = {});
    // The card spawner comes later (the card views it makes need the game first).
    SolitaireEngine(IAudioService& audioService, engine::Rng* random, GameConfig config = {},
                    Card::Config cardConfig = {});
    SolitaireEngine(const SolitaireEngine&) = delete;
    SolitaireEngine& operator=(const SolitaireEngine&) = delete;

    void InjectCardSpawner(ICardSpawner& spawner);

    // The table view's start: the piles are placed, then the game takes them.
    void InitGame(engine::GameObject* objHintStock, DataSolitaire* dataSolitaire);

    IAudioService& audioService;
    ICardSpawner* cardSpawner = nullptr;
    GameConfig gameConfig;
    Card::Config cardConfig;

    CommandService commandService;
    MovesService movesService;
    PointsService pointsService;
    StorageService storageService;

    Game game;
    Models::GameState gameState;
    GamePopup gamePopup{gameState};
    HintService hintService{game};
    Options options{game, gameState, gamePopup, audioService};
    GameControls gameControls{game, gameState, commandService, movesService};
    Leaderboard leaderboard{gameState, gamePopup, storageService};

    Pile stock;
    Pile waste;
    std::array<Pile, 4> foundations;
    std::array<Pile, 7> tableaus;

    DrawCardCommand::Factory drawCardFactory{audioService, options};
    MoveCardCommand::Factory moveCardFactory{audioService, gameConfig, pointsService};
    RefillStockCommand::Factory refillStockFactory{audioService, gameConfig, options, pointsService};
};
