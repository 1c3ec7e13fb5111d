#pragma once
// Makes the 52 card views and the see-through copies a hint moves; the models see each view through
// its card model.
#include <vector>

class Card;

class ICardSpawner {
public:
    virtual ~ICardSpawner() = default;
    // Creates one view per card, suits Spade to Diamond, each Ace to King.
    virtual void SpawnAll() = 0;
    // The card models of the spawned views, in spawn order.
    virtual std::vector<Card*> SpawnedCards() const = 0;
    // A copy of each card at its place, in a list reused by the next call; the copies lie in no pile.
    virtual const std::vector<Card*>& MakeCopies(const std::vector<Card*>& cards) = 0;
    // Gives a copy's view back to its pool; none does nothing.
    virtual void Despawn(Card* card) = 0;
};
