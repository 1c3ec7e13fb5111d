#pragma once
// Hand-written 3D for the few 3D scenes: box and sphere colliders that follow position, rotation and
// scale, with trigger enter, stay and exit; rays (also from a camera's screen point); and a body
// integrated by hand (velocity, spin, force, impulse, torque over an authored inertia, damping,
// gravity). There is no collision response: nothing pushes anything.
//
// A pair of colliders meets when one of them is a trigger and one of them belongs to a RigidBody3D.
// Notices are dispatched after each fixed step in creation order, like the 2D ones.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class Camera;
class RigidBody3D;

class Collider3D : public Behaviour {
public:
    Collider3D();
    ~Collider3D() override;
    bool isTrigger = false;
    Vector3 center;  // local units

    RigidBody3D* attachedRigidbody() const;
    uint64_t creationId() const { return creationId_; }
    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationId_ = 0;
    bool registered_ = false;
    friend class Physics3D;
};

class BoxCollider3D : public Collider3D {
public:
    Vector3 size{1, 1, 1};
};

class SphereCollider3D : public Collider3D {
public:
    float radius = 0.5f;
};

enum class ForceMode3D { Force, Impulse };

class RigidBody3D : public Behaviour {
public:
    Vector3 velocity;         // world units per second
    Vector3 angularVelocity;  // about world axes, degrees per second
    float mass = 1;
    float inertia = 1;  // about any axis: the body is treated as a uniform ball
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by code only
    // Below these speeds a body with nothing acting on it comes to rest.
    float sleepSpeed = 0.005f;
    float sleepAngularSpeed = 0.5f;  // degrees per second

    // A force acts over the next step; an impulse at once. Torque turns about its axis (newton metres).
    void AddForce(Vector3 force, ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(Vector3 torque, ForceMode3D mode = ForceMode3D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    Vector3 force_, torque_;
    bool registered_ = false;
};

class ITriggerHandler3D {
public:
    virtual ~ITriggerHandler3D() = default;
    virtual void OnTriggerEnter(Collider3D* /*other*/) {}
    virtual void OnTriggerStay(Collider3D* /*other*/) {}
    virtual void OnTriggerExit(Collider3D* /*other*/) {}
};

struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics3D {
public:
    static Vector3 gravity();
    static void SetGravity(Vector3 value);

    // The nearest collider along the ray within the distance (triggers included); a ray starting
    // inside a collider hits it at 0. A zero direction hits nothing.
    static RaycastHit3D Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                                int layerMask = -1);
    // The ray through a screen point of a camera.
    static RaycastHit3D ScreenPointRaycast(const Camera& camera, Vector2 screenPoint,
                                           float maxDistance = 1e30f, int layerMask = -1);
    static bool Overlap(const Collider3D* a, const Collider3D* b);

    // One step of the bodies and the trigger pass (the frame loop does it every fixed step).
    static void Simulate(float seconds);

    // For the frame loop: removes a collider's pairs with exit notices to the other side.
    static void Leave(Collider3D* collider);
    static void Join(Collider3D* collider);
    static void JoinBody(RigidBody3D* body, bool join);
};

}  // namespace engine
