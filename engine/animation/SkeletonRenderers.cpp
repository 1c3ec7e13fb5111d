/*
 * Holds a skeleton with its animation state, steps both once per frame and turns the slots into
 * painter calls. Loading a rig replaces the pair together, so a test of one covers both. Advance
 * moves the tracks and writes the pose; DrawSlots later reads that pose through a point mapping
 * supplied by the world or UI renderer.
 */
#include "engine/animation/SkeletonRenderers.h"

#include "engine/core/Time.h"
#include "engine/render/Geometry.h"
#include "engine/util/Log.h"

namespace engine {

bool SkeletonHost::SetRig(const std::string& rigName) {
    std::shared_ptr<const RigData> rig = LoadRig(rigName);
    if (!rig) {
        Log::Warn("Skeleton: rig \"{}\" is not available; keeping \"{}\"", rigName, rigName_);
        return false;
    }
    if (!SetRigData(std::move(rig))) return false;
    // SetRigData has just stored the rig's own name; the name it was requested by replaces that.
    rigName_ = rigName;
    return true;
}

bool SkeletonHost::SetRigData(std::shared_ptr<const RigData> rig) {
    if (!rig) return false;
    // Copied by value, because the old skeleton that owns the name is destroyed on the next line.
    std::string skin = skeleton_ ? skeleton_->skinName() : std::string();
    skeleton_ = std::make_unique<Skeleton>(rig);
    state_ = std::make_unique<AnimationState>(rig);
    // Asking HasSkin first avoids a warning when the new rig lacks the skin; the one chosen by the
    // constructor then stays.
    if (!skin.empty() && skeleton_->HasSkin(skin)) skeleton_->SetSkin(skin);
    rigName_ = rig->name;
    return true;
}

bool SkeletonHost::SetSkin(const std::string& skin) {
    return skeleton_ && skeleton_->SetSkin(skin);
}

void SkeletonHost::ResetSlots() {
    if (skeleton_) skeleton_->SetSlotsToSetupPose();
}

void SkeletonHost::ResetPose() {
    if (!skeleton_) return;
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

// Moves no track forward, unlike Advance, so it can be called between frames without changing
// playback time.
void SkeletonHost::ApplyNow() {
    if (skeleton_) state_->Apply(*skeleton_);
}

void SkeletonHost::Advance() {
    if (!skeleton_) return;
    // A handler may swap the rig: hold this frame's pair until the update is over.
    std::shared_ptr<const RigData> keep = skeleton_->rig();
    AnimationState* state = state_.get();
    state->Update(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    if (state_.get() == state) state_->Apply(*skeleton_);
}

// Slots are drawn in rig order, so later ones cover earlier ones.
void SkeletonHost::DrawSlots(Painter& painter, const std::function<Vector2(Vector2)>& toScreen,
                             float pixelsPerUnit, Color multiplier) const {
    if (!skeleton_) return;
    const Skeleton& sk = *skeleton_;
    const RigData& rig = sk.data();
    for (size_t i = 0; i < rig.slots.size(); ++i) {
        const AttachmentData* a = sk.AttachmentOf(static_cast<int>(i));
        if (!a) continue;
        Color color = multiplier * sk.slots()[i].color * a->color;
        if (color.a <= 0) continue;
        Affine2 local = Affine2::FromTRS(a->offset, Quaternion::Euler(0, 0, a->rotation), {1, 1, 1});
        Affine2 toSkeleton = sk.bones()[static_cast<size_t>(rig.slots[i].bone)].world * local;
        auto map = [&](Vector2 p) { return toScreen(toSkeleton.Apply(p)); };
        Rect box{-a->size.x / 2, -a->size.y / 2, a->size.x, a->size.y};
        const Vector2 corners[4] = {map({box.x, box.y}), map({box.xMax(), box.y}),
                                    map({box.xMax(), box.yMax()}), map({box.x, box.yMax()})};
        // A true result means the picture was drawn; otherwise the shape below takes its place.
        if (!a->sprite.empty() && painter.DrawSprite(a->sprite, corners, color)) continue;
        if (a->shape == AttachmentShape::Rectangle) {
            painter.FillQuad(corners, color);
            continue;
        }
        // Only sets how finely an ellipse is cut: a 2 x 1 ellipse at 50 pixels per unit, unscaled,
        // is sized for a 50 pixel radius.
        float scale = pixelsPerUnit * toSkeleton.UniformScale();
        std::vector<Vector2> outline =
            a->shape == AttachmentShape::Ellipse
                ? geometry::EllipseOutline(
                      {0, 0}, box.width / 2, box.height / 2,
                      geometry::CircleSegments(std::max(box.width, box.height) / 2 * scale))
                : geometry::RoundedRectOutline(box, std::min(box.width, box.height) / 4, 4);
        for (Vector2& p : outline) p = map(p);
        painter.FillPolygon(outline, color);
    }
}

void WorldSkeleton::Draw(const CameraView& view, Painter& painter) {
    WorldPose pose = WorldPose::Of(*transform());
    auto toScreen = [&](Vector2 p) {
        Vector3 s = view.WorldToScreenPoint(pose.Apply({p.x, p.y, 0}));
        return Vector2{s.x, s.y};
    };
    // Absolute values keep the size positive for a mirrored object, whose scale is negative.
    float scale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    DrawSlots(painter, toScreen, view.PixelsPerUnit(view.ToView(pose.position).z) * scale, tint);
}

void UiSkeleton::Draw(UIDrawContext& ctx) {
    DrawSlots(
        ctx.painter, [&](Vector2 p) { return ctx.Point(p); }, ctx.toScreen.UniformScale(),
        DrawColor(ctx) * tint);
}

}  // namespace engine
