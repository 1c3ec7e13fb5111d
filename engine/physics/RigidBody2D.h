#pragma once
// A 2D body. Its colliders are the Collider2D components on its object and on descendants that have no
// nearer body. A world unit is a metre; angles are degrees, angular velocity degrees per second.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/PoseSync.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

// Frozen axes, combinable as flags.
enum RigidbodyConstraints2D : int {
    CONSTRAINTS_NONE = 0,
    FREEZE_POSITION_X = 1,
    FREEZE_POSITION_Y = 2,
    FREEZE_POSITION = 3,
    FREEZE_ROTATION = 4,
    FREEZE_ALL = 7,
};

namespace detail {
struct PhysicsAccess;
}

class RigidBody2D : public Behaviour {
public:
    RigidBody2D();
    ~RigidBody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Switching keeps the pose; to static stops it.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // Off: no contacts, no gravity, no queries find its colliders.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float value);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float value);

    // The mass from the colliders' area and density, unless set.
    float mass() const;
    void SetMass(float value);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool value);

    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    // Continuous detection: a fast body does not pass through thin colliders.
    bool continuous() const { return continuous_; }
    void SetContinuous(bool value);

    // A force acts over the next step (change of velocity F dt / m); an impulse at once (I / m).
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose as the world has it (world units, degrees).
    Vector2 position() const;
    float rotation() const;
    Vector2 worldCenterOfMass() const;
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::PhysicsAccess;
    void ApplyMass();
    void ApplySettings();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float mass_ = 1;
    bool useAutoMass_ = true;
    int constraints_ = CONSTRAINTS_NONE;
    bool continuous_ = false;

    detail::PoseSync pose_;
    Vector2 keptVelocity_;  // a kinematic body's own velocity while code moves it
    float keptAngularVelocity_ = 0;
    Vector2 frozenPosition_;
    bool warnedTravelCap_ = false;
};

}  // namespace engine
