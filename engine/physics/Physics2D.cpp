/*
 * Answers overlap, ray and closest-point queries against the shared Box2D world, and edits its
 * gravity, layer names and collision matrix. A list query checks its input, syncs moved
 * transforms, lets Box2D gather candidate fixtures by bounding box, and keeps those that pass an
 * exact shape test. Survivors become Found records, which Order sorts before they are returned as
 * a list, copied into a capped buffer or cut to the first one. The point query with a caller's
 * buffer skips those lists and sorts while it collects. The world state is reached through W();
 * the camera used for ties is cached here.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"

namespace engine {

using detail::ColliderOf;
using detail::FromB2;
using detail::PhysicsAccess;
using detail::ToB2;
using detail::W;

namespace {

// A layer outside 0 to 31 matches no mask, not even kAllLayers, and the range check also keeps the
// shift defined. Mask 5 has bits 0 and 2 set, so it accepts layers 0 and 2 and turns away layer 1.
bool InMask(const Collider2D* c, int layerMask) {
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Results in the order every query gives: distance, then nearest the camera, then creation.
struct Found {
    Collider2D* collider = nullptr;
    float distance = 0;
    Vector2 point{}, normal{};
    // Filled in by Order, and only when there are at least two results to compare.
    float depth = 0;
    Found(Collider2D* c, float d = 0, Vector2 p = {}, Vector2 n = {})
        : collider(c), distance(d), point(p), normal(n) {}
};

// Looking the camera up walks every object: once per frame is enough for the tie-break.
Camera* OrderingCamera() {
    static Ref<Camera> cached;
    static int64_t frame = -1;
    // The lookup is repeated when the frame changes or when the cached camera has gone or been
    // disabled. While no camera is found the cache stays empty, so each call looks again.
    if (frame != Time::frameCount || !cached || !cached->isActiveAndEnabled()) {
        cached = Camera::main();
        frame = Time::frameCount;
    }
    return cached.get();
}

// Depth is measured along the camera's forward axis, not as straight-line distance: with the eye
// at z -10 looking along +z, an object at z -2 has depth 8 and sorts before one at z 0 with depth
// 10. Without a camera the world origin and forward axis stand in. The creation id settles full
// ties, because std::sort does not keep equal elements in place.
void Order(std::vector<Found>& found) {
    if (found.size() < 2) return;
    Camera* camera = OrderingCamera();
    Vector3 eye = camera ? camera->transform()->position() : Vector3{};
    Vector3 forward = camera ? camera->transform()->forward() : Vector3::forward();
    for (auto& f : found) f.depth = Vector3::Dot(f.collider->transform()->position() - eye, forward);
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        if (x.depth != y.depth) return x.depth < y.depth;
        return x.collider->creationId() < y.collider->creationId();
    });
}

// Every fixture whose box touches `box`, once per collider, filtered by the mask.
struct Gather : b2QueryCallback {
    int mask = kAllLayers;
    std::function<bool(b2Fixture*)> accept;
    std::vector<Collider2D*> colliders;
    // Returning true tells Box2D to carry on, so every path does. A collider made of several
    // fixtures is listed once, but a rejected piece does not rule it out: a later piece may still
    // be accepted.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !InMask(c, mask) || !c->InWorld()) return true;
        if (std::find(colliders.begin(), colliders.end(), c) != colliders.end()) return true;
        if (accept(fixture)) colliders.push_back(c);
        return true;
    }
};

// Box2D reports candidates by their enlarged tree boxes, so near misses turn up too and accept has
// to make the exact test. The result comes in tree order, which means nothing to callers; they
// sort it themselves.
std::vector<Collider2D*> QueryBox(b2AABB box, int mask, std::function<bool(b2Fixture*)> accept) {
    Gather gather;
    gather.mask = mask;
    gather.accept = std::move(accept);
    W().b2->QueryAABB(&gather, box);
    return std::move(gather.colliders);
}

b2AABB BoxAround(Vector2 p, float radius) {
    b2AABB box;
    box.lowerBound = {p.x - radius, p.y - radius};
    box.upperBound = {p.x + radius, p.y + radius};
    return box;
}

// Distance from a point to a fixture's shape (0 inside) and the nearest point on it.
float PointDistance(Vector2 point, const b2Fixture* fixture, Vector2& nearest) {
    // The point is posed as a circle of radius 0 so that Box2D's shape-to-shape distance routine
    // can measure it.
    b2CircleShape dot;
    dot.m_radius = 0;
    dot.m_p = ToB2(point);
    float best = 1e30f;
    // A chain shape has one child per edge, and each child has to be measured to find the nearest.
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        b2DistanceInput input;
        input.proxyA.Set(&dot, 0);
        input.proxyB.Set(fixture->GetShape(), child);
        input.transformA.SetIdentity();
        input.transformB = fixture->GetBody()->GetTransform();
        input.useRadii = true;
        b2SimplexCache cache;
        // The cache is read as a starting guess, so a zero count is required for a fresh
        // calculation.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        if (output.distance < best) {
            best = output.distance;
            nearest = FromB2(output.pointB);
        }
    }
    // A point inside is its own nearest point. Edges and chains have no inside and never pass this
    // test, so they keep the measured distance.
    if (fixture->TestPoint(ToB2(point))) {
        nearest = point;
        return 0;
    }
    return best;
}

// The nearest fixture decides. A collider with no fixtures leaves nearest equal to the point and
// returns 1e30.
float ColliderDistance(Vector2 point, const Collider2D* c, Vector2& nearest) {
    float best = 1e30f;
    nearest = point;
    for (b2Fixture* f : PhysicsAccess::Fixtures(c)) {
        Vector2 n;
        float d = PointDistance(point, f, n);
        if (d < best) {
            best = d;
            nearest = n;
        }
    }
    return best;
}

// Returns the number written, not the number found: five results into a buffer of three return 3,
// and an empty buffer returns 0.
template <class T>
int CopyCapped(const std::vector<T>& all, std::span<T> results) {
    int n = static_cast<int>(std::min(all.size(), results.size()));
    for (int i = 0; i < n; ++i) results[static_cast<size_t>(i)] = all[static_cast<size_t>(i)];
    return n;
}

std::vector<Collider2D*> Colliders(const std::vector<Found>& found) {
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.collider);
    return out;
}

}  // namespace

Vector2 Physics2D::gravity() {
    return FromB2(W().b2->GetGravity());
}

void Physics2D::SetGravity(Vector2 value) {
    auto& w = W();
    w.b2->SetGravity(ToB2(value));
    // Box2D does not integrate sleeping bodies, so without this they would ignore the new gravity
    // until something else woke them.
    for (b2Body* b = w.b2->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// An empty name gives -1 without matching any slot. If two layers share a name, the lower index is
// returned.
int Physics2D::NameToLayer(const std::string& name) {
    auto& w = W();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && w.layerNames[i] == name) return i;
    return -1;
}

std::string Physics2D::LayerToName(int layer) {
    return ValidLayer(layer) ? W().layerNames[layer] : std::string{};
}

void Physics2D::SetLayerName(int layer, const std::string& name) {
    if (ValidLayer(layer)) W().layerNames[layer] = name;
}

// Names on layers 1 and 3 give binary 1010, which is 10. A list with no known name gives 0, which
// matches nothing. The bits are built unsigned because layer 31 uses the sign bit of the returned
// int.
int Physics2D::GetMask(const std::vector<std::string>& layerNames) {
    uint32_t mask = 0;
    for (auto& name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        detail::WarnOnce("layer-range",
                         "physics: layers are 0 to 31; a collision setting outside was ignored");
        return;
    }
    auto& w = W();
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    // Both rows change together so the matrix stays symmetric: for layers 2 and 5, row 2 changes
    // bit 5 and row 5 changes bit 2. A pair can then be looked up from either side with the same
    // answer.
    if (ignore) {
        w.matrix[layerA] &= ~bitB;
        w.matrix[layerB] &= ~bitA;
    } else {
        w.matrix[layerA] |= bitB;
        w.matrix[layerB] |= bitA;
    }
    // Box2D asks the contact filter again for every existing contact; the trigger pass reads the matrix.
    for (b2Body* b = w.b2->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !detail::LayersMeet(W(), layerA, layerB);
}

// ---------------- point and circle ----------------

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    if (!Finite(point)) return {};
    SyncTransforms();
    // Box2D's tree takes a box, not a point, so a tiny one picks the candidates and TestPoint
    // decides.
    auto hits = QueryBox(BoxAround(point, 1e-4f), layerMask,
                         [point](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
    std::vector<Found> found;
    // Each hit has distance 0 here, so the order rests on depth and then creation.
    for (Collider2D* c : hits) found.push_back({c});
    Order(found);
    return Colliders(found);
}

namespace {
// Collects the colliders under a point straight into the caller's buffer, kept sorted in the query
// order (nearest the camera, then creation) and capped at its size: no allocation. The camera is
// looked up only once a second collider makes the order matter.
struct PointIntoBuffer : b2QueryCallback {
    b2Vec2 point;
    int mask = kAllLayers;
    std::span<Collider2D*> results;
    Camera* givenCamera = nullptr;
    float depths[64]{};  // only the first 64 entries keep a depth; larger buffers recompute it
    // The first count entries of results are filled, and no collider appears twice among them.
    int count = 0;
    // Until this is set, eye and forward hold no camera pose and the first entry has no stored
    // depth, so Order has to run before depths are compared.
    bool ordered = false;
    Vector3 eye, forward;

    float Depth(const Collider2D* c) const { return Vector3::Dot(c->transform()->position() - eye, forward); }
    float DepthAt(int i) const { return i < 64 ? depths[i] : Depth(results[static_cast<size_t>(i)]); }
    void Order() {
        if (ordered) return;
        ordered = true;
        Camera* camera = givenCamera ? givenCamera : OrderingCamera();
        eye = camera ? camera->transform()->position() : Vector3{};
        forward = camera ? camera->transform()->forward() : Vector3::forward();
        for (int i = 0; i < count && i < 64; ++i) depths[i] = Depth(results[static_cast<size_t>(i)]);
    }
    // Has to agree with the tie-break of the free Order function, or the buffer and list forms of
    // the point query would disagree.
    static bool Before(float depthA, const Collider2D* a, float depthB, const Collider2D* b) {
        if (depthA != depthB) return depthA < depthB;
        return a->creationId() < b->creationId();
    }
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !InMask(c, mask) || !c->InWorld() || !fixture->TestPoint(point)) return true;
        for (int i = 0; i < count; ++i)
            if (results[static_cast<size_t>(i)] == c) return true;  // a second piece of the same collider
        // Writes without a capacity check, so the buffer must have room for at least one;
        // OverlapPoint returns early on an empty one.
        if (count == 0) {
            results[0] = c;
            count = 1;
            return true;
        }
        Order();
        const int capacity = static_cast<int>(results.size());
        const float depth = Depth(c);
        // A full buffer turns away a collider that does not come before its last entry. Another
        // piece of a dropped collider may be reported later, but the last entry only ever moves
        // earlier in the order, so it is turned away again.
        if (count == capacity &&
            !Before(depth, c, DepthAt(count - 1), results[static_cast<size_t>(count - 1)]))
            return true;
        // With room left the list grows by one; when full, the last entry is overwritten. For a
        // full buffer of depths 2, 5, 9 and a new depth 4, the 9 is dropped, 5 moves up one place
        // and 4 lands between, leaving 2, 4, 5.
        int at = count < capacity ? count++ : count - 1;
        while (at > 0 && Before(depth, c, DepthAt(at - 1), results[static_cast<size_t>(at - 1)])) {
            results[static_cast<size_t>(at)] = results[static_cast<size_t>(at - 1)];
            if (at < 64) depths[at] = depths[at - 1];
            --at;
        }
        results[static_cast<size_t>(at)] = c;
        if (at < 64) depths[at] = depth;
        return true;
    }
};
}  // namespace

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    return OverlapPoint(point, results, layerMask, nullptr);
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask,
                            Camera* orderingCamera) {
    if (!Finite(point) || results.empty()) return 0;
    SyncTransforms();
    PointIntoBuffer query;
    query.point = ToB2(point);
    query.mask = layerMask;
    query.results = results;
    query.givenCamera = orderingCamera;
    W().b2->QueryAABB(&query, BoxAround(point, 1e-4f));
    return query.count;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    // Written as a negated comparison so that NaN fails too. A radius of exactly 0 becomes a point
    // query; a negative, NaN or infinite one gives an empty list.
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) {
        if (!(radius == 0))
            detail::WarnOnce("circle-radius", "physics: a circle query needs a positive radius");
        return radius == 0 ? OverlapPointAll(center, layerMask) : std::vector<Collider2D*>{};
    }
    SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = ToB2(center);
    // The circle's centre is already in world units, so its own transform must add nothing.
    b2Transform identity;
    identity.SetIdentity();
    auto hits = QueryBox(BoxAround(center, radius), layerMask, [&](b2Fixture* f) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform()))
                return true;
        return false;
    });
    std::vector<Found> found;
    for (Collider2D* c : hits) {
        Vector2 nearest;
        // Distance runs from the centre to the collider's nearest point, so a collider containing
        // the centre gets 0 and comes before one 0.3 away, whatever their camera depths.
        found.push_back({c, std::max(0.f, ColliderDistance(center, c, nearest))});
    }
    Order(found);
    return Colliders(found);
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, int layerMask) {
    return CopyCapped(OverlapCircleAll(center, radius, layerMask), results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

// ---------------- rays ----------------

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    if (!Finite(origin) || !Finite(direction) || direction.Length() < 1e-6f || !(distance > 0)) {
        detail::WarnOnce("ray-zero", "physics: a ray with no direction or length hits nothing");
        return {};
    }
    SyncTransforms();
    Vector2 dir = direction.Normalized();
    // The default distance of 1e30 becomes infinite when squared in float, so the ray is cut to
    // 1e6 units before its end point is computed.
    float length = std::min(distance, 1e6f);
    Vector2 end = origin + dir * length;

    std::vector<Found> found;
    // Box2D misses a ray that starts inside a shape: those are hits at distance 0.
    for (Collider2D* c : QueryBox(BoxAround(origin, 1e-4f), layerMask,
                                  [origin](b2Fixture* f) { return f->TestPoint(ToB2(origin)); }))
        found.push_back({c, 0, origin, -dir});

    struct Cast : b2RayCastCallback {
        int mask;
        std::vector<Found>* found;
        float length;
        // Returning -1 skips the fixture and 1 continues with the ray at full length. Returning
        // the fraction would clip the ray and lose colliders behind the first one, since fixtures
        // are not reported in distance order.
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            if (!c || !InMask(c, mask) || !c->InWorld()) return -1;
            float d = fraction * length;
            // A collider of several pieces keeps only its nearest hit. One that contains the
            // origin is already listed at distance 0, so no later hit can replace it.
            for (auto& f : *found)
                if (f.collider == c) {
                    if (d < f.distance) f = {c, d, FromB2(point), FromB2(normal)};
                    return 1;
                }
            found->push_back({c, d, FromB2(point), FromB2(normal)});
            return 1;
        }
    } cast;
    cast.mask = layerMask;
    cast.found = &found;
    cast.length = length;
    W().b2->RayCast(&cast, ToB2(origin), ToB2(end));
    Order(found);
    std::vector<RaycastHit2D> hits;
    // The fraction is of the length after the cut: a hit 500 units along a ray of default distance
    // gives 0.0005.
    for (auto& f : found)
        hits.push_back({f.collider, f.collider->attachedRigidbody(), f.point, f.normal, f.distance,
                        f.distance / length});
    return hits;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                          int layerMask) {
    return CopyCapped(RaycastAll(origin, direction, distance, layerMask), results);
}

// Gathers and sorts all hits and takes the first; a miss returns a default hit, which tests false.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

// ---------------- collider against the world ----------------

std::vector<Collider2D*> Physics2D::OverlapColliderAll(const Collider2D* collider, int layerMask) {
    if (!collider) return {};
    SyncTransforms();
    if (!collider->InWorld()) return {};
    std::vector<Collider2D*> all;
    for (b2Fixture* mine : PhysicsAccess::Fixtures(collider))
        for (int32 child = 0; child < mine->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            mine->GetShape()->ComputeAABB(&box, mine->GetBody()->GetTransform(), child);
            auto hits = QueryBox(box, layerMask, [&](b2Fixture* f) {
                // The collider's own fixtures overlap its search box too and must not count as
                // hits.
                if (ColliderOf(f) == collider) return false;
                for (int32 other = 0; other < f->GetShape()->GetChildCount(); ++other)
                    if (b2TestOverlap(mine->GetShape(), child, f->GetShape(), other,
                                      mine->GetBody()->GetTransform(), f->GetBody()->GetTransform()))
                        return true;
                return false;
            });
            // Each child shape runs its own query, so the same neighbour can come back several
            // times and is merged here.
            for (Collider2D* c : hits)
                if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
        }
    std::vector<Found> found;
    for (Collider2D* c : all) found.push_back({c});
    Order(found);
    return Colliders(found);
}

int Physics2D::OverlapCollider(const Collider2D* collider, std::span<Collider2D*> results, int layerMask) {
    return CopyCapped(OverlapColliderAll(collider, layerMask), results);
}

Vector2 Physics2D::ClosestPoint(Vector2 point, const Collider2D* collider) {
    // The point comes back unchanged for a null collider, a non-finite point or, below, a collider
    // outside the world. A point inside the collider also returns itself.
    if (!collider || !Finite(point)) return point;
    SyncTransforms();
    if (!collider->InWorld()) return point;
    Vector2 nearest;
    ColliderDistance(point, collider, nearest);
    return nearest;
}

// ---------------- world ----------------

void Physics2D::SyncTransforms() {
    detail::Sync(W(), false);
}

void Physics2D::Simulate(float seconds) {
    detail::StepWorld(seconds);
}

float Physics2D::MaxSpeed() {
    // Longest travel per step divided by step length: a cap of 2 units with steps of 0.02 seconds
    // would allow 100 units per second.
    return b2_maxTranslation / Time::fixedDeltaTime;
}

bool Physics2D::debugDraw() {
    return W().debugDraw;
}

}  // namespace engine
