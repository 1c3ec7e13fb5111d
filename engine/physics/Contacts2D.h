#pragma once
// What a behaviour hears about 2D contacts. Notices go to the live behaviours of the collider's own
// object and of its body's object; they are queued during the physics step and dispatched after it,
// in the same order on every run, so handlers may destroy, create, re-parent, disable or retype bodies.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point;         // world units
    Vector2 normal;        // from the receiver's collider toward the other
    float separation = 0;  // negative while they overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the other side's collider
    RigidBody2D* rigidbody = nullptr;      // the other side's body; null for scenery
    Collider2D* otherCollider = nullptr;   // the receiver's own collider of the pair
    Vector2 relativeVelocity;              // the other's velocity minus the receiver's, at first touch
    std::vector<ContactPoint2D> contacts;  // empty on exit
    GameObject* gameObject() const;        // the other side's object
};

// Inherit on a behaviour to hear solid contacts.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

// Inherit on a behaviour to hear trigger overlaps: enter once, stay every physics step after it, exit once.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// Inherit on a behaviour to hear the pointer on a world collider of its object: the press, every frame
// while it is held (wherever the pointer goes), and the release.
class IColliderPointerHandler {
public:
    virtual ~IColliderPointerHandler() = default;
    virtual void OnColliderPress() {}
    virtual void OnColliderHeld() {}
    virtual void OnColliderRelease() {}
};

}  // namespace engine
