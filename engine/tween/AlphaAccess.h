#pragma once
// Where a fade finds an object's alpha. The UI registers its canvas groups and images here; until then
// tests and plain objects register their own accessor.
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"

namespace engine {

struct AlphaAccessor {
    std::function<float()> get;
    std::function<void(float)> set;
};

class AlphaAccess {
public:
    // Replaces any accessor the object had; forgotten when the object is destroyed.
    static void Register(GameObject* object, AlphaAccessor accessor);
    static void Unregister(GameObject* object);
    static std::optional<AlphaAccessor> Find(GameObject* object);
};

}  // namespace engine
