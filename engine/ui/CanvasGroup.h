#pragma once
// Settings for a whole subtree: alpha multiplies the drawing of everything below; interactable false
// disables the buttons, toggles and fields below; blocksRaycasts false makes the subtree transparent to
// the pointer, so clicks reach what lies beneath. Nested groups combine (alphas multiply).
#include "engine/core/GameObject.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when any enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject* go);
};

}  // namespace engine
