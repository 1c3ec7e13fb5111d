/*
 * Turns a pointer press into a pooled ripple: TapEffect listens to a relay, converts the screen
 * point to the world and spawns the effect there. The ripple restarts its tweens in OnEnable,
 * because a pooled object is reused and not built anew. The relay subscribed to is kept apart from
 * the public field, and Update compares the two to notice a change.
 */
#include "lobby/top_bar/TapEffect.h"

#include "core/level/FxController.h"
#include "core/pool/SimplePool.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float kRippleSeconds = 0.35f;
constexpr float kRippleSize = 0.6f;  // world units

// Grows and fades each time the pool hands it out.
class TapRipple : public engine::Behaviour {
public:
    void OnEnable() override {
        auto* sprite = GetComponent<engine::SpriteRenderer>();
        // A reused ripple may still carry tweens and values from its last showing, so both are
        // reset before it grows again.
        engine::Tweens::Kill(transform());
        transform()->SetLocalScale({0.3f, 0.3f, 1});
        engine::DOScale(transform(), 1.f, kRippleSeconds).SetEase(engine::Ease::OutQuad);
        if (!sprite) return;
        engine::Tweens::Kill(sprite);
        sprite->color.a = 0.8f;
        engine::Tweens::To<float>(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0,
            kRippleSeconds);
    }
};

void BuildFxTap(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->shape = engine::SpriteShape::Circle;
    sprite->size = {kRippleSize, kRippleSize};
    sprite->color = {1, 1, 1, 0.8f};
    root.AddComponent<TapRipple>();
    // The same length as the grow and the fade.
    root.AddComponent<FxController>()->delayTime = kRippleSeconds;
}
}  // namespace

void RegisterTapEffectTemplate() {
    engine::Templates::Register(TapEffect::kFxTapTemplate, BuildFxTap);
}

void TapEffect::Start() {
    if (!camera) camera = engine::Camera::main();
    // Only the default name is registered here; a different fxTapPrefab is left to whoever set it.
    if (fxTapPrefab == kFxTapTemplate && !engine::Templates::Has(kFxTapTemplate)) RegisterTapEffectTemplate();
    Listen();
}

void TapEffect::Update() {
    if (inputHandler.get() != subscribed_.get()) Listen();
}

void TapEffect::Listen() {
    // listener_ belongs to the old relay, so it has to be removed before subscribed_ changes.
    if (subscribed_) subscribed_->pointerDownAction.RemoveListener(listener_);
    subscribed_ = inputHandler;
    // Both fields are now null and equal, so Update stays quiet until a relay is set.
    if (!inputHandler) return;
    listener_ = inputHandler->pointerDownAction.AddListener(
        this, [this](const PointerEventData& eventData) { OnClickScreen(eventData); });
}

void TapEffect::OnDestroy() {
    if (subscribed_) subscribed_->pointerDownAction.RemoveListener(listener_);
}

void TapEffect::OnClickScreen(const PointerEventData& eventData) {
    if (!camera) return;
    engine::Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    // Puts the ripple on the plane z = 0, whatever depth the camera conversion gave.
    world.z = 0;
    SimplePool::Spawn(fxTapPrefab, world, engine::Quaternion::identity(), true);
}
