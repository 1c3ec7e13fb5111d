#pragma once
// Settings for a whole subtree: alpha multiplies the drawing of everything below; interactable false
// disables the buttons, toggles and fields below; blocksRaycasts false makes the subtree transparent to
// the pointer, so clicks reach what lies beneath. Nested groups combine (alphas multiply).
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when any enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject* go);
    // The groups on the object and above it (enabled or not): which ones they are changes only with
    // this version, so callers may keep the list and read the groups' settings live.
    static std::vector<Ref<CanvasGroup>> GroupsAbove(const GameObject* go);
    static uint64_t GroupsVersion();
};

}  // namespace engine
