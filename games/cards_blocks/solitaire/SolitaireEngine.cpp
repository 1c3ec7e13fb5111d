#include "games/cards_blocks/solitaire/SolitaireEngine.h"

SolitaireEngine::SolitaireEngine(IAudioService& audio, ICardSpawner& spawner, engine::Rng* random,
                                 GameConfig config, Card::Config cards)
    : audioService(audio), cardSpawner(spawner), gameConfig(config), cardConfig(cards) {
    game.Inject({
        .audioService = &audioService,
        .cardConfig = &cardConfig,
        .cardSpawner = &cardSpawner,
        .commandService = &commandService,
        .drawCardFactory = &drawCardFactory,
        .moveCardFactory = &moveCardFactory,
        .refillStockFactory = &refillStockFactory,
        .movesService = &movesService,
        .pointsService = &pointsService,
        .gamePopup = &gamePopup,
        .gameState = &gameState,
        .leaderboard = &leaderboard,
        .hintService = &hintService,
        .random = random,
    });
}

void SolitaireEngine::InitGame(engine::GameObject* objHintStock, DataSolitaire* dataSolitaire) {
    std::vector<Pile*> foundationPiles, tableauPiles;
    for (Pile& pile : foundations) foundationPiles.push_back(&pile);
    for (Pile& pile : tableaus) tableauPiles.push_back(&pile);
    game.Init(&stock, &waste, foundationPiles, tableauPiles, objHintStock, dataSolitaire);
}
