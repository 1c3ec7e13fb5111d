#pragma once
// One part of the levelled tap game: a self-contained strike (its tool on a looping path, its target and
// its hit radius), copied from its template when the part starts.
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "games/arcade/tap_correct/NailWood.h"

class TapPart : public engine::Behaviour {
public:
    engine::Ref<NailWood> nailWoodNow;              // the target
    engine::Ref<engine::Transform> pointDrill;      // the tool
    engine::Ref<engine::Transform> pointMoveUp;     // the tool's rest, riding the loop: the judged point
    engine::Ref<engine::Transform> pointMoveDown;   // where a strike ends
    engine::Ref<engine::Transform> pointCheck;      // the check point on the target
    engine::Ref<engine::TweenAnimation> doMoveLoop;
    float disCheck = 0.4f;  // hit radius, world units, before the screen factor
    engine::Ref<engine::ParticleSystem> vfxBuff;
    engine::Ref<engine::SpriteRenderer> spriteRendererMove;   // tinted on a miss
    engine::Ref<engine::SpriteRenderer> spriteRendererMove2;  // optional
    int indexSoundTouch = 0;

    bool HasItsParts() const { return nailWoodNow && pointDrill && pointMoveUp && pointMoveDown && pointCheck && doMoveLoop; }
};
