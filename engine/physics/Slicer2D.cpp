/*
 * Cuts items in world space and rebuilds the parts in the item's local space. Slice takes each
 * slicable item's outline, tests it against the segment, splits it along the line and makes one
 * new object per side before destroying the item. The pieces carry a polygon collider and a
 * Slicable2D, so a later cut can split them again. PushApart is a separate step that the caller
 * runs on the returned pieces, and SlicePieceRenderer draws them with their share of the picture.
 */
#include "engine/physics/Slicer2D.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Compared with areas in world units, so an item's scale counts. A side below it gets no object,
// and its share of the mass is not given to the other side.
constexpr float kMinPieceArea = 1e-4f;

// A dynamic body's mass comes first; with a static or kinematic body, or none, the value on the
// Slicable2D is used.
float ItemMass(const GameObject* item) {
    if (auto* rb = item->GetComponent<RigidBody2D>(); rb && rb->bodyType() == RigidbodyType2D::Dynamic)
        return rb->mass();
    auto* slicable = item->GetComponent<Slicable2D>();
    return slicable ? slicable->mass : 1.f;
}

void CopyLook(const GameObject* item, SlicePieceRenderer* r) {
    if (auto* sprite = item->GetComponent<SpriteRenderer>()) {
        r->sprite = sprite->sprite;
        r->color = sprite->color;
        r->sortingLayer = sprite->sortingLayer;
        r->sortingOrder = sprite->sortingOrder;
        // The picture is centred on the item's local origin: a size of 2 by 1 gives the rectangle
        // {-1, -0.5, 2, 1}.
        r->pictureRect = {-sprite->size.x / 2, -sprite->size.y / 2, sprite->size.x, sprite->size.y};
    } else if (auto* piece = item->GetComponent<SlicePieceRenderer>()) {
        r->sprite = piece->sprite;
        r->color = piece->color;
        r->sortingLayer = piece->sortingLayer;
        r->sortingOrder = piece->sortingOrder;
        // A piece of a piece keeps the rectangle of the whole picture, not of its parent's
        // outline, so the image stays in place through repeated cuts.
        r->pictureRect = piece->pictureRect;
    }
}

// Gives the new object the same parent and local transform as the item, so the local points land
// where they were in the world. Collider and renderer share these points, which keeps the visible
// shape and the solid one equal.
GameObject* MakePiece(GameObject* item, const std::vector<Vector2>& local, float mass, int index) {
    Transform* t = item->transform();
    GameObject* piece = GameObject::Create(item->name + " piece " + std::to_string(index), t->parent());
    piece->transform()->SetLocalPosition(t->localPosition());
    piece->transform()->SetLocalRotation(t->localRotation());
    piece->transform()->SetLocalScale(t->localScale());
    piece->layer = item->layer;
    piece->tag = item->tag;
    auto* collider = piece->AddComponent<PolygonCollider2D>();
    // LocalOutline has already added the source collider's offset to the points, so setting an
    // offset here would shift the piece twice.
    collider->SetPoints(local);
    if (auto* source = item->GetComponent<Collider2D>()) {
        collider->SetFriction(source->friction());
        collider->SetBounciness(source->bounciness());
    }
    auto* body = piece->AddComponent<RigidBody2D>();
    body->SetMass(mass);
    // Both pieces go on with the item's motion instead of starting at rest.
    if (auto* source = item->GetComponent<RigidBody2D>()) {
        body->SetVelocity(source->velocity());
        body->SetAngularVelocity(source->angularVelocity());
        body->SetGravityScale(source->gravityScale());
    }
    auto* look = piece->AddComponent<SlicePieceRenderer>();
    look->points = local;
    CopyLook(item, look);
    // The mass is stored here as well, as the fallback ItemMass reads when a body is not dynamic.
    piece->AddComponent<Slicable2D>()->mass = mass;
    return piece;
}

}  // namespace

// A polygon collider wins over a box when an item has both. Box corners run counter-clockwise from
// the lower left: size (2,1) without offset starts at (-1,-0.5) and goes on to (1,-0.5).
std::vector<Vector2> Slicer2D::LocalOutline(const GameObject* item) {
    if (auto* poly = item->GetComponent<PolygonCollider2D>()) {
        std::vector<Vector2> out;
        for (Vector2 p : poly->points()) out.push_back(p + poly->offset());
        return out;
    }
    if (auto* box = item->GetComponent<BoxCollider2D>()) {
        Vector2 h = box->size() * 0.5f, o = box->offset();
        return {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                o + Vector2{-h.x, h.y}};
    }
    return {};
}

