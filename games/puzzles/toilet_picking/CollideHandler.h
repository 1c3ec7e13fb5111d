#pragma once
// Finds what lies under the pointer: a guest to pick up, a container to drop it on, a seated guest, a
// broken toilet. Each scan collects at most `numberOfRayHit` colliders on its layers at the pointer's
// world point, keeps those that stand for one of its candidates, and takes the one whose position is
// nearest the point in x and y (the earlier hit on a tie).
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class DraggableObject;
class Guest;
class IContainer;
class Toilet;
namespace engine {
class Collider2D;
}

class CollideHandler : public engine::Behaviour {
public:
    int numberOfRayHit = 10;
    int whatIsInteractable = 0;  // layer masks
    int whatIsBroken = 0;

    // The tables filled while a level is built.
    std::unordered_map<const engine::Collider2D*, engine::Ref<DraggableObject>> dictDraggableObjects;
    std::unordered_map<const engine::Collider2D*, IContainer*> dictContainers;
    std::vector<engine::Collider2D*> arrHits;

    // A fresh buffer and two empty tables.
    void Init();

    // At the pointer's screen position.
    bool ScanDraggableObject(engine::Vector2 screenPosition, DraggableObject*& found);
    bool ScanContainer(engine::Vector2 screenPosition, IContainer*& found);
    bool ScanGuest(engine::Vector2 screenPosition, Guest*& found);
    bool ScanBrokenToilet(engine::Vector2 screenPosition, Toilet*& found);

    void AddDragObject(const engine::Collider2D* collider, DraggableObject* draggable);
    // Added only when the collider is not in the table yet.
    void AddContainer(const engine::Collider2D* collider, IContainer* container);
    void RemoveDragObject(const engine::Collider2D* collider);
    void RemoveContainer(const engine::Collider2D* collider);

    // The pointer's screen position as a world point with z = 0, through the scene's camera.
    static engine::Vector3 WorldPoint(engine::Vector2 screenPosition);

private:
    // The hits at the point, at most numberOfRayHit, in the world's order.
    int Hits(engine::Vector2 screenPosition, int layerMask, engine::Vector2& point);
};
