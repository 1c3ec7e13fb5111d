/*
 * Overrides engine-wide frame-rate, vertical-sync, layer-collision and layer-name settings while
 * the component is enabled, then puts the old ones back. OnEnable records each old value just
 * before overwriting it, and GiveBack writes the records back. The two before-lists run parallel
 * to the lists in applied_, so one index serves both. taken_ pairs the two halves: a second enable
 * records nothing, and a destroy after a disable restores nothing.
 */
#include "games/common/SceneSettings.h"

#include "engine/core/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace minigame {

void SceneSettings::OnEnable() {
    if (taken_) return;
    taken_ = true;
    applied_ = values;
    frameRate_ = engine::Time::targetFrameRate;
    vSyncCount_ = engine::QualitySettings::vSyncCount;
    if (values.targetFrameRate) engine::Time::targetFrameRate = *values.targetFrameRate;
    if (values.vSyncCount) engine::QualitySettings::vSyncCount = *values.vSyncCount;
    ignoredBefore_.clear();
    for (const CollisionPair& pair : values.collisionPairs) {
        // For a pair listed twice with collide false and not ignored before, this records false,
        // then true.
        ignoredBefore_.push_back(
            engine::Physics2D::GetIgnoreLayerCollision(LayerNumber(pair.a), LayerNumber(pair.b)));
        engine::Physics2D::IgnoreLayerCollision(LayerNumber(pair.a), LayerNumber(pair.b), !pair.collide);
    }
    layerNamesBefore_.clear();
    for (PhysicsLayer layer : values.physicsLayers) {
        layerNamesBefore_.push_back(engine::Physics2D::LayerToName(LayerNumber(layer)));
        engine::Physics2D::SetLayerName(LayerNumber(layer), std::string(LayerName(layer)));
    }
}

void SceneSettings::GiveBack() {
    if (!taken_) return;
    taken_ = false;
    // An option left empty was not overridden, so its current value stays.
    if (applied_.targetFrameRate) engine::Time::targetFrameRate = frameRate_;
    if (applied_.vSyncCount) engine::QualitySettings::vSyncCount = vSyncCount_;
    // Backwards, so a pair or a layer listed twice ends as it was before the first.
    for (size_t i = applied_.collisionPairs.size(); i-- > 0;) {
        const CollisionPair& pair = applied_.collisionPairs[i];
        engine::Physics2D::IgnoreLayerCollision(LayerNumber(pair.a), LayerNumber(pair.b), ignoredBefore_[i]);
    }
    for (size_t i = applied_.physicsLayers.size(); i-- > 0;)
        engine::Physics2D::SetLayerName(LayerNumber(applied_.physicsLayers[i]), layerNamesBefore_[i]);
}

}  // namespace minigame
