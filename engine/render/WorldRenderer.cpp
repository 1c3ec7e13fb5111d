#include "engine/render/WorldRenderer.h"

#include <cmath>

#include "engine/render/DepthCanvas.h"

namespace engine {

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
    Transform* t = transform();
    Vector3 o = t->InverseTransformPoint(origin);
    Vector3 d = t->InverseTransformPoint(origin + direction) - o;
    if (std::fabs(d.z) < 1e-7f) return false;  // seen edge on
    float along = -o.z / d.z;
    // An orthographic camera shows objects on either side of its plane; a pinhole only in front.
    if (view.projection == CameraProjection::Perspective && along < 0) return false;
    Vector3 hit = o + d * along;
    local = {hit.x, hit.y};
    return true;
}

}  // namespace engine
