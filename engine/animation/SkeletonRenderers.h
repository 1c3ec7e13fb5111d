#pragma once
// Skeletons on screen: WorldSkeleton is drawn through the cameras (world units), UiSkeleton in its
// canvas among the UI (reference pixels, canvas-group alpha and masks apply). Both hold a Skeleton
// and its AnimationState, and advance in the frame's animation phase in game time (frozen at time
// scale 0) or in unscaled time.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonHost {
public:
    virtual ~SkeletonHost() = default;

    // data/rigs/NAME.json. A rig swapped at run time keeps the skin when the new rig has it and
    // starts with no animation. False (the old rig kept) when the rig cannot be loaded.
    bool SetRig(const std::string& rigName);
    bool SetRigData(std::shared_ptr<const RigData> rig);
    const std::string& rigName() const { return rigName_; }

    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    bool SetSkin(const std::string& skin);
    bool HasSkin(const std::string& skin) const { return skeleton_ && skeleton_->HasSkin(skin); }
    void ResetSlots();  // slots back to their set-up colour and attachment
    void ResetPose();   // bones and slots back to the set-up pose
    // Poses the skeleton from its tracks now, without waiting for the frame's animation phase.
    void ApplyNow();

    Color tint = Color::white();  // multiplies every slot, alpha included (tweens fade it)
    bool useUnscaledTime = false;

protected:
    void Advance();
    void DrawSlots(Painter& painter, const std::function<Vector2(Vector2)>& toScreen, float pixelsPerUnit,
                   Color multiplier) const;

private:
    std::string rigName_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

class WorldSkeleton : public WorldRenderer, public SkeletonHost, public IAnimated {
public:
    void OnEnable() override { animation_system::Join(this, this); }
    void OnDisable() override { animation_system::Leave(this); }
    void EvaluateAnimation() override { Advance(); }
    void Draw(const CameraView& view, Painter& painter) override;
};

class UiSkeleton : public Graphic, public SkeletonHost, public IAnimated {
public:
    UiSkeleton() { raycastTarget = false; }  // a figure, not a button: presses go to what is beneath
    void OnEnable() override { animation_system::Join(this, this); }
    void OnDisable() override { animation_system::Leave(this); }
    void EvaluateAnimation() override { Advance(); }
    void Draw(UIDrawContext& ctx) override;
};

}  // namespace engine
