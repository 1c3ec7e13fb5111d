/*
 * Keeps one process-wide list of live renderers and does the shared geometry between an object's
 * local space and the screen. Construction appends to the list, and destruction removes in
 * constant time through the index each renderer stores. Project takes local points to the screen;
 * ScreenToLocalPlane goes the other way, from a screen point to the object's z = 0 plane.
 */
#include "engine/render/WorldRenderer.h"

#include <cmath>

#include "engine/render/DepthCanvas.h"

namespace engine {
namespace {
std::vector<WorldRenderer*>& Registered() {
    static std::vector<WorldRenderer*> renderers;
    return renderers;
}
}  // namespace

WorldRenderer::WorldRenderer() {
    MarkKind(ComponentKind::WorldRenderer);
    auto& renderers = Registered();
    registered_ = renderers.size();
    renderers.push_back(this);
}

WorldRenderer::~WorldRenderer() {
    // The last one takes its place.
    auto& renderers = Registered();
    // With [A, B, C], removing A gives [C, B] and C's index becomes 0. The last renderer is simply
    // assigned to itself before the pop.
    renderers[registered_] = renderers.back();
    renderers[registered_]->registered_ = registered_;
    renderers.pop_back();
}

const std::vector<WorldRenderer*>& WorldRenderer::all() {
    return Registered();
}

WorldPose WorldPose::Of(const Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale()};
}

void WorldRenderer::DrawDepth(const CameraView& view, DepthCanvas& canvas) {
    Draw(view, canvas.PainterAt(view.ToView(DepthSortPoint()).z));
}

Vector3 WorldRenderer::DepthSortPoint() const {
    return transform()->position();
}

bool WorldRenderer::HitTest(const CameraView&, Vector2) const {
    return false;
}

bool WorldRenderer::Project(const CameraView& view, const WorldPose& pose, const std::vector<Vector3>& local,
                            std::vector<Vector2>& screen) {
    // On false, screen holds just the points before the failing one, so it must not be drawn.
    screen.clear();
    screen.reserve(local.size());
    for (const Vector3& p : local) {
        Vector3 v = view.ToView(pose.Apply(p));
        if (!view.InFront(v.z)) return false;
        Vector3 s = view.ViewToScreen(v);
        screen.push_back({s.x, s.y});
    }
    return true;
}

bool WorldRenderer::ScreenToLocalPlane(const CameraView& view, Vector2 screenPoint, Vector2& local) const {
    Vector3 origin, direction;
    view.ScreenRay(screenPoint, origin, direction);
    // Transform::InverseTransformPoint's sums, with the pose read once for both points.
    const WorldPose pose = WorldPose::Of(*transform());
    const Quaternion inverse = pose.rotation.Inverse();
    auto toLocal = [&](Vector3 world) {
        Vector3 v = inverse * (world - pose.position);
        // A zero scale gives 0 instead of infinity. With scale z at 0, d.z becomes 0 and the
        // edge-on test rejects the hit.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
        return Vector3{div(v.x, pose.scale.x), div(v.y, pose.scale.y), div(v.z, pose.scale.z)};
    };
    Vector3 o = toLocal(origin);
    // Subtracting two converted points cancels the translation and leaves a pure direction.
    Vector3 d = toLocal(origin + direction) - o;
    if (std::fabs(d.z) < 1e-7f) return false;  // seen edge on
    // Solves o.z + d.z * along = 0: o.z = 6 and d.z = -2 give along = 3.
    float along = -o.z / d.z;
    // An orthographic camera shows objects on either side of its plane; a pinhole only in front.
    if (view.projection == CameraProjection::Perspective && along < 0) return false;
    Vector3 hit = o + d * along;
    local = {hit.x, hit.y};
    return true;
}

}  // namespace engine