SliceResult Slicer2D::Slice(Vector2 from, Vector2 to, int layerMask, bool dryRun) {
    SliceResult result;
    // Points this close give no usable direction for the cut.
    if (Vector2::Distance(from, to) < 1e-6f) return result;
    for (Slicable2D* slicable : FindObjectsOfType<Slicable2D>()) {
        GameObject* item = slicable->gameObject();
        // An item already marked for destruction, such as one cut just before, must not be cut
        // again. The layer selects one bit of the mask: layer 3 with mask 8 gives 8 >> 3 = 1 and
        // passes.
        if (item->IsDestroyPending() || !((static_cast<uint32_t>(layerMask) >> (item->layer & 31)) & 1u))
            continue;
        std::vector<Vector2> local = LocalOutline(item);
        if (local.size() < 3) continue;
        Transform* t = item->transform();
        // The cut is given in world units, so the outline is moved there before the two are
        // compared.
        std::vector<Vector2> world;
        for (Vector2 p : local) world.push_back(Vector2(t->TransformPoint(p)));
        std::vector<Vector2> crossings = geometry::SegmentCrossings(world, from, to);
        // The cut must go right through: in on one side and out on the other.
        if (crossings.size() < 2) continue;
        // Recorded before the dry-run exit, so a dry run reports the same crossings and count but
        // creates and destroys nothing.
        result.crossings.insert(result.crossings.end(), crossings.begin(), crossings.end());
        ++result.itemsCut;
        if (dryRun) continue;
        std::vector<Vector2> left, right;
        // Splits along the whole line through the two points, not just the stretch between them.
        geometry::SplitByLine(world, from, to, left, right);
        float whole = geometry::PolygonArea(world);
        float mass = ItemMass(item);
        int index = 0;
        for (auto* side : {&left, &right}) {
            float area = geometry::PolygonArea(*side);
            if (area < kMinPieceArea || whole <= 0) continue;
            std::vector<Vector2> pieceLocal;
            // The item's own depth is added so that the inverse transform starts from the item's
            // plane.
            for (Vector2 p : *side)
                pieceLocal.push_back(Vector2(t->InverseTransformPoint({p.x, p.y, t->position().z})));
            // Mass is shared by area: 3 of 4 units of a 10 kg item give 7.5. The index rises only
            // for pieces made, so their names have no gaps.
            result.pieces.push_back(MakePiece(item, pieceLocal, mass * area / whole, index++));
        }
        // Comes after MakePiece, which still reads the item's components.
        Destroy(item);
    }
    return result;
}

void Slicer2D::PushApart(const std::vector<GameObject*>& pieces, Vector2 from, Vector2 to, float impulse) {
    Vector2 along = (to - from).Normalized();
    // The cut direction turned a quarter counter-clockwise: a cut along (1,0) gives (0,1), its
    // left side.
    Vector2 normal{-along.y, along.x};
    for (GameObject* piece : pieces) {
        auto* body = piece ? piece->GetComponent<RigidBody2D>() : nullptr;
        if (!body) continue;
        Physics2D::SyncTransforms();
        Vector2 centre = body->worldCenterOfMass();
        // A centre exactly on the line counts as left, so the piece is still pushed.
        float side = Vector2::Dot(centre - from, normal) >= 0 ? 1.f : -1.f;
        // The impulse has the same size for each piece, so a lighter one gains more speed.
        body->AddForce(normal * (side * impulse), ForceMode2D::Impulse);
    }
}

void SlicePieceRenderer::Draw(const CameraView& view, Painter& painter) {
    if (points.size() < 3) return;
    WorldPose pose = WorldPose::Of(*transform());
    std::vector<Vector3> local;
    for (Vector2 p : points) local.push_back({p.x, p.y, 0});
    std::vector<Vector2> screen;
    if (!Project(view, pose, local, screen)) return;
    if (sprite.empty() || !painter.HasSprite(sprite)) {
        painter.FillPolygon(screen, color);
        return;
    }
    std::vector<Vertex> triangles;
    // Triangulated in local units, but each index also picks the projected corner, so screen has
    // to hold one entry per point in the same order.
    for (int i : geometry::Triangulate(points)) {
        Vector2 p = points[static_cast<size_t>(i)];
        // Places the point within the whole picture as fractions: (0,0) in the rectangle {-1,
        // -0.5, 2, 1} gives (0.5, 0.5).
        Vector2 uv{(p.x - pictureRect.x) / pictureRect.width, (p.y - pictureRect.y) / pictureRect.height};
        triangles.push_back({screen[static_cast<size_t>(i)], color, uv});
    }
    painter.FillTriangles(triangles, sprite);
}

// Tests the outline rather than the picture's rectangle, so a click on the part that was cut away
// misses.
bool SlicePieceRenderer::HitTest(const CameraView& view, Vector2 screenPoint) const {
    Vector2 local;
    return points.size() >= 3 && ScreenToLocalPlane(view, screenPoint, local) &&
           geometry::PolygonContains(points, local);
}

}  // namespace engine
