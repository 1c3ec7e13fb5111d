/*
 * Builds the objects of a solitaire match and gives the game pointers to them. The card spawner
 * comes with the first constructor or later through InjectCardSpawner, and InitGame then hands
 * over the piles.
 */
#include "games/cards_blocks/solitaire/SolitaireEngine.h"

#include <utility>

SolitaireEngine::SolitaireEngine(IAudioService& audio, ICardSpawner& spawner, engine::Rng* random,
                                 GameConfig config, Card::Config cards)
    : SolitaireEngine(audio, random, config, std::move(cards)) {
    // The constructor it delegates to has finished by now, so the game already holds its other
    // services.
    InjectCardSpawner(spawner);
}

SolitaireEngine::SolitaireEngine(IAudioService& audio, engine::Rng* random, GameConfig config,
                                 Card::Config cards)
    : audioService(audio), gameConfig(config), cardConfig(std::move(cards)) {
    // The members are all constructed before this body runs, so even those declared after game
    // have valid addresses here.
    game.Inject({
        .audioService = &audioService,
        .cardConfig = &cardConfig,
        .cardSpawner = nullptr,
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

void SolitaireEngine::InjectCardSpawner(ICardSpawner& spawner) {
    cardSpawner = &spawner;
    // Changes one field in a copy and injects the whole set again, which keeps the other services
    // as they were.
    Game::Services services = game.services();
    services.cardSpawner = &spawner;
    game.Inject(services);
}

void SolitaireEngine::InitGame(engine::GameObject* objHintStock, DataSolitaire* dataSolitaire) {
    std::vector<Pile*> foundationPiles, tableauPiles;
    for (Pile& pile : foundations) foundationPiles.push_back(&pile);
    for (Pile& pile : tableaus) tableauPiles.push_back(&pile);
    game.Init(&stock, &waste, foundationPiles, tableauPiles, objHintStock, dataSolitaire);
}
