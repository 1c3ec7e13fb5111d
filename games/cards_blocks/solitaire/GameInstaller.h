#pragma once
// The solitaire scene's composition: it makes the services, the game and its models, a pile for every
// pile view, the pooled card views (each with its own card) and the command pools, in that order, one
// set per scene; gives the game its services after construction (the game and the hint service refer
// to each other); and hands every view its references while the views still wait, inactive, to start.
// Everything it made goes with the scene object it sits on.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/solitaire/AudioService.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/CardSpawner.h"
#include "games/cards_blocks/solitaire/CardViewFactory.h"
#include "games/cards_blocks/solitaire/DragAndDropHandler.h"
#include "games/cards_blocks/solitaire/GameConfigInstaller.h"
#include "games/cards_blocks/solitaire/SolitaireEngine.h"

class DataSolitaire;
class GamePresenter;
class GameControlsPresenter;
class GameInfoPresenter;
class GamePopupPresenter;
class GameStatePresenter;
class HomePresenter;
class InteractableSfx;
class PilePresenter;
class PopupLeaderboardPresenter;
class PopupMatchPresenter;
class PopupOptionsPresenter;

// The views of one solitaire scene, as the scene builder made them.
struct SolitaireViews {
    GamePresenter* table = nullptr;
    std::vector<PilePresenter*> piles;
    GameControlsPresenter* controls = nullptr;
    GameInfoPresenter* info = nullptr;
    HomePresenter* home = nullptr;
    PopupMatchPresenter* popupMatch = nullptr;
    PopupOptionsPresenter* popupOptions = nullptr;
    PopupLeaderboardPresenter* popupLeaderboard = nullptr;
    std::vector<GameStatePresenter*> stateReactors;
    std::vector<GamePopupPresenter*> popupReactors;
    std::vector<InteractableSfx*> buttonSounds;
    engine::Transform* cardParentAll = nullptr;  // the card views' parent
    engine::Transform* sceneRoot = nullptr;      // the sounds' sources go under it
};

class GameInstaller : public engine::Behaviour {
public:
    GameConfigInstaller config;                     // set before the bindings are made
    uint64_t seed = 0;                              // 0: drawn from the engine's random source
    std::shared_ptr<DataSolitaire> dataSolitaire;   // the table decor's lists, loaded per scene
    CardPresenter::Factory::Template cardTemplate;  // empty: the standard card view

    void InstallBindings(const SolitaireViews& views);

    // A new pile for every consumer: each pile view has its own.
    Pile& NewPile();

    SolitaireEngine* solitaire() const { return engine_.get(); }
    AudioService* audioService() const { return audio_.get(); }
    DragAndDropHandler* dragAndDropHandler() const { return dnd_.get(); }
    CardPresenter::Factory* cardFactory() const { return cardFactory_.get(); }
    CardSpawner* cardSpawner() const { return cardSpawner_.get(); }
    const std::deque<Pile>& piles() const { return piles_; }

    // The game's routines stop with their scene object before the models they touch go.
    ~GameInstaller() override;

private:
    void InstallServices(const SolitaireViews& views);
    void InstallGame();
    void InstallPiles(const SolitaireViews& views);
    void InstallCards(const SolitaireViews& views);
    void InstallCommands();
    void InjectViews(const SolitaireViews& views);

    std::unique_ptr<engine::Rng> random_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<DragAndDropHandler> dnd_;
    std::unique_ptr<SolitaireEngine> engine_;
    std::deque<Pile> piles_;
    std::unique_ptr<CardPresenter::Factory> cardFactory_;
    std::unique_ptr<CardSpawner> cardSpawner_;
};
