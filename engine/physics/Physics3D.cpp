/*
 * Moves 3D rigid bodies, finds trigger overlaps between box and sphere colliders, and casts rays,
 * all over plain lists held in one lazily created world. Components join those lists when enabled
 * and leave when disabled. Each step integrates the bodies first, then tests collider pairs,
 * compares the overlaps with those of the step before, and sends enter, stay and exit notices
 * through Deliver and Tell. Nothing here pushes solid colliders apart. Shapes are rebuilt from the
 * transforms for each test, so rays and overlaps see the current poses without a sync.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct Box3 {
    Vector3 center;
    // Unit directions in world space; the size along each is kept in half, which is never
    // negative.
    Vector3 axis[3];
    Vector3 half;
};

struct Sphere3 {
    Vector3 center;
    float radius = 0;
};

using Key = std::pair<uint64_t, uint64_t>;

struct World3 {
    int systemId = 0;
    uint64_t nextId = 1;
    Vector3 gravity{0, -9.81f, 0};
    std::vector<Collider3D*> colliders;
    std::vector<RigidBody3D*> bodies;
    // Pairs that overlapped at the last step, keyed by creation ids with the lower first.
    // Comparing it with the new overlaps tells enter, stay and exit apart.
    std::map<Key, std::pair<Ref<Collider3D>, Ref<Collider3D>>> touching;
};

World3* g_world3 = nullptr;

World3& W3() {
    // The world is built on first use, and again once the runtime no longer has its step system,
    // so that a stale world is not left without a step.
    if (!g_world3 || !Runtime::HasSystem(g_world3->systemId)) {
        delete g_world3;
        g_world3 = new World3();
        g_world3->systemId =
            Runtime::AddSystem(Phase::Physics, [] { Physics3D::Simulate(Time::fixedDeltaTime); });
    }
    return *g_world3;
}

float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Box3 BoxOf(const BoxCollider3D* c) {
    const Transform* t = c->transform();
    Box3 b;
    b.center = t->TransformPoint(c->center);
    Quaternion q = t->rotation();
    Vector3 s = t->lossyScale();
    b.axis[0] = q * Vector3::right();
    b.axis[1] = q * Vector3::up();
    b.axis[2] = q * Vector3::forward();
    // Absolute values keep the extents positive under a mirrored scale; the separation test and
    // the clamp in ClosestOnBox both depend on that.
    b.half = {std::fabs(c->size.x * s.x) * 0.5f, std::fabs(c->size.y * s.y) * 0.5f,
              std::fabs(c->size.z * s.z) * 0.5f};
    return b;
}

// A sphere stays a sphere under uneven scale by using the largest factor: radius 0.5 with scale
// (1, -3, 2) gives 1.5.
Sphere3 SphereOf(const SphereCollider3D* c) {
    const Transform* t = c->transform();
    return {t->TransformPoint(c->center), std::fabs(c->radius) * MaxAbs(t->lossyScale())};
}

float Component(Vector3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Separating axes: the 3 + 3 face normals and the 9 edge crossings.
bool BoxBox(const Box3& a, const Box3& b) {
    Vector3 d = b.center - a.center;
    auto separated = [&](Vector3 axis) {
        // The cross product of two parallel edges is almost zero and gives no usable direction, so
        // it cannot count as separating.
        if (axis.SqrLength() < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += Component(a.half, i) * std::fabs(Vector3::Dot(a.axis[i], axis));
            rb += Component(b.half, i) * std::fabs(Vector3::Dot(b.axis[i], axis));
        }
        // The boxes are apart on this axis when their centres lie further apart than both
        // projected half sizes together. Two unit cubes 1.1 apart on x compare 1.1 with 0.5 + 0.5
        // and are separated; at exactly 1.0 they touch, which counts as overlap.
        return std::fabs(Vector3::Dot(d, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axis[i]) || separated(b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

// Clamps the offset along each box axis and adds the parts back up. With a half size of 1, an
// offset of 3 becomes 1; a point inside comes back as itself, apart from rounding.
Vector3 ClosestOnBox(const Box3& b, Vector3 p) {
    Vector3 d = p - b.center;
    Vector3 out = b.center;
    for (int i = 0; i < 3; ++i) {
        float h = Component(b.half, i);
        float along = std::clamp(Vector3::Dot(d, b.axis[i]), -h, h);
        out += b.axis[i] * along;
    }
    return out;
}

bool SphereBox(const Sphere3& s, const Box3& b) {
    return (ClosestOnBox(b, s.center) - s.center).SqrLength() <= s.radius * s.radius;
}

// Narrows the stretch of ray lying between each pair of opposite faces; the box is hit if
// something remains after all three axes. From 5 units away on the -x side of a box of half size
// 1, looking along +x, the faces are met at 4 and 6, so t is 4 and the normal is -x. The direction
// must have unit length for t to be a distance.
bool RayBox(const Box3& b, Vector3 o, Vector3 dir, float& t, Vector3& normal) {
    float tmin = -1e30f, tmax = 1e30f;
    Vector3 d = o - b.center;
    int entryAxis = -1;
    float entrySign = 1;
    for (int i = 0; i < 3; ++i) {
        float e = Vector3::Dot(b.axis[i], d), f = Vector3::Dot(b.axis[i], dir), h = Component(b.half, i);
        // A ray parallel to these faces never crosses them: it misses if it starts outside the
        // pair, and otherwise this axis sets no limit. This also avoids dividing by almost zero.
        if (std::fabs(f) < 1e-9f) {
            if (std::fabs(e) > h) return false;
            continue;
        }
        float t1 = (-h - e) / f, t2 = (h - e) / f;
        float sign = -1;  // entering through the -h face
        // A ray running against the axis meets the +h face first, so the two distances swap and
        // the normal flips.
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        if (t1 > tmin) tmin = t1, entryAxis = i, entrySign = sign;
        tmax = std::min(tmax, t2);
        if (tmin > tmax || tmax < 0) return false;
    }
    if (tmin < 0) {  // inside
        t = 0;
        normal = -dir;
        return true;
    }
    t = tmin;
    normal = entryAxis >= 0 ? b.axis[entryAxis] * entrySign : -dir;
    return true;
}

// Solves for the nearer crossing, assuming a unit direction. With radius 1 and a start 5 units
// before the centre, b is -5, c is 24 and the root is 1, so t is 4. A start inside or on the
// surface hits at 0.
bool RaySphere(const Sphere3& s, Vector3 o, Vector3 dir, float& t, Vector3& normal) {
    Vector3 m = o - s.center;
    float b = Vector3::Dot(m, dir), c = m.SqrLength() - s.radius * s.radius;
    if (c <= 0) {
        t = 0;
        normal = -dir;
        return true;
    }
    // Outside the sphere and heading away from its centre.
    if (b > 0) return false;
    float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    normal = (o + dir * t - s.center).Normalized();
    return true;
}

bool Hears(Collider3D* c) {
    return c && !c->IsDestroyPending() && c->InWorld();
}

enum class Notice { ENTER, STAY, EXIT };

void Tell(Collider3D* self, Collider3D* other, Notice kind) {
    // Receivers are gathered before any is called, since a handler may add or remove components
    // while the list is walked. Each one is checked again just before its call.
    std::vector<Ref<Behaviour>> list;
    auto collect = [&list](GameObject* go) {
        for (auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get());
                b && dynamic_cast<ITriggerHandler3D*>(b) && b->live())
                list.emplace_back(b);
    };
    collect(self->gameObject());
    // A body on the collider's own object was covered by the first pass; collecting it again would
    // notify its behaviours twice.
    if (RigidBody3D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        collect(rb->gameObject());
    Ref<Collider3D> otherRef(other);
    for (auto& ref : list) {
        Behaviour* b = ref.get();
        if (!b || !b->live()) continue;
        auto* h = dynamic_cast<ITriggerHandler3D*>(b);
        if (kind == Notice::ENTER)
            h->OnTriggerEnter(otherRef.get());
        else if (kind == Notice::STAY)
            h->OnTriggerStay(otherRef.get());
        else
            h->OnTriggerExit(otherRef.get());
    }
}

void Deliver(Ref<Collider3D> a, Ref<Collider3D> b, Notice kind, bool toA = true, bool toB = true) {
    Collider3D* x = a.get();
    Collider3D* y = b.get();
    // Whether each side hears is settled before either is told. Handlers on the first side may
    // destroy the second, so it is fetched again before its turn.
    bool xHears = toA && Hears(x), yHears = toB && Hears(y);
    if (xHears) Tell(x, y, kind);
    if (yHears && (y = b.get())) Tell(y, a.get(), kind);
}

void Integrate(RigidBody3D* rb, Vector3& force, Vector3& torque, Vector3 gravity, float dt) {
    // A kinematic body is not moved here, and its stored forces are dropped so they cannot build
    // up and act later.
    if (rb->isKinematic) {
        force = torque = {};
        return;
    }
    bool pushed = force.SqrLength() > 0 || torque.SqrLength() > 0;
    if (rb->mass > 0) rb->velocity += force * (dt / rb->mass);
    if (rb->useGravity) rb->velocity += gravity * dt;
    // Dividing instead of subtracting means strong damping slows the body without ever reversing
    // it: damping 2 over 0.02 seconds multiplies the speed by 1 / 1.04, about 0.96.
    rb->velocity *= 1.f / (1.f + rb->linearDamping * dt);
    if (rb->inertia > 0) rb->angularVelocity += torque * (dt / rb->inertia * kRad2Deg);
    rb->angularVelocity *= 1.f / (1.f + rb->angularDamping * dt);
    // Small leftover speeds are set to zero so a body comes to rest. Linear speed is spared while
    // gravity acts, or a falling body could be stopped as it starts out slowly.
    if (!pushed && !rb->useGravity && rb->velocity.Length() < rb->sleepSpeed) rb->velocity = {};
    if (!pushed && rb->angularVelocity.Length() < rb->sleepAngularSpeed) rb->angularVelocity = {};
    force = torque = {};
    Transform* t = rb->transform();
    // Position uses the velocity just updated, so a force already moves the body in the step that
    // applies it.
    if (rb->velocity.SqrLength() > 0) t->SetPosition(t->position() + rb->velocity * dt);
    float spin = rb->angularVelocity.Length();
    if (spin > 0)
        t->SetRotation(
            (Quaternion::AngleAxis(spin * dt, rb->angularVelocity / spin) * t->rotation()).Normalized());
}

}  // namespace

// ---------------- components ----------------

Collider3D::Collider3D() : creationId_(W3().nextId++) {}
Collider3D::~Collider3D() {
    if (registered_) Physics3D::Leave(this);
}
void Collider3D::OnEnable() {
    Physics3D::Join(this);
}
void Collider3D::OnDisable() {
    Physics3D::Leave(this);
}

// The nearest enabled body on this object or an ancestor wins; a disabled one is passed over and
// the search goes on upward.
RigidBody3D* Collider3D::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<RigidBody3D>(); rb && rb->enabled()) return rb;
    return nullptr;
}

bool Collider3D::InWorld() const {
    return registered_ && !IsDestroyPending() && !gameObject()->IsDestroyPending() &&
           gameObject()->activeInHierarchy();
}

// Force mode stores the push until the next step, which spreads it over time and then clears it.
// Otherwise the velocity changes at once: 10 on a mass of 2 adds 5. A mass of zero or less ignores
// the immediate change.
void RigidBody3D::AddForce(Vector3 force, ForceMode3D mode) {
    if (mode == ForceMode3D::Force)
        force_ += force;
    else if (mass > 0)
        velocity += force / mass;
}

void RigidBody3D::AddTorque(Vector3 torque, ForceMode3D mode) {
    if (mode == ForceMode3D::Force)
        torque_ += torque;
    else if (inertia > 0)
        angularVelocity += torque * (kRad2Deg / inertia);
}

void RigidBody3D::OnEnable() {
    Physics3D::JoinBody(this, true);
}
void RigidBody3D::OnDisable() {
    Physics3D::JoinBody(this, false);
}

// ---------------- world ----------------

Vector3 Physics3D::gravity() {
    return W3().gravity;
}
void Physics3D::SetGravity(Vector3 value) {
    W3().gravity = value;
}

void Physics3D::Join(Collider3D* c) {
    auto& w = W3();
    if (c->registered_) return;
    c->registered_ = true;
    w.colliders.push_back(c);
}

void Physics3D::Leave(Collider3D* c) {
    if (!c->registered_) return;
    auto& w = W3();
    c->registered_ = false;
    std::erase(w.colliders, c);
    // Ended pairs leave the touching map before any handler runs, because a handler may disable
    // another collider and come back into this function.
    std::vector<std::pair<Ref<Collider3D>, Ref<Collider3D>>> ended;
    for (auto it = w.touching.begin(); it != w.touching.end();) {
        if (it->second.first.get() == c || it->second.second.get() == c) {
            ended.push_back(it->second);
            it = w.touching.erase(it);
        } else {
            ++it;
        }
    }
    // Only the other collider of each pair is told; the one leaving gets no exit notice.
    for (auto& [a, b] : ended) Deliver(a, b, Notice::EXIT, a.get() != c, b.get() != c);
}

void Physics3D::JoinBody(RigidBody3D* body, bool join) {
    auto& w = W3();
    if (join && !body->registered_) w.bodies.push_back(body);
    if (!join) std::erase(w.bodies, body);
    body->registered_ = join;
}

// Picks the test by the concrete shapes, swapping the arguments when the box comes first. Surfaces
// that just touch count as overlapping, and an unknown shape overlaps nothing.
bool Physics3D::Overlap(const Collider3D* a, const Collider3D* b) {
    auto* boxA = dynamic_cast<const BoxCollider3D*>(a);
    auto* boxB = dynamic_cast<const BoxCollider3D*>(b);
    auto* ballA = dynamic_cast<const SphereCollider3D*>(a);
    auto* ballB = dynamic_cast<const SphereCollider3D*>(b);
    if (boxA && boxB) return BoxBox(BoxOf(boxA), BoxOf(boxB));
    if (ballA && boxB) return SphereBox(SphereOf(ballA), BoxOf(boxB));
    if (boxA && ballB) return SphereBox(SphereOf(ballB), BoxOf(boxA));
    if (ballA && ballB) {
        Sphere3 x = SphereOf(ballA), y = SphereOf(ballB);
        float r = x.radius + y.radius;
        return (x.center - y.center).SqrLength() <= r * r;
    }
    return false;
}

RaycastHit3D Physics3D::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    if (direction.Length() < 1e-6f || !(maxDistance > 0)) {
        detail::WarnOnce("ray3d-zero", "physics: a 3D ray with no direction or length hits nothing");
        return {};
    }
    Vector3 dir = direction.Normalized();
    RaycastHit3D best;
    float bestT = maxDistance;
    for (Collider3D* c : W3().colliders) {
        if (!c->InWorld() || !((static_cast<uint32_t>(layerMask) >> (c->gameObject()->layer & 31)) & 1u))
            continue;
        float t = 0;
        Vector3 normal;
        bool hit = false;
        if (auto* box = dynamic_cast<BoxCollider3D*>(c))
            hit = RayBox(BoxOf(box), origin, dir, t, normal);
        else if (auto* ball = dynamic_cast<SphereCollider3D*>(c))
            hit = RaySphere(SphereOf(ball), origin, dir, t, normal);
        // At equal distance the collider created first wins, so the result does not depend on the
        // order in which colliders were enabled.
        bool nearer = t < bestT || (t == bestT && best && c->creationId() < best.collider->creationId());
        if (hit && t <= maxDistance && (!best || nearer)) {
            best = {c, origin + dir * t, normal, t};
            bestT = t;
        }
    }
    return best;
}

RaycastHit3D Physics3D::ScreenPointRaycast(const Camera& camera, Vector2 screenPoint, float maxDistance,
                                           int layerMask) {
    Vector3 origin, direction;
    camera.View().ScreenRay(screenPoint, origin, direction);
    return Raycast(origin, direction, maxDistance, layerMask);
}

void Physics3D::Simulate(float seconds) {
    auto& w = W3();
    if (!(seconds > 0)) return;
    for (RigidBody3D* rb : std::vector<RigidBody3D*>(w.bodies))
        if (rb->live()) Integrate(rb, rb->force_, rb->torque_, w.gravity, seconds);
    // With no colliders left, pairs still marked as touching must go on to get their exit.
    if (w.colliders.empty() && w.touching.empty()) return;
    // Overlaps this step, by creation order.
    std::map<Key, std::pair<Ref<Collider3D>, Ref<Collider3D>>> now;
    std::vector<Collider3D*> live;
    for (Collider3D* c : w.colliders)
        if (c->InWorld()) live.push_back(c);
    // The list is in order of joining, which changes when a collider is re-enabled. Sorting by
    // creation puts the lower id first in each key; otherwise one pair could appear under two keys
    // and be reported as an exit and an enter.
    std::sort(live.begin(), live.end(), [](auto* x, auto* y) { return x->creationId() < y->creationId(); });
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider3D *a = live[i], *b = live[j];
            // A pair matters only if at least one side is a trigger and at least one has a body,
            // and colliders of the same body never notify each other. These cheap checks come
            // before the shape test.
            if (!a->isTrigger && !b->isTrigger) continue;
            RigidBody3D *ra = a->attachedRigidbody(), *rb = b->attachedRigidbody();
            if (!ra && !rb) continue;
            if (ra && ra == rb) continue;
            if (Overlap(a, b)) now[{a->creationId(), b->creationId()}] = {a, b};
        }
    std::vector<std::tuple<Ref<Collider3D>, Ref<Collider3D>, Notice>> events;
    std::set<Key> keys;
    for (auto& [k, v] : w.touching) keys.insert(k);
    for (auto& [k, v] : now) keys.insert(k);
    // Walks old and new pairs together in key order, so notices go out in creation order. A pair
    // only in the new set enters, one in both stays, and one only in the old set exits.
    for (const Key& k : keys) {
        bool was = w.touching.count(k), is = now.count(k);
        auto pair = is ? now[k] : w.touching[k];
        events.emplace_back(pair.first, pair.second, !was ? Notice::ENTER : is ? Notice::STAY : Notice::EXIT);
    }
    // The new overlaps are stored before any notice goes out, so a handler that disables a
    // collider makes Leave work on the current pairs. The old map has been fully read by then.
    w.touching = std::move(now);
    for (auto& [a, b, kind] : events) Deliver(a, b, kind);
}

}  // namespace engine
