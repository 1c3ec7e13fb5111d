/*
 * Sets up a playable solitaire table for tests and takes it down again in a safe order for its
 * pointers. Models and views are joined by the factory, which owns the pool of views, the spawner,
 * which hands them out, and the engine, which holds the game and its piles. Tests usually call
 * Deal or ClearTable first, then Place cards and step frames until they have landed, because views
 * reach their places over several frames. The counting helpers measure whole object trees, so that
 * a test can notice objects left behind.
 */
#pragma once
// A solitaire table with real card views: the pool under a card parent, the card spawner, the models,
// a drag-and-drop handler, the shell's four landing bursts and a table camera, laid out as the scene lays
// it. The frame loop runs the table's per-frame step (TableHost) as the table view does.
#include <memory>

#include "SolitaireTable.h"
#include "core/data/DataSolitaire.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/CardSpawner.h"
#include "games/cards_blocks/solitaire/CardViewFactory.h"
#include "games/cards_blocks/solitaire/DragAndDropHandler.h"
#include "games/common/Shapes.h"

namespace solitaire_test {

// Every object under a transform, itself included.
inline int CountObjects(const engine::Transform* transform) {
    // Starts at one for the object itself, so a transform without children counts as 1. A root
    // with two childless children gives 3.
    int count = 1;
    for (const engine::Transform* child : transform->children()) count += CountObjects(child);
    return count;
}

// Every object of every scene.
inline int CountSceneObjects() {
    // Goes through the roots and adds up each tree, so an object is counted once, under its own
    // root.
    int count = 0;
    for (const engine::GameObject* root : engine::Runtime::Roots()) count += CountObjects(root->transform());
    return count;
}

// Owns everything the table needs for one test. Many parts hold addresses of other members, so the
// object has to stay where it was built; its unique_ptr members and own destructor already rule
// out copying and moving.
class CardTable {
public:
    // The seed fixes the random source handed to the engine, so a test can ask for a particular
    // deal. With withData false the data object is still passed to InitGame, but without the
    // sprite names filled in here.
    explicit CardTable(uint64_t seed = 7, bool withData = true) : random(seed) {
        engine::GameObject* shellObject = engine::GameObject::Create("SolitaireManager");
        shell = shellObject->AddComponent<SolitaireManager>();
        hud = shellObject->AddComponent<SolitaireUIOut>();
        shell->solitaireUIOut = hud;
        engine::GameObject* cameraObject = engine::GameObject::Create("TableCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        shell->Camera = camera.get();
        // One burst a suit, so the index in fxDone is the suit's number.
        for (int suit = 0; suit < Card::kSuitCount; ++suit)
            shell->fxDone.emplace_back(minigame::Burst("FxDone" + std::to_string(suit),
                                                       shellObject->transform(), {0, 0, 0},
                                                       {engine::Color::white()}, 12, 2.f, 0.1f, 0.f));
        hintStock = engine::GameObject::Create("HintStock");
        host = engine::GameObject::Create("Table")->AddComponent<TableHost>();
        cardParentAll = engine::GameObject::Create("_cardParentAll");
        if (withData) {
            data.spritesCardBack = {"soli_back_0", "soli_back_1", "soli_back_2",
                                    "soli_back_3", "soli_back_4", "soli_back_5"};
            data.spritesCardFaceIcon = {"soli_face_0", "soli_face_1", "soli_face_2"};
        }
        // The parts need each other in a circle: the engine takes the spawner, the spawner takes
        // the factory, and the views need the engine's game and config. The factory therefore
        // starts with empty references and gets the real ones once the engine exists.
        factory =
            std::make_unique<CardPresenter::Factory>(cardParentAll->transform(), CardPresenter::References{});
        spawner = std::make_unique<CardSpawner>(*factory);
        solitaire = std::make_unique<SolitaireEngine>(audio, *spawner, &random);
        factory->SetReferences({.config = &solitaire->cardConfig,
                                .dataCard1 = &dataCard1,
                                .dataCard2 = &dataCard2,
                                .dndHandler = &dnd,
                                .game = &game(),
                                .audioService = &audio});
        // The piles get their places and the game its routine owner before InitGame runs.
        LayOutPiles(*solitaire);
        game().SetRoutineOwner(host.get());
        solitaire->InitGame(hintStock.get(), &data);
        // The host gets its pointers last, after the game is set up.
        host->game = &game();
        host->gameState = &solitaire->gameState;
    }
    // The host goes first, since it points into the engine and a frame is still stepped below.
    // Then engine, spawner and factory go in reverse order of making, as each was built on the
    // next. The parent object follows only after the factory has dropped its views.
    ~CardTable() {
        if (host) engine::DestroyImmediate(host->gameObject());
        solitaire.reset();
        spawner.reset();
        factory.reset();
        engine::Runtime::StepFrames(1);
        if (cardParentAll) engine::DestroyImmediate(cardParentAll.get());
        if (shell) engine::DestroyImmediate(shell->gameObject());
        if (camera) engine::DestroyImmediate(camera->gameObject());
        if (hintStock) engine::DestroyImmediate(hintStock.get());
    }

    Game& game() { return solitaire->game; }
    Game::State state() { return solitaire->gameState.State.Value(); }
    Pile& stock() { return solitaire->stock; }
    Pile& waste() { return solitaire->waste; }
    Pile& foundation(int i) { return solitaire->foundations[i]; }
    Pile& tableau(int i) { return solitaire->tableaus[i]; }
    // Relies on the spawner's suit and rank order: the King of Diamonds is 3 * 13 + 12 = 51, the
    // last of 52. Not usable after DespawnAll, which empties that list.
    CardPresenter* view(Card::Suits suit, Card::Types type) {
        return spawner->Cards()[static_cast<size_t>(suit) * Card::kTypeCount + static_cast<size_t>(type)]
            .get();
    }
    // Points at the model held by the view, not at a copy, so changes made through it show on the
    // table.
    Card* card(Card::Suits suit, Card::Types type) { return &view(suit, type)->card(); }

    // A new match, stepped until its deal has ended and every card has landed.
    bool Deal() {
        // Waits for both conditions, as the state alone does not tell whether the cards are still
        // flying. Gives false after 900 frames, 15 seconds at 60 a second.
        game().NewMatch();
        return engine::Runtime::StepUntil([this] { return state() == Game::State::Playing && AllLanded(); },
                                          900);
    }
    bool AllLanded() {
        for (const Card* model : game().Cards)
            if (!model->isMoveDone) return false;
        return true;
    }
    bool StepUntilLanded(int maxFrames = 300) {
        return engine::Runtime::StepUntil([this] { return AllLanded(); }, maxFrames);
    }
    // An empty table in play: every card in no pile, face down, landed at the stock.
    bool ClearTable() {
        // A full deal comes first because it brings the game to Playing. The piles are emptied
        // before the cards are reset, and the cards then need time to fly back to the stock.
        if (!Deal()) return false;
        for (Pile* pile : AllPiles()) pile->Reset();
        for (Card* model : game().Cards) model->Reset(stock().Position);
        return StepUntilLanded();
    }
    // firstFaceUp is the index of the first card to lie face up: 0 turns up all of them, and 1
    // with a single card leaves it face down.
    void Place(Pile& pile, const std::vector<Card*>& cards, size_t firstFaceUp = 0) {
        PlaceCards(pile, cards, firstFaceUp);
    }
    std::vector<Pile*> AllPiles() { return AllPilesOf(*solitaire); }
    // The screen point of a world point through the table camera.
    engine::PointerEventData PointerAt(engine::Vector3 world) {
        // The pointer counts as a single click. Depth is dropped, as only the screen's x and y are
        // kept.
        engine::PointerEventData pointer;
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        pointer.position = {screen.x, screen.y};
        pointer.clickCount = 1;
        return pointer;
    }

    // The members down to dnd are handed to the engine or the views by address, so they are
    // declared before the owners at the end and outlive them.
    engine::Rng random;
    RecordingAudio audio;
    DataSolitaire data;
    Card::DataCard1 dataCard1;
    Card::DataCard2 dataCard2;
    DragAndDropHandler dnd;
    engine::Ref<SolitaireManager> shell;
    engine::Ref<SolitaireUIOut> hud;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> hintStock;
    engine::Ref<TableHost> host;
    engine::Ref<engine::GameObject> cardParentAll;
    // Declared in the order they are built on each other, so a change here has to keep the
    // constructor and destructor in step.
    std::unique_ptr<CardPresenter::Factory> factory;
    std::unique_ptr<CardSpawner> spawner;
    std::unique_ptr<SolitaireEngine> solitaire;
};

}  // namespace solitaire_test
