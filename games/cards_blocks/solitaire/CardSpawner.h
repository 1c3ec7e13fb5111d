#pragma once
// Makes the 52 card views from the pool, in suit order Spade, Club, Heart, Diamond and each Ace to King,
// lists them for the shell by suit and rank, and makes the see-through copies a hint flies to its pile.
#include <vector>

#include "engine/core/GameObject.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/ICardSpawner.h"

class CardSpawner : public ICardSpawner {
public:
    static constexpr float kCopyAlpha = 0.5f;

    explicit CardSpawner(CardPresenter::Factory& factory);

    void SpawnAll() override;
    std::vector<Card*> SpawnedCards() const override;
    const std::vector<Card*>& MakeCopies(const std::vector<Card*>& cards) override;
    void Despawn(Card* card) override;

    CardPresenter* Spawn(Card::Suits suit, Card::Types type);
    void Despawn(CardPresenter* view);
    void DespawnAll();
    CardPresenter* MakeCopy(const Card& card);

    // The spawned views, in spawn order (capacity 52).
    const std::vector<engine::Ref<CardPresenter>>& Cards() const { return _cards; }
    const std::vector<engine::Ref<CardPresenter>>& TempCopies() const { return _tempCopies; }
    CardPresenter::Factory& factory() { return _factory; }

private:
    CardPresenter::Factory& _factory;
    std::vector<engine::Ref<CardPresenter>> _cards;
    std::vector<engine::Ref<CardPresenter>> _tempCopies;
    std::vector<Card*> _tempCopyCards;  // the copies' models, what the game model moves
};
