#pragma once
// The view of one card: layered sprites that follow its model (side, place, drawing order, visibility),
// the flip, move, shake and landing effects, and the player's taps and drags turned into game moves.
// Views are pooled (CardPresenter::Factory, CardViewFactory.h); each owns its own card model.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/Reactive.h"
#include "games/common/PhysicsLayers.h"

class DragAndDropHandler;
class Game;
class IAudioService;
class Pile;

class CardPresenter : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    class Factory;

    static constexpr float MoveEpsilon = 0.00001f;  // squared world units
    static constexpr int AnimOrder = 100;
    // Every object of a card view lies on this layer: the table's camera hides it at home and the
    // table's ray caster takes touches on it.
    static constexpr const char* kLayerName =
        minigame::LayerName(minigame::PhysicsLayer::INTERACTABLE).data();
    static constexpr int kLayer = minigame::LayerNumber(minigame::PhysicsLayer::INTERACTABLE);
    static constexpr int kFaceStyleCount = 3;
    static constexpr const char* kCurrentFaceKey = "CurrentSoliCardFace";
    static constexpr const char* kCurrentBackKey = "CurrentSoliCardBack";
    static constexpr float kCopyFadeSeconds = 0.2f;
    static constexpr float kLandingVolume = 0.75f;
    static constexpr float kEdgeOnScale = 0.02f;  // the x scale of a card seen edge-on in a flip

    // What every view is given before it starts (the factory hands the same set to each).
    struct References {
        const Card::Config* config = nullptr;
        const Card::DataCard1* dataCard1 = nullptr;
        const Card::DataCard2* dataCard2 = nullptr;
        DragAndDropHandler* dndHandler = nullptr;
        Game* game = nullptr;
        IAudioService* audioService = nullptr;
    };

    // The layers, set by the card template (CardViewFactory.cpp builds it).
    engine::Ref<engine::SpriteRenderer> _back;
    engine::Ref<engine::SpriteRenderer> _front;
    engine::Ref<engine::SpriteRenderer> _type;
    engine::Ref<engine::SpriteRenderer> _suit1;
    engine::Ref<engine::SpriteRenderer> _suit2;
    engine::Ref<engine::SpriteRenderer> _bgJQK;
    engine::Ref<engine::SpriteRenderer> _suitJQK;
    engine::Ref<engine::SpriteRenderer> _lightHint;
    engine::Ref<engine::SpriteRenderer> _lightFirework;
    engine::Ref<engine::ParticleSystem> fxFoundation;
    engine::Ref<engine::BoxCollider2D> _collider;

    bool isMakeCopy = false;
    float _defaultAlpha = 1;
    bool canDrag = true;
    float maxDistanceXFoundation = 1;
    float maxDistanceY = 1;
    float maxDistanceXTable = 1;
    float rotateAngle = 5;        // degrees
    float rotateDuration = 0.1f;  // seconds of one shake step

    void Setup(const References& references);
    const References& references() const { return refs_; }

    // The card model this view shows; the view only reads it.
    ::Card& card() { return _card; }
    const ::Card& card() const { return _card; }
    int faceStyle() const { return faceStyle_; }
    int backIndex() const { return backIndex_; }

    // Pool and set-up.
    void OnSpawned(Card::Suits suit, Card::Types type, Factory* pool);
    void Initialize();
    void OnDespawned();
    // Gives the view back to its pool (nothing when it is not spawned).
    void Dispose();

    // Drawing.
    void Flip(bool isFaceUp);
    // Styles 0 to 2; any other index changes nothing.
    void ChangeCardFace(int index);
    // Entry `index` of the table decor's card-back list; an index outside it gives back 0.
    void ChangeCardBack(int index);
    void UpdateOrder(int order);
    void UpdateLayerEnd();
    void FadeOut(float duration);
    void ResetAlpha();
    void UpdateVisiblity(bool isVisible);
    void UpdateInteractability(bool isInteractable);
    void UpdateAlpha(float alpha);
    bool CanFlip(bool isFaceUp) const;
    void AnimateFlip(bool isFaceUp);
    bool CanMove(engine::Vector3 position) const;
    void AnimateMove(engine::Vector3 position);

    // Input.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The pile a drop at the view's place goes to; null when none takes it.
    Pile* CheckValidPile(const std::vector<Pile*>& pileFoundations,
                         const std::vector<Pile*>& pileTableaus) const;

    // The seven layers that fade (all but the two glows).
    std::vector<engine::SpriteRenderer*> FadingLayers() const;
    bool IsSpawned() const { return _pool != nullptr; }
    bool IsMoving() const { return _tweenMove.IsPlaying(); }
    bool IsFlipping() const { return _tweenScale.IsPlaying(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void BuildShakeSequence();
    void OnMoveComplete();
    void PlayLandingEffect();
    void SetLayerAlpha(engine::SpriteRenderer* layer, float alpha);
    void ShowFaceCard(bool isFaceCard);

    ::Card _card;
    References refs_;
    Factory* _pool = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Tween _tweenMove;
    engine::Tween _tweenScale;
    engine::Tween _tweenFade;
    float tweenMoveDuration_ = -1;
    engine::Vector3 moveFrom_;
    engine::Vector3 moveTo_;
    int faceStyle_ = 0;
    int backIndex_ = 0;
    CompositeDisposable subscriptions_;
    bool subscribed_ = false;
    bool despawning_ = false;
};
