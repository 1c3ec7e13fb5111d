#pragma once
// The one 2D world for every loaded scene, stepped once per fixed step after FixedUpdate and the fixed
// tweens (never at time scale 0 or while the app is suspended). Before each step what code moved is
// synced; after it dynamic bodies write their pose back and the contact notices go out.
//
// Queries see this frame's moves. Their results are ordered by distance, then nearest the camera, then
// creation; a capped buffer keeps the first ones of that order. Triggers are included.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Collider2D;
class RigidBody2D;

constexpr int kAllLayers = -1;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    RigidBody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static Vector2 gravity();
    static void SetGravity(Vector2 value);

    // Layers 0 to 31 by name; an unknown name is -1.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    // The mask of the named layers (unknown names are skipped).
    static int GetMask(const std::vector<std::string>& layerNames);

    // The collision matrix: by default every layer meets every layer.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Every collider containing the point.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // Into the caller's buffer, allocating nothing (taps query this every press): nearest the camera
    // first, then the earliest created; when more colliders are under the point than the buffer holds,
    // it keeps the first ones of that order. Returns how many it wrote. Finding the main camera walks
    // every object once a frame; a caller that holds the camera passes it and nothing is allocated.
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask = kAllLayers);
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask,
                            Camera* orderingCamera);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);

    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    static int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                             int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = kAllLayers);

    // A ray that starts inside a collider hits it at distance 0. A zero direction hits nothing.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kAllLayers);
    static int RaycastAll(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance = kInfinity, int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kAllLayers);

    // Every other collider in the world overlapping this one.
    static int OverlapCollider(const Collider2D* collider, std::span<Collider2D*> results,
                               int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapColliderAll(const Collider2D* collider,
                                                       int layerMask = kAllLayers);
    static Vector2 ClosestPoint(Vector2 point, const Collider2D* collider);

    // The outline of every collider, contact points and joints, above the world.
    static bool debugDraw();
    static void SetDebugDraw(bool on);

    // Brings the world up to this frame's transforms (queries do it themselves).
    static void SyncTransforms();
    // One world step of `seconds` as the frame loop does it (tests and benchmarks).
    static void Simulate(float seconds);
    // Box2D caps travel per step; the first body that reaches the cap is logged.
    static float MaxSpeed();

    static constexpr float kInfinity = 1e30f;
};

// Registers the physics script steps (physics_debug on|off).
void RegisterPhysicsSteps();

}  // namespace engine
