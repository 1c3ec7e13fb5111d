/*
 * Keeps a toilet's condition in two separate places: the status, which drives the collider and the
 * pictures, and the seat's owner, which decides whether a guest may sit. EnterContainer either
 * links the guest to the free seat and raises OnGuestEnter, or sends it back to its own slot
 * without raising it.
 */
#include "games/puzzles/toilet_picking/Toilet.h"

#include "engine/physics/Collider2D.h"
#include "games/puzzles/toilet_picking/Guest.h"

void Slot::SetSlotOwner(Guest* guest) {
    slotOwner = guest;
    OnSetOwner.Invoke(guest);
}

Toilet* ToiletSlot::SeatOf() const {
    return toilet.get();
}

void Toilet::Awake() {
    // The back pointer is what SeatOf returns, and how EnterContainer tells a toilet seat from
    // other slots.
    guestSlot.toilet = this;
}

void Toilet::SetStatus(ToiletStatus status) {
    toiletStatus = status;
    const bool usable = status == ToiletStatus::READY_TO_USE;
    if (detectCollider) detectCollider->SetEnabled(usable);
    for (size_t i = 0; i < arrToiletVisual.size(); ++i)
        if (arrToiletVisual[i]) arrToiletVisual[i]->SetActive((i == 0) == usable);
}

bool Toilet::IsOccupied() const {
    return toiletStatus != ToiletStatus::BROKEN && guestSlot.Owner() != nullptr;
}

void Toilet::EnterContainer(Guest& guest) {
    if (guestSlot.Owner()) {
        // Taken: the guest goes back where it belongs; one that sits on a toilet starts peeing again.
        Slot* own = guest.ConnectedSlot();
        if (guestSlot.Owner() == &guest || (own && own->SeatOf()))
            if (GuestAnimation* anim = guest.Anim()) anim->TogglePeeing();
        guest.GoToSlot();
        return;
    }
    guest.SetConnectedSlot(&guestSlot);
    guest.GoToSlot();
    OnGuestEnter.Invoke();
}

engine::Vector3 Toilet::GetGuestPos() const {
    return guestSlot.slotPos ? guestSlot.slotPos->position() : transform()->position();
}

void Toilet::RegisterIndexes(int column, int row) {
    columnIndex = column;
    rowIndex = row;
}
