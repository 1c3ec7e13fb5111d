/*
 * Maps an object's slot number to the getter and setter that reach its alpha, with at most one
 * entry per slot and stale entries dropped when Find meets them.
 */
#include "engine/tween/AlphaAccess.h"

#include <unordered_map>

#include "engine/util/Log.h"

namespace engine {
namespace {

struct Registered {
    Ref<GameObject> object;  // a destroyed object (or a reused slot) reads as null: the entry is stale
    AlphaAccessor accessor;
};

std::unordered_map<uint32_t, Registered>& Registry() {
    // Never freed, so it can still be used by destructors that run during static teardown.
    static auto* registry = new std::unordered_map<uint32_t, Registered>();
    return *registry;
}

}  // namespace

void AlphaAccess::Register(GameObject* object, AlphaAccessor accessor) {
    if (!object || !accessor.get || !accessor.set) {
        Log::Warn("AlphaAccess::Register needs an object, a getter and a setter");
        return;
    }
    Registry()[object->slot()] = Registered{object, std::move(accessor)};
}

void AlphaAccess::Unregister(GameObject* object) {
    if (object) Registry().erase(object->slot());
}

std::optional<AlphaAccessor> AlphaAccess::Find(GameObject* object) {
    if (!object) return std::nullopt;
    auto& registry = Registry();
    auto it = registry.find(object->slot());
    if (it == registry.end()) return std::nullopt;
    // The slot may have passed to another object, so the stored reference must match the object
    // asked for.
    if (it->second.object.get() != object) {
        registry.erase(it);
        return std::nullopt;
    }
    return it->second.accessor;
}

}  // namespace engine
