#pragma once
// The decoration mode's tap handler: every press on the lobby's pointer relay looks under the finger,
// on the tappable layer, for the registered tappable of the highest priority and taps it. Where
// priorities are equal the first the point query returns wins.
#include <cstdint>
#include <map>
#include <vector>

#include "core/helpers/InputHandler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "lobby/decoration/InteractableObject.h"

namespace LobbyDecoration {

class InteractManager : public engine::Behaviour {
public:
    // The layer the rooms put their tappable colliders on.
    static constexpr int kInteractableLayer = 8;
    static inline const char* kInteractableLayerName = "Interactable";

    engine::Ref<InputHandler> inputHandler;
    int numberOfRayHit = 10;
    int whatIsInteractable = 1 << kInteractableLayer;
    std::vector<engine::Ref<InteractableObject>> arrInteractableObjects;
    engine::Ref<engine::Camera> camera;  // the lobby camera; the main camera when not set
    std::vector<engine::Collider2D*> arrHits;
    int chapterIndex = -1;  // the chapter whose tappables the map holds, named in diagnostics

    // Listens to the relay and sizes the hit buffer; once, by the decoration manager at its start.
    void Init();
    // A new map from the current tappables (a collider registered twice keeps its first object).
    void Initialize();
    void AddObject(engine::Collider2D* key, InteractableObject* value);
    void LoadNewObjectArray(std::vector<engine::Ref<InteractableObject>> newArray);
    void OnClickPointer(const PointerEventData& pointerEventData);
    bool TryGetObject(const engine::Collider2D* key, InteractableObject*& interactableObject) const;
    size_t MapSize() const { return dictInteractableObject.size(); }

    void OnDestroy() override;

private:
    // Keyed by the collider's creation id: a destroyed collider's address may come back for another.
    std::map<uint64_t, engine::Ref<InteractableObject>> dictInteractableObject;
    int listener_ = 0;
    engine::Ref<InputHandler> subscribed_;
};

}  // namespace LobbyDecoration
