/*
 * Keeps the table behind Object and Ref: constructing an Object claims a slot, and destroying it
 * empties the slot and raises its generation. Freed slots are reused, latest first, and the
 * generation keeps a handle to the former occupant from matching the new one. The table has no
 * lock.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 is the null handle and never used.
std::vector<SlotEntry>& Slots() {
    static std::vector<SlotEntry> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    auto& entry = Slots()[slot_];
    entry.object = nullptr;
    ++entry.generation;  // every Ref to this object now reads as null
    FreeSlots().push_back(slot_);
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    // Slot 0 passes this test but holds no object, so it gives null too.
    if (slot >= slots.size()) return nullptr;
    const auto& entry = slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

}  // namespace engine
