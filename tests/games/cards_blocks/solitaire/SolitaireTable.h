#pragma once
// A solitaire table for tests and benchmarks: the real models, a recording audio service and card
// spawner, and a scene object that runs the game's routines and does each frame what the table view
// does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/solitaire/HintService.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/ICardSpawner.h"
#include "games/cards_blocks/solitaire/SolitaireEngine.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"

namespace solitaire_test {

struct PlayedSound {
    std::string key;
    float volume;
    bool operator==(const PlayedSound&) const = default;
};

class RecordingAudio : public IAudioService {
public:
    std::vector<PlayedSound> sfx;
    std::vector<PlayedSound> music;
    int stopMusicCount = 0;
    float volume = -1;

    void SetVolume(float value) override { volume = value; }
    void PlaySfx(const std::string& key, float value) override { sfx.push_back({key, value}); }
    void PlayMusic(const std::string& key, float value) override { music.push_back({key, value}); }
    void StopMusic() override { ++stopMusicCount; }
    int Count(const std::string& key) const {
        int count = 0;
        for (const PlayedSound& sound : sfx) count += sound.key == key;
        return count;
    }
};

// Stands for the card views: one card model each, with a hint light object, and pooled copies.
class RecordingSpawner : public ICardSpawner {
public:
    std::vector<std::unique_ptr<Card>> cards;
    std::vector<std::unique_ptr<Card>> copyPool;
    std::vector<Card*> idleCopies;
    std::vector<Card*> liveCopies;
    int spawnAllCount = 0;

    void SpawnAll() override {
        ++spawnAllCount;
        for (int suit = 0; suit < Card::kSuitCount; ++suit) {
            for (int type = 0; type < Card::kTypeCount; ++type) {
                auto card = std::make_unique<Card>();
                card->Init(static_cast<Card::Suits>(suit), static_cast<Card::Types>(type));
                card->objLightHint = engine::GameObject::Create("HintLight " + card->ToString());
                card->objLightHint->SetActive(false);
                card->isMoveDone = true;  // no view animates here
                cards.push_back(std::move(card));
            }
        }
    }
    std::vector<Card*> SpawnedCards() const override {
        std::vector<Card*> models;
        for (const auto& card : cards) models.push_back(card.get());
        return models;
    }
    const std::vector<Card*>& MakeCopies(const std::vector<Card*>& originals) override {
        made_.clear();
        for (Card* original : originals) {
            if (idleCopies.empty()) {
                copyPool.push_back(std::make_unique<Card>());
                idleCopies.push_back(copyPool.back().get());
            }
            Card* copy = idleCopies.back();
            idleCopies.pop_back();
            copy->Init(original->Suit, original->Type);
            copy->IsFaceUp = original->IsFaceUp.Value();
            copy->Position = original->Position.Value();
            copy->Order = original->Order.Value();
            copy->Alpha = 0.5f;
            liveCopies.push_back(copy);
            made_.push_back(copy);
        }
        return made_;
    }
    void Despawn(Card* copy) override {
        if (!copy) return;
        std::erase(liveCopies, copy);
        idleCopies.push_back(copy);
    }

private:
    std::vector<Card*> made_;
};

// The table as the scene lays it: stock and waste on the top left (the waste fanned), the foundations
// on the top right, seven tableaus below.
inline void LayOutPiles(SolitaireEngine& solitaire) {
    solitaire.stock.Init(Pile::PileType::Stock, Pile::CardArrangement::Stack, {-3, 3, 0});
    solitaire.waste.Init(Pile::PileType::Waste, Pile::CardArrangement::TopThree, {-2, 3, 0});
    for (int i = 0; i < 4; ++i)
        solitaire.foundations[i].Init(Pile::PileType::Foundation, Pile::CardArrangement::Stack,
                                      {static_cast<float>(i), 3, 0});
    for (int i = 0; i < 7; ++i)
        solitaire.tableaus[i].Init(Pile::PileType::Tableau, Pile::CardArrangement::Waterfall,
                                   {static_cast<float>(i) - 3, 1.5f, 0});
}

// Cards placed bottom to top; face up from index `firstFaceUp` on.
inline void PlaceCards(Pile& pile, const std::vector<Card*>& cards, size_t firstFaceUp = 0) {
    for (size_t i = 0; i < cards.size(); ++i) {
        pile.AddCard(cards[i]);
        cards[i]->IsFaceUp = i >= firstFaceUp;
    }
}

inline std::vector<Pile*> AllPilesOf(SolitaireEngine& solitaire) {
    std::vector<Pile*> piles{&solitaire.stock, &solitaire.waste};
    for (Pile& pile : solitaire.foundations) piles.push_back(&pile);
    for (Pile& pile : solitaire.tableaus) piles.push_back(&pile);
    return piles;
}

// The scene object the game's routines run on; each frame it does what the table view does.
class TableHost : public engine::Behaviour {
public:
    Game* game = nullptr;
    Models::GameState* gameState = nullptr;
    bool runsTable = true;

