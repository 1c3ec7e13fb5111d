#pragma once
// Pointer input on world colliders. A ColliderRaycaster2D on a camera's object lets the event system's
// pointer events reach the colliders that camera sees (asked before the sprite-bounds raycaster), for
// the layers of its mask, while it is enabled. Separately, behaviours implementing
// IColliderPointerHandler hear the press on a collider of their object, every frame while it is held,
// and the release; a press over the UI reaches no collider.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Camera;
class Collider2D;

class ColliderRaycaster2D : public Behaviour {
public:
    int eventMask = kAllLayers;

    // The colliders under a screen point as this raycaster's camera sees them, in query order.
    std::vector<Collider2D*> Raycast(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

// The world point under a screen point of a camera, on the z = 0 plane for a perspective camera.
bool ScreenToWorld2D(const Camera& camera, Vector2 screenPoint, Vector2& world);

namespace detail {
// The frame work of the press notices (installed with the physics world).
void ColliderPointerFrame();
}  // namespace detail

}  // namespace engine
