/*
 * Keeps a body's settings in fields and mirrors them into a Box2D body while one exists, so they
 * can be set before enabling and outlive the body. OnEnable and OnDisable hand the component to
 * the world's bookkeeping; ApplySettings pushes the stored values in one go, while the setters
 * store first and then forward. Velocities are read back from the live body, not from the fields.
 * Forces, mass and pose queries first call Sync, so that they work on a world that has caught up
 * with the transforms. Degrees on this side become radians at the Box2D calls.
 */
#include "engine/physics/RigidBody2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromB2;
using detail::PhysicsAccess;
using detail::ToB2;

RigidBody2D::RigidBody2D() = default;

RigidBody2D::~RigidBody2D() {
    // Covers destruction while a body is still attached; without one there is nothing to take out
    // of the world.
    if (pose_.body) PhysicsAccess::RemoveBody(this);
}

void RigidBody2D::OnEnable() {
    PhysicsAccess::AddBody(this);
}
void RigidBody2D::OnDisable() {
    PhysicsAccess::RemoveBody(this);
}

// Order matters: the type goes first because Box2D ignores velocities on a static body, and
// ApplyMass goes last because changing the type or fixed rotation makes Box2D recompute the mass
// from the fixtures.
void RigidBody2D::ApplySettings() {
    b2Body* b = pose_.body;
    if (!b) return;
    b->SetType(type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                     : b2_staticBody);
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(linearDamping_);
    b->SetAngularDamping(angularDamping_);
    b->SetFixedRotation(constraints_ & FREEZE_ROTATION);
    b->SetBullet(continuous_);
    if (type_ != RigidbodyType2D::Static) {
        b->SetLinearVelocity(ToB2(velocity_));
        b->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
    }
    b->SetEnabled(simulated_);
    ApplyMass();
}

// Starts from the fixtures' mass each time, so repeated calls don't compound. A set mass then
// scales the inertia in proportion: fixtures of mass 4 with mass_ 2 give ratio 0.5 and half the
// inertia. A mass_ that is zero, negative or NaN leaves the automatic mass.
void RigidBody2D::ApplyMass() {
    b2Body* b = pose_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (useAutoMass_ || !(mass_ > 0)) return;
    b2MassData data;
    b->GetMassData(&data);
    float ratio = data.mass > 0 ? mass_ / data.mass : 0;
    data.I = ratio > 0 ? data.I * ratio : 0;
    data.mass = mass_;
    // A body with no area still turns: give it the inertia of a unit disc of its mass.
    if (!(data.I > 0)) data.I = 0.5f * mass_ * 0.25f + mass_ * b2Dot(data.center, data.center);
    b->SetMassData(&data);
}

void RigidBody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!pose_.body) return;
    // A move still under way belongs to the old type and must not be carried out under the new
    // one.
    pose_.pendingMove = pose_.movedLastStep = false;
    if (type == RigidbodyType2D::Static) velocity_ = {}, angularVelocity_ = 0;
    pose_.body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                        : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody);
    // SetType recomputed the mass from the fixtures, so a set mass has to be put back.
    ApplyMass();
    pose_.body->SetAwake(true);
}

void RigidBody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (pose_.body) pose_.body->SetEnabled(value);
}

Vector2 RigidBody2D::velocity() const {
    return pose_.body ? FromB2(pose_.body->GetLinearVelocity()) : velocity_;
}

void RigidBody2D::SetVelocity(Vector2 value) {
    velocity_ = value;
    // Updated with velocity_ so the kept copy doesn't hold an older request. The angular
    // counterpart below is kept in radians, unlike angularVelocity_.
    keptVelocity_ = value;
    if (pose_.body && type_ != RigidbodyType2D::Static) pose_.body->SetLinearVelocity(ToB2(value));
    // Zero doesn't wake the body, so stopping one that sleeps leaves it asleep.
    if (pose_.body && value != Vector2{}) pose_.body->SetAwake(true);
}