    void Update() override {
        if (!runsTable || !game || gameState->State.Value() != Game::State::Playing) return;
        game->DetectWinCondition();
        if (gameState->State.Value() != Game::State::Playing || !game->isBeginGame) return;
        for (const Card* card : game->Cards)
            if (!card->isMoveDone) return;
        game->CheckAutoFill();
    }
};

// A table laid out as the scene lays it: stock and waste on the top left (the waste fanned), the
// foundations on the top right, seven tableaus below.
class Table {
public:
    explicit Table(uint64_t seed = 7, GameConfig config = {}) : random(seed) {
        engine::GameObject* shellObject = engine::GameObject::Create("SolitaireManager");
        shell = shellObject->AddComponent<SolitaireManager>();
        hud = shellObject->AddComponent<SolitaireUIOut>();
        shell->solitaireUIOut = hud;
        tutorial = engine::GameObject::Create("TutorialPanel");
        tutorial->SetActive(false);
        hud->objTutUI = tutorial;
        hintStock = engine::GameObject::Create("HintStock");
        host = engine::GameObject::Create("Table")->AddComponent<TableHost>();
        solitaire = std::make_unique<SolitaireEngine>(audio, spawner, &random, config);
        shell->game = &game();
        LayOutPiles(*solitaire);
        game().SetRoutineOwner(host.get());
        solitaire->InitGame(hintStock.get(), nullptr);
        host->game = &game();
        host->gameState = &solitaire->gameState;
    }
    ~Table() {
        // The routines end with their scene object before the models go.
        if (host) engine::DestroyImmediate(host->gameObject());
        if (shell) engine::DestroyImmediate(shell->gameObject());
        if (hintStock) engine::DestroyImmediate(hintStock.get());
        if (tutorial) engine::DestroyImmediate(tutorial.get());
        for (const auto& card : spawner.cards)
            if (engine::GameObject* light = card->objLightHint.get()) engine::DestroyImmediate(light);
    }

    Game& game() { return solitaire->game; }
    Game::State state() { return solitaire->gameState.State.Value(); }
    Pile& stock() { return solitaire->stock; }
    Pile& waste() { return solitaire->waste; }
    Pile& foundation(int i) { return solitaire->foundations[i]; }
    Pile& tableau(int i) { return solitaire->tableaus[i]; }
    Card* card(Card::Suits suit, Card::Types type) {
        return game().CardsSave[static_cast<int>(suit) * Card::kTypeCount + static_cast<int>(type)];
    }

    // A new match, stepped until its deal has ended; false when it did not end.
    bool Deal() {
        game().NewMatch();
        return engine::Runtime::StepUntil([this] { return state() == Game::State::Playing; }, 600);
    }

    // An empty table in play, for placing cards by hand: every card in no pile, face down.
    bool ClearTable() {
        if (!Deal()) return false;
        for (Pile* pile : AllPiles()) pile->Reset();
        for (Card* card : game().Cards) card->Reset(stock().Position);
        return true;
    }
    void Place(Pile& pile, const std::vector<Card*>& cards, size_t firstFaceUp = 0) {
        PlaceCards(pile, cards, firstFaceUp);
    }
    std::vector<Pile*> AllPiles() { return AllPilesOf(*solitaire); }

    engine::Rng random;
    RecordingAudio audio;
    RecordingSpawner spawner;
    engine::Ref<SolitaireManager> shell;
    engine::Ref<SolitaireUIOut> hud;
    engine::Ref<engine::GameObject> hintStock;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<TableHost> host;
    std::unique_ptr<SolitaireEngine> solitaire;
};

using Suit = Card::Suits;
using Type = Card::Types;

// The table is won: the play-out would take every card up from here.
inline bool IsWinPosition(const Game& game) {
    if (game.PileStock->HasCards() || game.PileWaste->HasCards()) return false;
    for (const Pile* tableau : game.PileTableaus)
        for (const Card* card : tableau->Cards)
            if (!card->IsFaceUp) return false;
    return true;
}

// One action of a player who follows the game's own hints: the hinted move or draw, or a tap on the
// empty stock when the hint points there. False when the hint has nothing to offer.
inline bool ActOnHint(Game& game, HintService& hints) {
    const std::optional<Hint> hint = hints.GetHint();
    if (hint) {
        if (hint->Pile == game.PileWaste && hint->Card->IsDrawable()) {
            game.DrawCard();
        } else {
            game.MoveCard(hint->Card, hint->Pile);
        }
        return true;
    }
    if (!game.PileStock->HasCards() && game.PileWaste->HasCards()) {
        game.RefillStock();
        return true;
    }
    return false;
}

// Plays the dealt table by hints alone, without the frame loop: the automatic moves the game makes
// between two of the player's actions, then the next action. The number of the player's actions, or
// -1 when the hints run out or go round in circles.
inline int PlayByHints(Game& game, HintService& hints, int maxActions = 2000) {
    game.StartGame();
    int actions = 0;
    while (!IsWinPosition(game)) {
        if (actions >= maxActions) return -1;
        const int movesBefore = game.services().movesService->Moves.Value();
        game.CheckAutoFill();
        if (game.services().movesService->Moves.Value() != movesBefore) continue;
        if (!ActOnHint(game, hints)) return -1;
        ++actions;
    }
    return actions;
}

}  // namespace solitaire_test
