/*
 * Turns a press on the pointer relay into at most one OnClick on a room object. Init subscribes to
 * the relay and sizes the hit buffer, while LoadNewObjectArray swaps in a room's tappables and
 * rebuilds the map from collider id to object. A press then asks physics for the colliders at the
 * pointer, looks them up in that map and taps the winner. Until both the buffer and the map are
 * filled, presses tap nothing.
 */
#include "lobby/decoration/InteractManager.h"

#include <climits>
#include <span>

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/util/Log.h"

namespace LobbyDecoration {

void InteractManager::Init() {
    engine::Physics2D::SetLayerName(kInteractableLayer, kInteractableLayerName);
    // A zero or negative count gives an empty buffer, which makes OnClickPointer return at once.
    arrHits.assign(static_cast<size_t>(std::max(0, numberOfRayHit)), nullptr);
    // Dropping the old subscription first keeps a repeated Init from tapping twice per press.
    // subscribed_ remembers which relay holds the listener, even if inputHandler is changed later.
    if (subscribed_) subscribed_->pointerDownAction.RemoveListener(listener_);
    subscribed_ = inputHandler;
    if (!inputHandler) return;
    listener_ = inputHandler->pointerDownAction.AddListener(
        this, [this](const PointerEventData& eventData) { OnClickPointer(eventData); });
}

void InteractManager::OnDestroy() {
    if (subscribed_) subscribed_->pointerDownAction.RemoveListener(listener_);
}

void InteractManager::Initialize() {
    dictInteractableObject.clear();
    for (const auto& object : arrInteractableObjects)
        if (object) AddObject(object->DetectCollider(), object.get());
}

void InteractManager::AddObject(engine::Collider2D* key, InteractableObject* value) {
    if (!key || !value) return;
    auto [found, added] = dictInteractableObject.try_emplace(key->creationId(), value);
    if (added) return;
    // An authoring slip in a room: say where, and keep the object that came first.
    engine::Log::Error("InteractManager: chapter {}: collider '{}' is registered twice (by '{}' and '{}')",
                       chapterIndex, key->gameObject()->name,
                       found->second ? found->second->gameObject()->name : "?", value->gameObject()->name);
}

void InteractManager::LoadNewObjectArray(std::vector<engine::Ref<InteractableObject>> newArray) {
    arrInteractableObjects = std::move(newArray);
    Initialize();
}

bool InteractManager::TryGetObject(const engine::Collider2D* key,
                                   InteractableObject*& interactableObject) const {
    interactableObject = nullptr;
    if (!key) return false;
    auto found = dictInteractableObject.find(key->creationId());
    // A collider on the layer that was not registered, or whose object reference is empty, counts
    // as a miss and the search goes on.
    if (found == dictInteractableObject.end() || !found->second) return false;
    interactableObject = found->second.get();
    return true;
}

void InteractManager::OnClickPointer(const PointerEventData& /*pointerEventData*/) {
    if (arrHits.empty()) return;
    engine::Camera* view = camera ? camera.get() : engine::Camera::main();
    if (!view) return;
    // Where the pointer is now, not where the event says it was pressed.
    const engine::Vector2 screen = engine::Input::mousePosition();
    const engine::Vector3 world = view->ScreenToWorldPoint({screen.x, screen.y, 0});
    const int hits = engine::Physics2D::OverlapPoint(
        {world.x, world.y}, std::span(arrHits.data(), arrHits.size()), whatIsInteractable, view);
    InteractableObject* best = nullptr;
    int bestPriority = INT_MIN;
    for (int i = 0; i < hits; ++i) {
        InteractableObject* candidate = nullptr;
        if (!TryGetObject(arrHits[static_cast<size_t>(i)], candidate)) continue;
        // The comparison is strict, so hits with priorities 2, 5 and 5 tap the second one.
        if (candidate->PriorityOrder() > bestPriority) {
            best = candidate;
            bestPriority = candidate->PriorityOrder();
        }
    }
    if (best) best->OnClick();
}

}  // namespace LobbyDecoration