float RigidBody2D::angularVelocity() const {
    return pose_.body ? pose_.body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    keptAngularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (pose_.body && type_ != RigidbodyType2D::Static)
        pose_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (pose_.body && degreesPerSecond != 0) pose_.body->SetAwake(true);
}

void RigidBody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (pose_.body) {
        pose_.body->SetGravityScale(value);
        // Box2D doesn't integrate sleeping bodies, so a resting one would hang on under the old
        // gravity until something touched it.
        pose_.body->SetAwake(true);
    }
}

void RigidBody2D::SetLinearDamping(float value) {
    linearDamping_ = value;
    if (pose_.body) pose_.body->SetLinearDamping(value);
}

void RigidBody2D::SetAngularDamping(float value) {
    angularDamping_ = value;
    if (pose_.body) pose_.body->SetAngularDamping(value);
}

// Without a dynamic body there is no simulated mass: the result is 0 in automatic mode, otherwise
// the set value.
float RigidBody2D::mass() const {
    if (pose_.body && pose_.body->GetType() == b2_dynamicBody) {
        detail::Sync(detail::W(), false);
        return pose_.body->GetMass();
    }
    return useAutoMass_ ? 0.f : mass_;
}

void RigidBody2D::SetMass(float value) {
    mass_ = value;
    // Must precede ApplyMass, which ignores mass_ while automatic mass is on.
    useAutoMass_ = false;
    ApplyMass();
}

void RigidBody2D::SetUseAutoMass(bool value) {
    useAutoMass_ = value;
    ApplyMass();
}

// Only the rotation flag reaches Box2D here; FREEZE_ALL passes too, as 7 & 4 is nonzero. The
// position flags are just stored.
void RigidBody2D::SetConstraints(int flags) {
    constraints_ = flags;
    if (pose_.body) {
        pose_.body->SetFixedRotation(flags & FREEZE_ROTATION);
        if (flags & FREEZE_ROTATION) pose_.body->SetAngularVelocity(0);
        pose_.body->SetAwake(true);
    }
}

void RigidBody2D::SetContinuous(bool value) {
    continuous_ = value;
    if (pose_.body) pose_.body->SetBullet(value);
}

// Dropped, not queued, when there is no body. Box2D ignores forces on bodies that aren't dynamic;
// the `true` wakes a sleeping one.
void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!pose_.body) return;
    detail::Sync(detail::W(), false);
    if (mode == ForceMode2D::Force)
        pose_.body->ApplyForceToCenter(ToB2(force), true);
    else
        pose_.body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void RigidBody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!pose_.body) return;
    // The torque depends on the arm from the centre of mass to worldPoint, so a stale pose would
    // give the wrong spin. A force (0, 3) applied 2 units to the right of the centre gives torque
    // 6.
    detail::Sync(detail::W(), false);
    if (mode == ForceMode2D::Force)
        pose_.body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        pose_.body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!pose_.body) return;
    detail::Sync(detail::W(), false);
    if (mode == ForceMode2D::Force)
        pose_.body->ApplyTorque(torque, true);
    else
        pose_.body->ApplyAngularImpulse(torque, true);
}

Vector2 RigidBody2D::position() const {
    detail::Sync(detail::W(), false);
    return pose_.body ? FromB2(pose_.body->GetPosition()) : Vector2(transform()->position());
}

// Gives 0 without a body; the transform's angle is not consulted.
float RigidBody2D::rotation() const {
    detail::Sync(detail::W(), false);
    return pose_.body ? pose_.body->GetAngle() * kRad2Deg : 0.f;
}

Vector2 RigidBody2D::worldCenterOfMass() const {
    detail::Sync(detail::W(), false);
    return pose_.body ? FromB2(pose_.body->GetWorldCenter()) : position();
}

bool RigidBody2D::IsAwake() const {
    return pose_.body && pose_.body->IsAwake();
}

void RigidBody2D::WakeUp() {
    if (pose_.body) pose_.body->SetAwake(true);
}

}  // namespace engine
