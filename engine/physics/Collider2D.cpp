/*
 * Describes each collider's form as shapes and answers point and bounds queries about it. Setters
 * store a value and then report it through PhysicsAccess: friction and bounciness go to
 * ApplyMaterial, every other change to ColliderChanged by way of ShapeChanged. Each concrete
 * collider lists its shapes in LocalShapes, in local units with the offset added, and WorldShapes
 * maps that list by the object's transform. OverlapPoint and bounds read the built fixtures
 * instead, so they sync transforms first.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Contacts2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

using detail::PhysicsAccess;

Collider2D::Collider2D() : creationId_(detail::NextCreationId()) {}

Collider2D::~Collider2D() {
    // A collider that is still registered when it dies is taken out here, so the world isn't left
    // with a pointer to it.
    if (registered_) PhysicsAccess::RemoveCollider(this);
}

void Collider2D::OnEnable() {
    PhysicsAccess::AddCollider(this);
}
void Collider2D::OnDisable() {
    PhysicsAccess::RemoveCollider(this);
}

void Collider2D::SetTrigger(bool value) {
    // Setting the value it already has costs no rebuild; the other setters report even an equal
    // value.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    friction_ = value;
    PhysicsAccess::ApplyMaterial(this);
}

void Collider2D::SetBounciness(float value) {
    bounciness_ = value;
    PhysicsAccess::ApplyMaterial(this);
}

void Collider2D::SetDensity(float value) {
    density_ = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    offset_ = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    PhysicsAccess::ColliderChanged(this);
}

RigidBody2D* Collider2D::attachedRigidbody() const {
    // The cached body counts only while registered and with no build due. Otherwise the search
    // starts at the collider's own object and climbs, passing over a disabled or inactive body to
    // one further up.
    if (registered_ && !needsBuild_) return body_;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<RigidBody2D>();
        if (rb && rb->enabled() && t->gameObject()->activeInHierarchy()) return rb;
    }
    return nullptr;
}

bool Collider2D::InWorld() const {
    if (!registered_ || IsDestroyPending() || gameObject()->IsDestroyPending()) return false;
    b2Body* body = PhysicsAccess::BodyOf(this);
    // A collider whose shapes produced no fixture counts as out of the world, even when it is
    // enabled and registered.
    return body && body->IsEnabled() && !fixtures_.empty();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // Comes before InWorld and the fixture tests, since both read what was last built.
    Physics2D::SyncTransforms();
    if (!InWorld()) return false;
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(detail::ToB2(worldPoint))) return true;
    return false;
}

Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
    return Physics2D::ClosestPoint(worldPoint, this);
}

Rect Collider2D::bounds() const {
    Physics2D::SyncTransforms();
    if (!InWorld()) return {};
    b2AABB box{};
    bool first = true;
    // A Box2D chain shape has one child per segment, so the box is joined child by child.
    for (b2Fixture* f : fixtures_)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB one{};
            f->GetShape()->ComputeAABB(&one, f->GetBody()->GetTransform(), child);
            // The first box replaces the zero one instead of joining it; otherwise a collider
            // spanning x 5 to 6 would report 0 to 6.
            if (first)
                box = one;
            else
                box.Combine(one);
            first = false;
        }
    if (first) return {};  // in the world without a fixture (a polygon with no points): nothing to bound
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

ColliderShapes Collider2D::WorldShapes() const {
    // Worked out from the current settings and transform without touching fixtures, so it also
    // answers for a collider that isn't registered.
    ColliderShapes local;
    LocalShapes(local);
    return detail::MapShapes(local, detail::WorldAffine(transform()));
}

// ---------------- shapes ----------------

void CircleCollider2D::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CircleCollider2D::LocalShapes(ColliderShapes& out) const {
    out.circles.push_back({offset(), radius_});
}

void BoxCollider2D::SetSize(Vector2 value) {
    size_ = value;
    ShapeChanged();
}

void BoxCollider2D::LocalShapes(ColliderShapes& out) const {
    // Corners run counter-clockwise from the bottom left: size (2, 1) with no offset gives (-1,
    // -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
    Vector2 h = size_ * 0.5f, o = offset();
    out.polygons.push_back(
        {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}});
}

void CapsuleCollider2D::SetSize(Vector2 value) {
    size_ = value;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider2D::LocalShapes(ColliderShapes& out) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? size_.x : size_.y;
    float along = vertical ? size_.y : size_.x;
    float radius = across * 0.5f;
    // The length left between the two end circles. The default vertical (0.5, 1) has radius 0.25
    // and a straight part of 0.5, so the circles sit 0.25 above and below the offset.
    float straight = std::max(0.f, along - across);
    Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    Vector2 side = vertical ? Vector2{1, 0} : Vector2{0, 1};
    Vector2 o = offset();
    Vector2 end = axis * (straight * 0.5f);
    out.circles.push_back({o + end, radius});
    // A capsule no longer than it is wide becomes one circle as wide as its cross size: vertical
    // (1, 0.5) gives radius 0.5.
    if (straight <= 0) return;
    out.circles.push_back({o - end, radius});
    Vector2 s = side * radius;
    out.polygons.push_back({o - end - s, o - end + s, o + end + s, o + end - s});
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    // Cleared before the change is reported, so that whoever reads the shapes next splits the new
    // outline.
    piecesValid_ = false;
    ShapeChanged();
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::pieces() const {
    // The split is done on first use and kept until SetPoints. An outline that yields no pieces is
    // cached as well, with the degenerate flag set, so it isn't tried again on each call.
    if (!piecesValid_) {
        pieces_ = geometry::ConvexPieces(points_, b2_maxPolygonVertices);
        piecesDegenerate_ = pieces_.empty();
        piecesValid_ = true;
    }
    return pieces_;
}

void PolygonCollider2D::LocalShapes(ColliderShapes& out) const {
    // The offset is added to copies here and not to the cached pieces, so moving the offset needs
    // no new split.
    Vector2 o = offset();
    for (auto& piece : pieces()) {
        std::vector<Vector2> moved;
        for (Vector2 p : piece) moved.push_back(p + o);
        out.polygons.push_back(std::move(moved));
    }
    // Read after the loop because pieces() is what brings this flag up to date.
    if (piecesDegenerate_) out.degenerate = true;
}

void StrokeCollider2D::SetStroke(std::vector<Vector2> points, float radius) {
    points_ = std::move(points);
    radius_ = radius;
    ShapeChanged();
}

void StrokeCollider2D::LocalShapes(ColliderShapes& out) const {
    // Written as a negation so that a NaN radius is refused too.
    if (points_.empty() || !(radius_ > 0)) {
        out.degenerate = true;
        return;
    }
    const Vector2 o = offset();
    // A stroke of a single point is therefore still solid, as one disc.
    for (Vector2 p : points_) out.circles.push_back({p + o, radius_});
    for (size_t i = 1; i < points_.size(); ++i) {
        const Vector2 a = points_[i - 1] + o, b = points_[i] + o;
        const Vector2 along = b - a;
        const float length = along.Length();
        if (length < 1e-4f) continue;  // the joint's circle covers it
        // The segment turned a quarter left and scaled to the radius: from (0, 0) to (2, 0) with
        // radius 0.5 it is (0, 0.5). The length check above keeps this division away from zero.
        const Vector2 side = Vector2{-along.y, along.x} * (radius_ / length);
        // Counter-clockwise: a's right, b's right, b's left, a's left.
        out.polygons.push_back({a - side, b - side, b + side, a + side});
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::LocalShapes(ColliderShapes& out) const {
    ColliderShapes::Polyline line;
    // Points pass through unchecked, whatever their number; the line stays open because loop
    // defaults to false.
    for (Vector2 p : points_) line.points.push_back(p + offset());
    out.polylines.push_back(std::move(line));
}

void ChainCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void ChainCollider2D::SetLoop(bool value) {
    loop_ = value;
    ShapeChanged();
}

void ChainCollider2D::LocalShapes(ColliderShapes& out) const {
    ColliderShapes::Polyline line;
    // Closing is left to this flag; the first point isn't repeated at the end.
    line.loop = loop_;
    for (Vector2 p : points_) line.points.push_back(p + offset());
    out.polylines.push_back(std::move(line));
}

}  // namespace engine

namespace engine {
GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
}  // namespace engine
