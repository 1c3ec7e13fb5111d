/*
 * Builds card views from a template and recycles them through two lists: one of all views made,
 * one of those waiting. Make puts a new view in both, Create takes from the back of the waiting
 * list, and Despawn puts it back there. With 52 made and dealt, a hint of three copies makes three
 * more, giving 55; once returned, those three wait for the next hint. References are weak in use,
 * so each is checked before its view is touched.
 */
#include "games/cards_blocks/solitaire/CardViewFactory.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/CardArt.h"
#include "games/common/Shapes.h"

namespace {

constexpr engine::Vector2 kCardSize{1.f, 1.44f};
// Larger than the card by 0.14 both ways, which leaves a rim of 0.07 on each side when centred.
constexpr engine::Vector2 kGlowSize{1.14f, 1.58f};
constexpr int kBackCount = 6;  // the decor's card backs

CardLayerRenderer* Layer(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         const std::string& sprite, bool shown) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->layer = CardPresenter::kLayer;
    auto* layer = object->AddComponent<CardLayerRenderer>();
    layer->size = size;
    layer->sprite = sprite;
    layer->shape = engine::SpriteShape::RoundedRectangle;
    object->SetActive(shown);
    return layer;
}

}  // namespace

CardPresenter* BuildCardView(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Card", parent);
    root->layer = CardPresenter::kLayer;
    // Built switched off: the view starts when the pool first hands it out.
    root->SetActive(false);
    auto* view = root->AddComponent<CardPresenter>();
    engine::Transform* at = root->transform();

    // The back starts shown and the front hidden, so a new card lies face down.
    view->_back = Layer("Back", at, kCardSize, "soli_back_0", true);
    CardLayerRenderer* front = Layer("Front", at, kCardSize, "soli_face0_front", false);
    view->_front = front;
    // Rank, suit and picture layers hang under the front, so switching the front off hides them
    // with it. The glows hang under the root and can light either side.
    engine::Transform* face = front->transform();
    view->_type = Layer("Type", face, {0.3f, 0.3f}, "soli_face0_rank_1", true);
    view->_suit1 = Layer("Suit1", face, {0.2f, 0.2f}, "soli_face0_suit_1", true);
    view->_suit2 = Layer("Suit2", face, {0.56f, 0.56f}, "soli_face0_suit_1", true);
    view->_bgJQK = Layer("BgJQK", face, {0.84f, 1.0f}, "soli_face0_jqk_back_1", false);
    view->_suitJQK = Layer("SuitJQK", face, {0.7f, 0.9f}, "soli_face0_jqk_1", false);
    view->_lightHint = Layer("LightHint", at, kGlowSize, "soli_light_hint", false);
    view->_lightFirework = Layer("LightFirework", at, kGlowSize, "soli_light_firework", false);

    engine::ParticleSystem* burst =
        minigame::Burst("FxFoundation", at, {0, 0, 0},
                        {{1, 0.85f, 0.3f, 1}, {1, 1, 1, 1}, {0.5f, 0.9f, 1, 1}}, 24, 3.f, 0.12f, 0.f);
    burst->gameObject()->layer = CardPresenter::kLayer;
    // Over every card of the table, whatever their orders.
    if (auto* renderer = burst->gameObject()->GetComponent<engine::ParticleSystemRenderer>())
        renderer->sortingOrder = 20000;
    view->fxFoundation = burst;

    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(kCardSize);
    view->_collider = collider;
    return view;
}

CardPresenter::Factory::Factory(engine::Transform* cardParentAll, const CardPresenter::References& references,
                                int prewarm, Template cardTemplate)
    : _cardParentAll(cardParentAll),
      _references(references),
      _template(cardTemplate ? std::move(cardTemplate) : Template(BuildCardView)) {
    // The layer name and the sprites are registered before the first view is built.
    engine::Physics2D::SetLayerName(CardPresenter::kLayer, CardPresenter::kLayerName);
    CardArt::RegisterUiSprites(kBackCount, CardPresenter::kFaceStyleCount);
    // A negative count would turn into a huge size in the cast, so it is held at 0; the loop below
    // then makes nothing.
    _all.reserve(static_cast<size_t>(std::max(prewarm, 0)));
    for (int i = 0; i < prewarm; ++i) Make();
}

CardPresenter::Factory::~Factory() {
    for (const engine::Ref<CardPresenter>& ref : _all) {
        CardPresenter* view = ref.get();
        if (!view) continue;  // gone with its scene already
        // Clearing the pool first makes the view count as not spawned, so a late Dispose does not
        // call into a factory that is going away.
        view->_pool = nullptr;
        engine::Destroy(view->gameObject());
    }
}

void CardPresenter::Factory::SetReferences(const CardPresenter::References& references) {
    // Stored before the loop, because Make hands this same set to views built later.
    _references = references;
    for (const engine::Ref<CardPresenter>& ref : _all)
        if (CardPresenter* view = ref.get()) view->Setup(_references);
}

CardPresenter* CardPresenter::Factory::Make() {
    CardPresenter* view = _template(_cardParentAll.get());
    if (!view) return nullptr;
    view->Setup(_references);
    _all.emplace_back(view);
    _idle.emplace_back(view);
    return view;
}

CardPresenter* CardPresenter::Factory::Create(Card::Suits suit, Card::Types type) {
    // Idle views that went with their scene are dropped; an empty pool makes one more.
    while (!_idle.empty() && !_idle.back()) _idle.pop_back();
    if (_idle.empty() && !Make()) {
        engine::Log::Error("solitaire: the card template made no card view");
        return nullptr;
    }
    CardPresenter* view = _idle.back().get();
    _idle.pop_back();
    // The object is switched on before the card is assigned; for a new view this is its first
    // activation.
    view->gameObject()->SetActive(true);
    view->OnSpawned(suit, type, this);
    return view;
}

void CardPresenter::Factory::Despawn(CardPresenter* view) {
    if (!view || view->_pool != this) return;
    // The view cleans up while its object is still active, and joins the waiting list last, once
    // it is ready to be handed out again.
    view->OnDespawned();
    view->gameObject()->SetActive(false);
    _idle.emplace_back(view);
}

CardPresenter* CardPresenter::Factory::ViewOf(const Card* card) const {
    // Compares addresses, not suit and rank: a hint copy and the card it was copied from each lead
    // to their own view, and a Card held outside the views gives null.
    for (const engine::Ref<CardPresenter>& ref : _all)
        if (CardPresenter* view = ref.get(); view && &view->card() == card) return view;
    return nullptr;
}
