#pragma once
// The view of one pile: where it lies on the table, and the tap on the stock that turns the waste over.
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "games/cards_blocks/solitaire/Pile.h"

class Game;

class PilePresenter : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    ::Pile::PileType Type = ::Pile::PileType::Stock;
    ::Pile::CardArrangement Arrangement = ::Pile::CardArrangement::Stack;

    // The composition gives the view the game and its own pile before the view starts.
    void Inject(Game* game, ::Pile* pile);

    ::Pile* Pile() const { return _pile; }

    void Awake() override;
    // Only single clicks: the second press of a double click would turn the waste over again.
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    Game* _game = nullptr;
    ::Pile* _pile = nullptr;
};
