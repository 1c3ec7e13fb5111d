#pragma once
// 2D colliders. A collider belongs to the nearest RigidBody2D on its object or an ancestor; one with none
// is scenery (it may still be moved by code, and then pushes and carries dynamic bodies). Shapes follow
// the object's world pose and lossy scale: non-uniform on boxes and polygons, the larger axis on
// circles; a mirroring parent mirrors them. Shapes that cannot be built (under 3 distinct points, zero
// area, zero size) take part as nothing, logged once per collider.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PoseSync.h"
#include "engine/render/Painter.h"
#include "engine/ui/Affine2.h"

class b2Fixture;

namespace engine {

class RigidBody2D;

namespace detail {
struct PhysicsAccess;
}

// The convex pieces, circles and polylines a collider is made of, in some frame.
struct ColliderShapes {
    std::vector<std::vector<Vector2>> polygons;  // convex, counter-clockwise, 3 to 8 points
    struct Circle {
        Vector2 center;
        float radius = 0;
    };
    std::vector<Circle> circles;
    struct Polyline {
        std::vector<Vector2> points;
        bool loop = false;
    };
    std::vector<Polyline> polylines;
    bool degenerate = false;  // something asked for could not be built
    bool empty() const { return polygons.empty() && circles.empty() && polylines.empty(); }
};

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    float density() const { return density_; }
    void SetDensity(float value);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);

    // The body this collider belongs to; null for scenery.
    RigidBody2D* attachedRigidbody() const;
    // Whether it takes part in the world now: enabled, active, not being destroyed, and its body simulated.
    bool InWorld() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // The nearest point of the collider to a world point (the point itself when inside).
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    // World bounds of what is built now (empty when nothing is).
    Rect bounds() const;
    // The shapes in world units, as the world has them now.
    ColliderShapes WorldShapes() const;
    uint64_t creationId() const { return creationId_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shapes in the collider object's local units (offset applied), before its transform.
    virtual void LocalShapes(ColliderShapes& out) const = 0;
    // Call after changing anything LocalShapes reads.
    void ShapeChanged();

private:
    friend struct detail::PhysicsAccess;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    Vector2 offset_;
    uint64_t creationId_ = 0;

    // World state, kept by PhysicsWorld.
    bool registered_ = false;
    bool needsBuild_ = true;
    bool warnedDegenerate_ = false;
    RigidBody2D* body_ = nullptr;  // valid while registered_; re-resolved when bodies come and go
    std::vector<b2Fixture*> fixtures_;
    Affine2 builtToBody_;  // collider local to body frame when the fixtures were built
    uint64_t builtStamp_ = 0;
    int builtLayer_ = 0;
    detail::PoseSync ownPose_;  // the body a scenery collider stands on
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    Vector2 size_{1, 1};
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with a half circle at each end, along its direction.
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value);

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    Vector2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// Any simple outline, concave too; split into convex pieces of at most 8 points.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // The convex pieces the outline was split into (local units).
    const std::vector<std::vector<Vector2>>& pieces() const;

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable bool piecesValid_ = false;
    mutable bool piecesDegenerate_ = false;
};

// An open line of joined pieces, solid from both sides; a body slides along it without catching on the
// joints.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// Like an edge collider, optionally closed into a loop (solid from inside and outside).
class ChainCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    bool loop() const { return loop_; }
    void SetLoop(bool value);

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool loop_ = false;
};

// A drawn stroke of a given width: a convex piece per segment and a circle at every point, so it stays
// solid however the stroke crosses itself or turns (a single outline of such a stroke is not simple).
class StrokeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    float radius() const { return radius_; }  // half the stroke's width
    void SetStroke(std::vector<Vector2> points, float radius);

protected:
    void LocalShapes(ColliderShapes& out) const override;

private:
    std::vector<Vector2> points_;
    float radius_ = 0.05f;
};

}  // namespace engine
