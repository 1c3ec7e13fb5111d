#pragma once
// The solitaire scene's controller: the fixed decks, the hint budget and the win. The shell fills in
// the hint budget and the win sequence; the game model needs only these calls.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "games/cards_blocks/solitaire/CardDeckDatabase.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"

class CardPresenter;

class SolitaireManager : public engine::Behaviour {
public:
    static inline engine::Ref<SolitaireManager> Ins;
    static constexpr const char* HintKey = "HintSoli";
    static constexpr const char* LevelSoli = "LevelSoli";

    CardDeckDatabase deckDatabase;
    engine::Ref<SolitaireUIOut> solitaireUIOut;
    engine::Ref<engine::Camera> Camera;  // the table's camera: drags map the pointer to the table with it
    // One landing burst per suit (Spade to Diamond), moved to each card but an Ace or King that lands
    // on a foundation.
    std::vector<engine::Ref<engine::ParticleSystem>> fxDone;
    // The 52 card views as Cards[suit][rank], filled by the card spawner.
    std::vector<std::vector<engine::Ref<CardPresenter>>> Cards;
    int usedHints = 10;
    int gameWinCount = 0;  // wins handed over by the game model

    void Awake() override { Ins = this; }
    void OnDestroy() override {
        if (Ins.get() == this) Ins = nullptr;
    }

    // Whether a match left unfinished should resume; the shell decides.
    void CheckGameContinue() {}
    bool CanUseHint() { return true; }
    void Add10Hint() { usedHints = 10; }
    void GameWin() { ++gameWinCount; }
};
