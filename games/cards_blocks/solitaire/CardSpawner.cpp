/*
 * Keeps two separate sets of views drawn from one pool: the dealt cards, and the hint copies that
 * MakeCopies builds. Both come through Spawn, but SpawnAll alone records its views in the dealt
 * list, so copies never show up in SpawnedCards. Callers work with card models, and the pool's
 * ViewOf leads from a model back to its view when one is given up.
 */
#include "games/cards_blocks/solitaire/CardSpawner.h"

#include <algorithm>

#include "games/cards_blocks/solitaire/CardViewFactory.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"

CardSpawner::CardSpawner(CardPresenter::Factory& factory) : _factory(factory) {
    _cards.reserve(Card::kSuitCount * Card::kTypeCount);
}

void CardSpawner::SpawnAll() {
    std::vector<std::vector<engine::Ref<CardPresenter>>> bySuit(Card::kSuitCount);
    for (int suit = 0; suit < Card::kSuitCount; ++suit) {
        for (int type = 0; type < Card::kTypeCount; ++type) {
            CardPresenter* view = Spawn(static_cast<Card::Suits>(suit), static_cast<Card::Types>(type));
            // A view the pool could not make is left out of both lists, so neither holds a null.
            if (!view) continue;
            _cards.emplace_back(view);
            bySuit[static_cast<size_t>(suit)].emplace_back(view);
        }
    }
    if (SolitaireManager* shell = SolitaireManager::Ins.get())
        for (auto& suitViews : bySuit) shell->Cards.push_back(std::move(suitViews));
}

std::vector<Card*> CardSpawner::SpawnedCards() const {
    std::vector<Card*> models;
    models.reserve(_cards.size());
    // The models live inside the views, so these pointers are borrowed; a reference whose view is
    // gone is skipped.
    for (const engine::Ref<CardPresenter>& ref : _cards)
        if (CardPresenter* view = ref.get()) models.push_back(&view->card());
    return models;
}

CardPresenter* CardSpawner::Spawn(Card::Suits suit, Card::Types type) {
    return _factory.Create(suit, type);
}

void CardSpawner::Despawn(CardPresenter* view) {
    if (!view) return;
    // The view leaves the list before it goes back to the pool. A hint copy is not in this list,
    // so for it the erase finds nothing and Dispose does the work.
    std::erase_if(_cards, [view](const engine::Ref<CardPresenter>& ref) { return ref.get() == view; });
    view->Dispose();
}

void CardSpawner::Despawn(Card* card) {
    if (!card) return;
    Despawn(_factory.ViewOf(card));
}

void CardSpawner::DespawnAll() {
    for (const engine::Ref<CardPresenter>& ref : _cards)
        if (CardPresenter* view = ref.get()) view->Dispose();
    _cards.clear();
}

const std::vector<Card*>& CardSpawner::MakeCopies(const std::vector<Card*>& cards) {
    // The returned list is this member, so the next call overwrites what an earlier caller still
    // refers to.
    _tempCopies.clear();
    _tempCopyCards.clear();
    for (const Card* card : cards) {
        if (!card) continue;
        CardPresenter* copy = MakeCopy(*card);
        if (!copy) continue;
        _tempCopies.emplace_back(copy);
        _tempCopyCards.push_back(&copy->card());
    }
    return _tempCopyCards;
}

CardPresenter* CardSpawner::MakeCopy(const Card& card) {
    CardPresenter* copy = Spawn(card.Suit, card.Type);
    if (!copy) return nullptr;
    copy->isMakeCopy = true;
    // The view is placed and turned first, then its model receives the same values.
    copy->transform()->SetPosition(card.Position.Value());
    copy->Flip(card.IsFaceUp.Value());
    Card& model = copy->card();
    model.IsFaceUp = card.IsFaceUp.Value();
    model.Position = card.Position.Value();
    model.Order = card.Order.Value();
    model.Alpha = kCopyAlpha;
    // A copy only shows the way: a tap goes through it to the card beneath.
    model.IsInteractable = false;
    return copy;
}
