/*
 * Turns a screen position into the draggable, container, seated guest or broken toilet under it. A
 * scan converts the position to a world point, has the physics world write overlapping colliders
 * into one shared buffer, and hands the filled part to a template that picks the nearest
 * candidate. Draggables and containers are recognised by collider through two tables, the other
 * two by searching the hit's parents. The buffer starts without room, so Init has to run before a
 * scan can find anything.
 */
#include "games/puzzles/toilet_picking/CollideHandler.h"

#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletSlots.h"

namespace {
// Of the hits that stand for a candidate, the one whose position is nearest the point in x and y; on
// equal distance the earlier hit stays.
template <class T, class Candidate>
bool Nearest(const std::vector<engine::Collider2D*>& hits, int count, engine::Vector2 point,
             Candidate candidate, T*& found) {
    // Cleared first, so the caller's pointer is null whenever the result is false.
    found = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        engine::Transform* at = nullptr;
        T* thing = candidate(hits[static_cast<size_t>(i)], at);
        if (!thing || !at) continue;
        const engine::Vector3 p = at->position();
        const float distance = engine::Vector2::Distance({p.x, p.y}, point);
        // With distances 0.8, 0.3 and 0.3 the second hit is kept, since 0.3 is not below 0.3.
        // Starting at infinity lets the first candidate in.
        if (distance < best) {
            best = distance;
            found = thing;
        }
    }
    return found != nullptr;
}
}  // namespace

void CollideHandler::Init() {
    // A negative numberOfRayHit gives an empty buffer; cast to size_t directly it would become an
    // enormous size. Colliders must be registered after this call, because both tables are emptied
    // below.
    arrHits.assign(static_cast<size_t>(std::max(0, numberOfRayHit)), nullptr);
    dictDraggableObjects.clear();
    dictContainers.clear();
}

engine::Vector3 CollideHandler::WorldPoint(engine::Vector2 screenPosition) {
    engine::Camera* camera = minigame::MainCamera();
    // Without a camera, screen coordinates pass through unchanged as world coordinates.
    if (!camera) return {screenPosition.x, screenPosition.y, 0};
    engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    world.z = 0;
    return world;
}

int CollideHandler::Hits(engine::Vector2 screenPosition, int layerMask, engine::Vector2& point) {
    const engine::Vector3 world = WorldPoint(screenPosition);
    point = {world.x, world.y};
    // The point is already written for the caller here, even though the query is skipped.
    if (arrHits.empty()) return 0;
    return engine::Physics2D::OverlapPoint(point, std::span<engine::Collider2D*>(arrHits), layerMask);
}

bool CollideHandler::ScanDraggableObject(engine::Vector2 screenPosition, DraggableObject*& found) {
    engine::Vector2 point;
    const int count = Hits(screenPosition, whatIsInteractable, point);
    return Nearest<DraggableObject>(
        arrHits, count, point,
        [this](engine::Collider2D* hit, engine::Transform*& at) -> DraggableObject* {
            auto it = dictDraggableObjects.find(hit);
            // An entry whose Ref has become empty counts as no hit.
            if (it == dictDraggableObjects.end() || !it->second) return nullptr;
            at = it->second->transform();
            return it->second.get();
        },
        found);
}

bool CollideHandler::ScanContainer(engine::Vector2 screenPosition, IContainer*& found) {
    engine::Vector2 point;
    const int count = Hits(screenPosition, whatIsInteractable, point);
    return Nearest<IContainer>(
        arrHits, count, point,
        [this](engine::Collider2D* hit, engine::Transform*& at) -> IContainer* {
            auto it = dictContainers.find(hit);
            if (it == dictContainers.end() || !it->second) return nullptr;
            // Distance is measured to the container's own transform, not to the collider that was
            // hit.
            at = it->second->ContainerTf();
            return it->second;
        },
        found);
}

bool CollideHandler::ScanGuest(engine::Vector2 screenPosition, Guest*& found) {
    engine::Vector2 point;
    const int count = Hits(screenPosition, whatIsInteractable, point);
    return Nearest<Guest>(
        arrHits, count, point,
        [](engine::Collider2D* hit, engine::Transform*& at) -> Guest* {
            Guest* guest = hit->gameObject()->GetComponentInParent<Guest>();
            // The player's guests are skipped, so one lying over a seated guest cannot be returned
            // in its place.
            if (!guest || guest->IsPlayer()) return nullptr;
            at = guest->transform();
            return guest;
        },
        found);
}

bool CollideHandler::ScanBrokenToilet(engine::Vector2 screenPosition, Toilet*& found) {
    engine::Vector2 point;
    const int count = Hits(screenPosition, whatIsBroken, point);
    return Nearest<Toilet>(
        arrHits, count, point,
        [](engine::Collider2D* hit, engine::Transform*& at) -> Toilet* {
            Toilet* toilet = hit->gameObject()->GetComponentInParent<Toilet>();
            if (toilet) at = toilet->transform();
            return toilet;
        },
        found);
}

void CollideHandler::AddDragObject(const engine::Collider2D* collider, DraggableObject* draggable) {
    // Adding a collider again replaces its entry, unlike AddContainer, which keeps the first.
    if (collider && draggable) dictDraggableObjects[collider] = draggable;
}

void CollideHandler::AddContainer(const engine::Collider2D* collider, IContainer* container) {
    // The table holds a plain pointer, so the container must outlive its entry or be taken out
    // with RemoveContainer first.
    if (collider && container) dictContainers.try_emplace(collider, container);
}

void CollideHandler::RemoveDragObject(const engine::Collider2D* collider) {
    dictDraggableObjects.erase(collider);
}

void CollideHandler::RemoveContainer(const engine::Collider2D* collider) {
    dictContainers.erase(collider);
}
