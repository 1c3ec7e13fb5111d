#pragma once
// The waiting room: the places where the player's guests stand until they are dragged to a toilet, in
// order. The number of places bounds the guests of a level.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "games/puzzles/toilet_picking/ToiletSlots.h"

class WaitingRoom : public engine::Behaviour, public IContainer {
public:
    engine::Ref<engine::Collider2D> detectCollider;
    std::vector<std::unique_ptr<WaitingSlot>> arrSlots;

    void EnterContainer(Guest& guest) override;
    bool IsGuestInRoom(const Guest& guest) const;
    // The first free place, or null.
    WaitingSlot* TryGetSlot() const;
    // Some place has an owner.
    bool IsContainGuests() const;
    int NumberOfSlot() const { return static_cast<int>(arrSlots.size()); }

    engine::Transform* ContainerTf() const override { return transform(); }
    engine::Collider2D* DetectCollider() const override { return detectCollider.get(); }
};
