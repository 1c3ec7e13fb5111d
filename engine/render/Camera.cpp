/*
 * Keeps the list of existing cameras and does the projection maths between world, screen and
 * viewport. A camera adds itself to the list when constructed; main() and allCameras() filter that
 * shared list and put it in hierarchy order before choosing from it or sorting it by depth. The
 * conversions go through a CameraView, a snapshot of transform and lens whose values are clamped
 * as it is taken, and later divisions rely on those clamps. A snapshot does not follow later
 * changes to its camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/HierarchyPlace.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Every camera in existence, in creation order; few enough that filtering them costs nothing.
std::vector<Camera*>& Cameras() {
    // Built on first use, so a camera constructed during static initialisation already finds the
    // list.
    static std::vector<Camera*> cameras;
    return cameras;
}

// The active, enabled cameras in hierarchy order.
std::vector<Camera*> LiveCameras() {
    std::vector<Camera*> live;
    for (Camera* camera : Cameras())
        if (camera->isActiveAndEnabled()) live.push_back(camera);
    if (live.size() < 2) return live;
    // Places are worked out once per camera, not inside the comparator. They compare element by
    // element: {0, 2} sorts before {1}, and {0} before {0, 2}.
    std::vector<std::pair<std::vector<size_t>, Camera*>> placed(live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        detail::HierarchyPlace(live[i]->transform(), placed[i].first);
        placed[i].second = live[i];
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < live.size(); ++i) live[i] = placed[i].second;
    return live;
}

}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    // Without this, LiveCameras would call through a dangling pointer.
    std::erase(Cameras(), this);
}

CameraView CameraView::Of(const Camera& camera, float screenWidth, float screenHeight) {
    CameraView view;
    Transform* t = camera.transform();
    view.position = t->position();
    view.rotation = t->rotation().Normalized();
    view.inverseRotation = view.rotation.Inverse();
    view.projection = camera.projection;
    // Guard the divisions below against authored zeros.
    view.orthographicSize = std::fabs(camera.orthographicSize) > 1e-6f ? camera.orthographicSize : 1e-6f;
    // At 0 degrees FocalPixels would divide by zero, and towards 180 the tangent of the half angle
    // grows without bound.
    view.fieldOfView = std::clamp(camera.fieldOfView, 1e-3f, 179.f);
    view.nearClipPlane = std::max(camera.nearClipPlane, 1e-4f);
    // A far plane set nearer than the near one collapses onto it.
    view.farClipPlane = std::max(camera.farClipPlane, view.nearClipPlane);
    view.screenWidth = std::max(screenWidth, 1.f);
    view.screenHeight = std::max(screenHeight, 1.f);
    view.cullingMask = camera.cullingMask;
    return view;
}

float CameraView::FocalPixels() const {
    // For a screen 1080 pixels high and 60 degrees: 540 / tan(30 degrees), about 935 pixels for
    // one unit at depth 1.
    return (screenHeight / 2) / std::tan(fieldOfView * kDeg2Rad / 2);
}

float CameraView::PixelsPerUnit(float depth) const {
    if (projection == CameraProjection::Orthographic) return screenHeight / (2 * orthographicSize);
    // Depths before the near plane, negative ones included, count as the near plane, so the result
    // stays positive and finite.
    return FocalPixels() / std::max(depth, nearClipPlane);
}

Vector3 CameraView::ViewToScreen(Vector3 v) const {
    // Unlike PixelsPerUnit this divides by the true depth, so a point behind a perspective camera
    // gets a negative scale and lands mirrored about the centre.
    float scale = projection == CameraProjection::Orthographic
                      ? PixelsPerUnit(0)
                      : FocalPixels() / (std::fabs(v.z) > 1e-6f ? v.z : 1e-6f);
    return {screenWidth / 2 + v.x * scale, screenHeight / 2 + v.y * scale, v.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    return ViewToScreen(ToView(world));
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    float scale = projection == CameraProjection::Orthographic ? PixelsPerUnit(0) : FocalPixels() / screen.z;
    if (!std::isfinite(scale) || scale == 0) scale = 1e6f;  // perspective at depth 0: the camera's own point
    // With the fallback scale, a pixel 960 from the centre moves the point by only 0.00096 units.
    Vector3 view{(screen.x - screenWidth / 2) / scale, (screen.y - screenHeight / 2) / scale, screen.z};
    return position + rotation * view;
}

void CameraView::ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    if (projection == CameraProjection::Orthographic) {
        // Orthographic rays are parallel: only the origin varies with the screen point, on the
        // plane through the camera's position.
        origin = ScreenToWorldPoint({screen.x, screen.y, 0});
        direction = rotation * Vector3::forward();
        return;
    }
    origin = position;
    direction = (ScreenToWorldPoint({screen.x, screen.y, 1}) - position).Normalized();
}

bool CameraView::MayShow(const Bounds& world) const {
    Vector3 corners[8];
    bool allNear = true, allFar = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 (binary 101) takes max x, min y and max z.
        corners[i] = ToView({i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                             i & 4 ? world.max.z : world.min.z});
        // An orthographic camera also draws what lies behind it, as InFront says, so the near
        // plane rejects nothing there.
        allNear = allNear && projection == CameraProjection::Perspective && corners[i].z < nearClipPlane;
        allFar = allFar && corners[i].z > farClipPlane;
    }
    if (allNear || allFar) return false;
    // Off a side: every corner beyond the same edge. Corners behind the camera project mirrored, so
    // only a box wholly in front is judged by the screen.
    if (projection == CameraProjection::Perspective)
        for (const Vector3& c : corners)
            if (c.z < nearClipPlane) return true;
    int left = 0, right = 0, below = 0, above = 0;
    for (const Vector3& c : corners) {
        Vector3 s = ViewToScreen(c);
        left += s.x < 0;
        right += s.x > screenWidth;
        below += s.y < 0;
        above += s.y > screenHeight;
    }
    // Errs towards true: a box with five corners off the left and the other three below the screen
    // is kept, though none of it may show.
    return left < 8 && right < 8 && below < 8 && above < 8;
}

// ---------------- Camera ----------------

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

CameraView Camera::View() const {
    // Builds a new snapshot on each call, so code converting many points should take one View()
    // and reuse it.
    return CameraView::Of(*this, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return View().ScreenToWorldPoint(screen);
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return View().WorldToScreenPoint(world);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = LiveCameras();
    // Stability keeps the hierarchy order from LiveCameras among cameras of equal depth.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : LiveCameras()) {
        // The first match in hierarchy order wins; depth plays no part.
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
