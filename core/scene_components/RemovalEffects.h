#pragma once
// Timed removal, texture scrolling and the effect helpers scenes attach to their objects.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

class AutoDestructor : public engine::Behaviour {
public:
    enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };
    float timeDestroy = 1.5f;  // seconds of game time after it is enabled
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnEnable() override { pending_ = StartRoutine(DestroyLater()); }
    void OnDisable() override { pending_.Stop(); }
    void AutoDestroy();

private:
    engine::Routine DestroyLater();
    engine::RoutineHandle pending_;
};

// Returns its object to the pool when the object's particle system has stopped.
class AutoDestructorFX : public engine::Behaviour {
public:
    void Start() override;
};

// Scrolls the picture of its sprite across the sprite: the renderer's own texture offset.
class AutoScrollUV : public engine::Behaviour {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    engine::Vector2 scrollSpeed;  // picture widths per second
    engine::Ref<engine::SpriteRenderer> rend;
    engine::Vector2 offset;

    void Start() override;
    void Update() override;
};

// Shows a particle system as already running when it is switched on.
class ParticleSystemFForward : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> target;
    float fastForwardTime = 0;
    void OnEnable() override;
};

// Starts track 0 of a canvas skeleton at a random point, so copies of one idle do not move in step.
class RandomTrackTime : public engine::Behaviour {
public:
    engine::Ref<engine::UiSkeleton> skeleton;
    void Start() override;
};

class AnimatorOverrider : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> playerAnim;
    engine::Animator* PlayerAnim() const { return playerAnim.get(); }

    void SetAnimators(std::shared_ptr<const engine::AnimatorController> animatorOverrideController);
    void SetFloat(const std::string& param, float floatFactor);
    void SetTrigger(const std::string& param);
    void ResetTrigger(const std::string& param);
    void SetBool(const std::string& param, bool boolean);
};
