/*
 * Finds the colliders under the pointer and reports to them by two separate routes. For the event
 * system, one shared function asks the cameras that have an enabled ColliderRaycaster2D, from the
 * last to the first. For IColliderPointerHandler, ColliderPointerFrame polls Input, looks through
 * the main camera only and remembers the pressed collider until release. Both routes use
 * ScreenToWorld2D and leave out layer 2.
 */
#include "engine/physics/ColliderInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Asked before the sprite-bounds raycaster the app registers at priority 0.
constexpr int kColliderRaycasterPriority = 10;
constexpr int kIgnoreRaycastLayer = 2;

// An eventSystemId of 0 means the shared raycast function isn't registered yet.
struct InputState {
    std::vector<ColliderRaycaster2D*> raycasters;
    int eventSystemId = 0;
    Ref<Collider2D> pressed;
};

InputState& S() {
    // Never freed, so a raycaster disabled during static destruction still finds it.
    static InputState* state = new InputState();
    return *state;
}

std::vector<GameObject*> RaycastAllCameras(Vector2 screenPoint) {
    auto cameras = Camera::allCameras();
    // Front to back: the camera drawn last sees first.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        auto* raycaster = (*it)->GetComponent<ColliderRaycaster2D>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        std::vector<GameObject*> out;
        for (Collider2D* c : raycaster->Raycast(screenPoint)) out.push_back(c->gameObject());
        // Hits of different cameras aren't merged: the first camera with any hit answers alone.
        if (!out.empty()) return out;
    }
    return {};
}

template <class Fn>
void Tell(Collider2D* c, Fn&& fn) {
    // Handlers are gathered before any is called, since a callback may add or remove components;
    // each is checked again just before its turn.
    std::vector<Ref<Behaviour>> list;
    auto collect = [&list](GameObject* go) {
        for (auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get());
                b && dynamic_cast<IColliderPointerHandler*>(b) && b->live())
                list.emplace_back(b);
    };
    collect(c->gameObject());
    // Handlers on the body's object hear it too when the collider sits on a child; the comparison
    // keeps a shared object from being told twice.
    if (RigidBody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        collect(rb->gameObject());
    for (auto& ref : list)
        if (Behaviour* b = ref.get(); b && b->live()) fn(*dynamic_cast<IColliderPointerHandler*>(b));
}

Collider2D* ColliderUnderPointer(Vector2 screenPoint) {
    Camera* camera = Camera::main();
    Vector2 world;
    if (!camera || !ScreenToWorld2D(*camera, screenPoint, world)) return nullptr;
    return Physics2D::OverlapPoint(world, ~(1 << kIgnoreRaycastLayer));
}

}  // namespace

bool ScreenToWorld2D(const Camera& camera, Vector2 screenPoint, Vector2& world) {
    CameraView view = camera.View();
    if (view.projection == CameraProjection::Orthographic) {
        world = Vector2(view.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}));
        return true;
    }
    Vector3 origin, direction;
    view.ScreenRay(screenPoint, origin, direction);
    if (std::fabs(direction.z) < 1e-6f) return false;
    // Where the ray meets z = 0: from z = -10 with direction z 0.5, t is 20. A ray parallel to the
    // plane or pointing away from it fails and leaves world unset.
    float t = -origin.z / direction.z;
    if (t < 0) return false;
    world = Vector2(origin + direction * t);
    return true;
}

std::vector<Collider2D*> ColliderRaycaster2D::Raycast(Vector2 screenPoint) const {
    auto* camera = GetComponent<Camera>();
    Vector2 world;
    if (!camera || !ScreenToWorld2D(*camera, screenPoint, world)) return {};
    return Physics2D::OverlapPointAll(world, eventMask & ~(1 << kIgnoreRaycastLayer));
}

void ColliderRaycaster2D::OnEnable() {
    auto& s = S();
    s.raycasters.push_back(this);
    // Registered once, by the first raycaster enabled, and kept after OnDisable; RaycastAllCameras
    // skips the disabled ones.
    if (s.eventSystemId == 0)
        s.eventSystemId = EventSystem::AddWorldRaycaster(RaycastAllCameras, kColliderRaycasterPriority);
}

void ColliderRaycaster2D::OnDisable() {
    std::erase(S().raycasters, this);
}

namespace detail {

void ColliderPointerFrame() {
    auto& s = S();
    // The frame of the press sends press and not held. A press over the UI stores no collider, so
    // no held or release follows from it.
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI()) {
        s.pressed = ColliderUnderPointer(Input::mousePosition());
        if (Collider2D* c = s.pressed.get()) Tell(c, [](IColliderPointerHandler& h) { h.OnColliderPress(); });
    } else if (Input::GetMouseButton(0)) {
        if (Collider2D* c = s.pressed.get()) Tell(c, [](IColliderPointerHandler& h) { h.OnColliderHeld(); });
    }
    // A button no longer held also ends the press, even without an up edge. Press and release
    // within one frame both arrive in this call, and the release goes to the collider first
    // pressed, wherever the pointer is now.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
        Collider2D* c = s.pressed.get();
        s.pressed = nullptr;
        if (c) Tell(c, [](IColliderPointerHandler& h) { h.OnColliderRelease(); });
    }
}

}  // namespace detail
}  // namespace engine
