#pragma once
// The places a guest can stand (a waiting place, a toilet's seat) and what a dragged guest can be dropped
// on. Whether a guest sits on a toilet is always decided by the kind of slot it is connected to.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class Guest;
class Toilet;
namespace engine {
class Collider2D;
}

class Slot {
public:
    virtual ~Slot() = default;

    engine::Ref<engine::Transform> slotPos;  // the place itself
    engine::Ref<Guest> slotOwner;
    engine::Event<Guest*> OnSetOwner;

    virtual void SetSlotOwner(Guest* guest);
    Guest* Owner() const { return slotOwner.get(); }
    // Set only on a toilet's seat.
    virtual Toilet* SeatOf() const { return nullptr; }
};

class WaitingSlot : public Slot {};

class ToiletSlot : public Slot {
public:
    engine::Ref<Toilet> toilet;
    Toilet* SeatOf() const override;
};

class IContainer {
public:
    virtual ~IContainer() = default;
    virtual engine::Transform* ContainerTf() const = 0;
    virtual engine::Collider2D* DetectCollider() const = 0;
    virtual void EnterContainer(Guest& guest) = 0;
};
