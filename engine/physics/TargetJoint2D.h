#pragma once
// Pulls the dynamic body on its object toward a world point, like a spring with a force limit (a pointer
// that follows the finger but is stopped by walls).
#include "engine/core/GameObject.h"

class b2Joint;

namespace engine {

class RigidBody2D;

namespace detail {
struct PhysicsAccess;
}

class TargetJoint2D : public Behaviour {
public:
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 worldPoint);
    float maxForce = 1000;      // newtons
    float frequency = 5;        // hertz of the spring
    float dampingRatio = 0.7f;  // 1: no overshoot

    // The joint as the world has it now (null while the body is missing).
    bool connected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    ~TargetJoint2D() override;

    // For the world: before each step; when Box2D or the body lets go of the joint.
    static void Prepare(TargetJoint2D* joint);
    static void JointGone(TargetJoint2D* joint);
    static void BodyGone(TargetJoint2D* joint, RigidBody2D* body);
    // World points of the joint's two ends (for the debug draw); false when not connected.
    bool Ends(Vector2& anchor, Vector2& targetPoint) const;

private:
    void Destroy();
    Vector2 target_;
    bool targetSet_ = false;
    b2Joint* joint_ = nullptr;
    RigidBody2D* body_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
