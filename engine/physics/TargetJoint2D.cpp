/*
 * Keeps a Box2D mouse joint in step with this component's settings. Enabling puts the component in
 * the world's joint list, and Prepare then creates, updates or drops the joint to suit the current
 * body. The target lives in the component, so it outlasts any one joint; joint_ and body_ are set
 * and cleared together.
 */
#include "engine/physics/TargetJoint2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::PhysicsAccess;
using detail::ToB2;

void TargetJoint2D::SetTarget(Vector2 worldPoint) {
    target_ = worldPoint;
    targetSet_ = true;
    // Without a joint the point is just stored, and Prepare hands it over on creating one.
    if (joint_) static_cast<b2MouseJoint*>(joint_)->SetTarget(ToB2(worldPoint));
}

void TargetJoint2D::OnEnable() {
    auto& w = detail::W();
    if (!registered_) w.joints.push_back(this);
    registered_ = true;
    // Until SetTarget is called, each enabling aims at the object's present position.
    if (!targetSet_) target_ = transform()->position();
}

void TargetJoint2D::OnDisable() {
    Destroy();
    if (registered_) std::erase(detail::W().joints, this);
    registered_ = false;
}

// Leaves the world's list, which would otherwise keep a pointer to a dead component.
TargetJoint2D::~TargetJoint2D() {
    if (registered_) OnDisable();
}

void TargetJoint2D::Destroy() {
    if (joint_) {
        joint_->GetUserData().pointer = 0;
        detail::W().b2->DestroyJoint(joint_);
    }
    joint_ = nullptr;
    body_ = nullptr;
}

void TargetJoint2D::Prepare(TargetJoint2D* j) {
    RigidBody2D* rb = j->GetComponent<RigidBody2D>();
    b2Body* body = rb ? PhysicsAccess::B2(rb) : nullptr;
    // A joint tied to another body is dropped first, so the code below can build a new one in the
    // same call.
    if (j->joint_ && j->body_ != rb) j->Destroy();
    if (body && body->GetType() == b2_dynamicBody) {
        auto* mouse = static_cast<b2MouseJoint*>(j->joint_);
        if (!mouse) {
            auto& w = detail::W();
            b2MouseJointDef def;
            def.bodyA = w.ground;
            def.bodyB = body;
            // The joint holds the body at its centre; the target is then set to pull that point along.
            def.target = body->GetWorldCenter();
            def.maxForce = j->maxForce;
            b2LinearStiffness(def.stiffness, def.damping, j->frequency, j->dampingRatio, def.bodyA,
                              def.bodyB);
            def.userData.pointer = reinterpret_cast<uintptr_t>(j);
            j->joint_ = w.b2->CreateJoint(&def);
            j->body_ = rb;
            static_cast<b2MouseJoint*>(j->joint_)->SetTarget(ToB2(j->target_));
        } else {
            float stiffness = 0, damping = 0;
            // Stiffness depends on the body masses as well as the frequency, so it is worked out
            // again each time.
            b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, mouse->GetBodyA(), body);
            mouse->SetStiffness(stiffness);
            mouse->SetDamping(damping);
            mouse->SetMaxForce(j->maxForce);
            mouse->SetTarget(ToB2(j->target_));
        }
    } else if (j->joint_) {
        j->Destroy();
    }
}

// Just forgets the joint, whereas BodyGone destroys it.
void TargetJoint2D::JointGone(TargetJoint2D* j) {
    j->joint_ = nullptr;
    j->body_ = nullptr;
}

void TargetJoint2D::BodyGone(TargetJoint2D* j, RigidBody2D* body) {
    if (j->body_ == body) j->Destroy();
}

bool TargetJoint2D::Ends(Vector2& anchor, Vector2& targetPoint) const {
    if (!joint_) return false;
    anchor = detail::FromB2(joint_->GetAnchorB());
    targetPoint = target_;
    return true;
}

}  // namespace engine
