#include "games/puzzles/toilet_picking/WaitingRoom.h"

#include "games/puzzles/toilet_picking/Guest.h"

void WaitingRoom::EnterContainer(Guest& guest) {
    if (IsGuestInRoom(guest)) {
        guest.GoToSlot();
        return;
    }
    WaitingSlot* slot = TryGetSlot();
    if (!slot) return;  // every guest outside the room has a place kept for it: the level check sees to it
    slot->SetSlotOwner(&guest);
    guest.SetConnectedSlot(slot);
    guest.GoToSlot();
}

bool WaitingRoom::IsGuestInRoom(const Guest& guest) const {
    for (const auto& slot : arrSlots)
        if (slot->Owner() == &guest) return true;
    return false;
}

WaitingSlot* WaitingRoom::TryGetSlot() const {
    for (const auto& slot : arrSlots)
        if (!slot->Owner()) return slot.get();
    return nullptr;
}

bool WaitingRoom::IsContainGuests() const {
    for (const auto& slot : arrSlots)
        if (slot->Owner()) return true;
    return false;
}
