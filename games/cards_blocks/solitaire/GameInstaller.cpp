/*
 * Builds one scene's objects in stages and then connects the views to them. Each stage uses what
 * the earlier ones made: the engine takes the audio and random source, the piles and cards take
 * the game, and the views come last because they receive pointers into all of it. The views get
 * raw pointers while this component keeps ownership.
 */
#include "games/cards_blocks/solitaire/GameInstaller.h"

#include "engine/util/Random.h"
#include "games/cards_blocks/solitaire/GamePresenter.h"
#include "games/cards_blocks/solitaire/InteractableSfx.h"
#include "games/cards_blocks/solitaire/PilePresenter.h"
#include "games/cards_blocks/solitaire/TablePresenters.h"

// The engine is null if the bindings were never installed. After this body the members go in
// reverse order of declaration, so the spawner and card factory go before the engine, and the
// engine before the audio and random source it was given.
GameInstaller::~GameInstaller() {
    // Card views and routines may outlive this component by a frame; they must find no model then.
    if (engine_) engine_->game.SetRoutineOwner(nullptr);
}

void GameInstaller::InstallBindings(const SolitaireViews& views) {
    InstallServices(views);
    InstallGame();
    InstallPiles(views);
    InstallCards(views);
    InstallCommands();
    InjectViews(views);
}

void GameInstaller::InstallServices(const SolitaireViews& views) {
    // A non-zero seed gives a repeatable sequence; zero cannot serve as a fixed seed because it
    // selects the global source.
    random_ = std::make_unique<engine::Rng>(seed != 0 ? seed : engine::Random::Global().Next());
    audio_ = std::make_unique<AudioService>(config.audio, views.sceneRoot);
    dnd_ = std::make_unique<DragAndDropHandler>();
}

void GameInstaller::InstallGame() {
    // The command, moves, points and storage services, the game, its state, popups, hint, options,
    // controls and leaderboard, and the command pools, wired to each other.
    engine_ = std::make_unique<SolitaireEngine>(*audio_, random_.get(), config.game, config.card);
}

// The deque matters: adding at its end never moves existing elements, so pile pointers already
// handed to views stay valid. A vector could reallocate and leave them dangling.
Pile& GameInstaller::NewPile() {
    return piles_.emplace_back();
}

void GameInstaller::InstallPiles(const SolitaireViews& views) {
    // A null entry is skipped without making a pile, so there are exactly as many piles as
    // non-null views.
    for (PilePresenter* view : views.piles)
        if (view) view->Inject(&engine_->game, &NewPile());
}

void GameInstaller::InstallCards(const SolitaireViews& views) {
    // The two face records are pointed to inside this component's own config, while the card
    // timing comes from the engine, so later changes to config.card are not seen through these
    // references.
    CardPresenter::References references{
        .config = &engine_->cardConfig,
        .dataCard1 = &config.dataCard1,
        .dataCard2 = &config.dataCard2,
        .dndHandler = dnd_.get(),
        .game = &engine_->game,
        .audioService = audio_.get(),
    };
    cardFactory_ = std::make_unique<CardPresenter::Factory>(views.cardParentAll, references,
                                                            CardPresenter::Factory::kPrewarm, cardTemplate);
    cardSpawner_ = std::make_unique<CardSpawner>(*cardFactory_);
    // The spawner can only be handed over now, since its factory needs the game that the engine
    // had already built.
    engine_->InjectCardSpawner(*cardSpawner_);
}

void GameInstaller::InstallCommands() {
    // The three command pools were made with the game (256 draws, 256 moves, 16 refills in advance);
    // the game already holds them.
}

// Each single view is optional, and null entries in the lists are skipped, so a scene may leave
// some out.
void GameInstaller::InjectViews(const SolitaireViews& views) {
    SolitaireEngine& s = *engine_;
    if (GamePresenter* table = views.table) {
        table->Inject({.audioService = audio_.get(),
                       .game = &s.game,
                       .gameState = &s.gameState,
                       .pointsService = &s.pointsService,
                       .movesService = &s.movesService});
        table->dataSolitaire = dataSolitaire.get();
        // The table runs the game's routines, which is why the destructor clears this owner again.
        s.game.SetRoutineOwner(table);
    }
    if (GameControlsPresenter* controls = views.controls) {
        controls->_gameControls = &s.gameControls;
        controls->_gamePopup = &s.gamePopup;
    }
    if (GameInfoPresenter* info = views.info) {
        info->_pointsService = &s.pointsService;
        info->_movesService = &s.movesService;
    }
    if (HomePresenter* home = views.home) {
        home->_game = &s.game;
        home->_gamePopup = &s.gamePopup;
    }
    if (views.popupMatch) views.popupMatch->_game = &s.game;
    if (views.popupOptions) views.popupOptions->_options = &s.options;
    if (views.popupLeaderboard) views.popupLeaderboard->_leaderboard = &s.leaderboard;
    for (GameStatePresenter* reactor : views.stateReactors)
        if (reactor) reactor->_model = &s.gameState;
    for (GamePopupPresenter* reactor : views.popupReactors)
        if (reactor) reactor->_model = &s.gamePopup;
    for (InteractableSfx* sound : views.buttonSounds)
        if (sound) sound->_audioService = audio_.get();
}
