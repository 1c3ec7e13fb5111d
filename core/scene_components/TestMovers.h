#pragma once
// Two test components for trying a scene by hand: AddForce pushes its body with the arrow keys (up
// before right before left, one direction a frame); MoveObject lets the pointer drag its object by its
// collider.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"

class AddForce : public engine::Behaviour {
public:
    engine::Ref<engine::RigidBody2D> rb;  // found at start
    float jumpForce = 20;
    bool isGrounded = false;  // authored, not used

    void Start() override;
    void Update() override;
};

class MoveObject : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointMove;
    engine::Ref<engine::Collider2D> collider2D;
    float deltaX = 0, deltaY = 0;  // where the pointer holds it
    bool isCanMove = false;
    bool isStopMove = false;

    void Start() override;
    void Update() override;
    void SetStopMove(bool stop) { isStopMove = stop; }
};
