#pragma once
// The world's internals, shared by the physics sources only (games use Physics2D, the bodies and the
// colliders). One Box2D world; a fresh one after Runtime::Reset.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {
class TargetJoint2D;
}

namespace engine::detail {

using PairKey = std::pair<uint64_t, uint64_t>;  // creation ids, lower first

struct PairState {
    Ref<Collider2D> a, b;      // a has the lower creation id
    int touching = 0;          // Box2D contacts between their fixtures that touch now
    bool overlapPass = false;  // the engine's own trigger pass saw them overlap this step
    bool reported = false;     // an enter went out and no exit yet
    bool reportedTrigger = false;
    bool haveEnterInfo = false;
    Vector2 relativeVelocity;            // b's velocity minus a's at first touch
    std::vector<ContactPoint2D> points;  // normals from a toward b
};

struct ContactEvent {
    enum Kind { COLLISION_ENTER, COLLISION_EXIT, TRIGGER_ENTER, TRIGGER_STAY, TRIGGER_EXIT } kind;
    Ref<Collider2D> a, b;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> points;
    bool toA = true, toB = true;
};

class ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

class ContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
};

class DestructionListener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

struct World {
    uint32_t generation = 0;
    std::unique_ptr<b2World> b2;
    ContactFilter filter;
    ContactListener listener;
    DestructionListener destruction;
    int systemId = 0;
    int pointerSystemId = 0;
    std::vector<Collider2D*> colliders;  // registered, in registration order
    std::vector<RigidBody2D*> bodies;
    std::vector<TargetJoint2D*> joints;
    std::map<PairKey, PairState> pairs;
    uint32_t matrix[32];  // bit j of row i: layers i and j meet
    std::string layerNames[32];
    bool attachmentsDirty = false;
    bool dirty = true;
    uint64_t syncedChangeCount = ~0ull;
    uint64_t nextCreationId = 1;
    bool travelCapLogged = false;
    b2Body* ground = nullptr;  // the fixed end of joints
    bool debugDraw = false;
    int debugLayerId = 0;
    std::vector<Vector2> lastContactPoints;  // for the debug draw
};

// The world, installed in the frame loop (again after Runtime::Reset, then fresh).
World& W();
bool LayersMeet(const World& w, int layerA, int layerB);
// Keeps the world in step with the transforms; `forStep` also checks layer changes.
void Sync(World& w, bool forStep);
void StepWorld(float seconds);
uint64_t NextCreationId();

// Private state of the components, for the world's code.
struct PhysicsAccess {
    static void AddCollider(Collider2D* c);
    static void RemoveCollider(Collider2D* c);
    static void ColliderChanged(Collider2D* c);
    static void ApplyMaterial(Collider2D* c);
    static void AddBody(RigidBody2D* b);
    static void RemoveBody(RigidBody2D* b);
    static b2Body* BodyOf(const Collider2D* c);
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D* c) { return c->fixtures_; }
    static b2Body* B2(const RigidBody2D* b) { return b->pose_.body; }
    static bool Registered(const Collider2D* c) { return c->registered_; }
    static void Local(const Collider2D* c, ColliderShapes& out) { c->LocalShapes(out); }
    static void WritePose(RigidBody2D* b);
    static void Sync(World& w, bool forStep);
    static void Step(float seconds);
};

Collider2D* ColliderOf(const b2Fixture* fixture);
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
// The 2D map of a transform's local plane into world x, y (rotation, lossy scale, mirroring).
Affine2 WorldAffine(const Transform* t);
// The pose a transform gives a body: world x, y and the angle of its x axis (radians).
void ReadPose(const Transform* t, Vector2& position, float& angle);
// Local shapes through a map, validated; what cannot be built is dropped and `degenerate` set.
ColliderShapes MapShapes(const ColliderShapes& local, const Affine2& map);
// Logs a message once per process-lifetime key.
void WarnOnce(const std::string& key, const std::string& message);

}  // namespace engine::detail
