/*
 * Removes objects after a delay or when their particles stop, and varies how sprites, particles
 * and animations play. Removal ends in deactivating, pooling or destroying the object, and the
 * pool destroys what it did not make. The animator calls are passed on only while an animator is
 * set.
 */
#include "core/scene_components/RemovalEffects.h"

#include "core/pool/SimplePool.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

// Started on enable and stopped on disable, so an object switched off early is not removed later
// by an old countdown, and a reused one waits the full time again.
engine::Routine AutoDestructor::DestroyLater() {
    auto wait = engine::WaitForSeconds(timeDestroy);
    co_await wait;
    AutoDestroy();
}

void AutoDestructor::AutoDestroy() {
    switch (typeDestroy) {
        case TypeDestroy::Disable:
            gameObject()->SetActive(false);
            break;
        case TypeDestroy::PutToPool:
            SimplePool::Despawn(gameObject());
            break;
        case TypeDestroy::Destroy:
            engine::Destroy(gameObject());
            break;
    }
}

void AutoDestructorFX::Start() {
    auto* system = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!system) return;
    // The callback holds a reference it can test, because the object may be gone by the time the
    // system stops.
    engine::Ref<engine::GameObject> owner(gameObject());
    system->onStopped = [owner] {
        if (owner) SimplePool::Despawn(owner.get());
    };
}

void AutoScrollUV::Start() {
    rend = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Only warns: the main picture scrolls even when another slot or property was asked for.
    if (targetMaterialSlot != 0 || propertyName != "_MainTex")
        engine::Log::Warn("AutoScrollUV '{}': only the main picture scrolls ({} {} asked)",
                          gameObject()->name, targetMaterialSlot, propertyName);
    // Scrolling goes on from the renderer's present offset instead of jumping to zero.
    if (rend) offset = rend->textureOffset;
}

void AutoScrollUV::Update() {
    if (!rend) return;
    // Scaled by frame time, so the speed does not depend on the frame rate: 0.5 for 4 seconds adds
    // 2.
    offset += scrollSpeed * engine::Time::deltaTime;
    rend->textureOffset = offset;
}

void ParticleSystemFForward::OnEnable() {
    if (!target) return;
    // The skipped time is simulated first, so that Play carries on from there.
    target->Simulate(fastForwardTime, true, true);
    target->Play();
}

void RandomTrackTime::Start() {
    if (!skeleton || !skeleton->state()) return;
    // Track 0 must already hold an animation when this starts; otherwise nothing is shifted.
    engine::TrackEntry* entry = skeleton->state()->GetCurrent(0);
    if (entry) entry->SetTrackTime(engine::Random::Range(0.f, entry->duration()));
}

void AnimatorOverrider::SetAnimators(
    std::shared_ptr<const engine::AnimatorController> animatorOverrideController) {
    if (playerAnim) playerAnim->SetController(std::move(animatorOverrideController));
}
void AnimatorOverrider::SetFloat(const std::string& param, float floatFactor) {
    if (playerAnim) playerAnim->SetFloat(param, floatFactor);
}
void AnimatorOverrider::SetTrigger(const std::string& param) {
    if (playerAnim) playerAnim->SetTrigger(param);
}
void AnimatorOverrider::ResetTrigger(const std::string& param) {
    if (playerAnim) playerAnim->ResetTrigger(param);
}
void AnimatorOverrider::SetBool(const std::string& param, bool boolean) {
    if (playerAnim) playerAnim->SetBool(param, boolean);
}
