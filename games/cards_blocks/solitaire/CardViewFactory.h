#pragma once
// The pool of card views: made in advance under the table's card parent, handed out by suit and rank,
// taken back for the next deal or hint. An empty pool makes one more view. The views go with the scene
// (they are its objects); the factory, released with the scene, destroys any view still standing.
// The card parent stays at the world origin: the models' places are table places, the views' local ones.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"

class CardPresenter::Factory {
public:
    static constexpr int kPrewarm = 52;
    // The card template: builds one inactive view under the parent (BuildCardView by default).
    using Template = std::function<CardPresenter*(engine::Transform* parent)>;

    Factory(engine::Transform* cardParentAll, const CardPresenter::References& references,
            int prewarm = kPrewarm, Template cardTemplate = {});
    ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    // The references for every view made so far and later: the composition makes the pool before the
    // game model it hands the views (the game takes the spawner, the spawner this pool).
    void SetReferences(const CardPresenter::References& references);
    const CardPresenter::References& references() const { return _references; }

    // A view showing this card, active, its model reset to the zero position.
    CardPresenter* Create(Card::Suits suit, Card::Types type);
    // Back to the pool, inactive; a view of another pool or none is ignored.
    void Despawn(CardPresenter* view);

    // The view whose model this is, among every view this pool made; null for none.
    CardPresenter* ViewOf(const Card* card) const;
    // Every view made so far (spawned or idle), in making order.
    const std::vector<engine::Ref<CardPresenter>>& AllViews() const { return _all; }
    int IdleCount() const { return static_cast<int>(_idle.size()); }
    int MadeCount() const { return static_cast<int>(_all.size()); }
    engine::Transform* cardParentAll() const { return _cardParentAll.get(); }

private:
    CardPresenter* Make();

    engine::Ref<engine::Transform> _cardParentAll;
    CardPresenter::References _references;
    Template _template;
    std::vector<engine::Ref<CardPresenter>> _all;
    std::vector<engine::Ref<CardPresenter>> _idle;
};

// The card template: an inactive card view with its nine layers, landing burst and touch area, every
// object on the cards' layer, parented under `parent`.
CardPresenter* BuildCardView(engine::Transform* parent);
