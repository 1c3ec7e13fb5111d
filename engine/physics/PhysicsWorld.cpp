/*
 * Keeps a Box2D world in line with the scene's colliders and bodies and turns its contacts into
 * collision and trigger calls. Registering or changing a collider only marks it; Sync later finds
 * its body, builds its fixtures and takes over poses that code changed. A step syncs first, turns
 * code moves into velocities, runs Box2D, writes poses back to the transforms, and finds the
 * trigger pairs Box2D leaves out. Handlers are called last, from a finished list of events,
 * because they may change the world. All of this shares the one World behind W(), which is
 * replaced when Runtime no longer has its system.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"

namespace engine::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shared by positions, angles in radians and matrix entries. Differences up to this size count as
// no change, so rounding noise neither moves bodies nor rebuilds fixtures.
constexpr float kPoseEpsilon = 1e-5f;
// Box2D welds polygon points closer than half its slop and rejects smaller areas.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-4f;
constexpr float kMinRadius = 1e-3f;

World* g_world = nullptr;
// Numbers the worlds. Each pose remembers the number its body was made under, so the removal code
// can tell a body of the current world from a pointer into a deleted one.
uint32_t g_generation = 0;

// Rounds to the nearest full turn, so the result lies between minus pi and pi: a difference of 350
// degrees comes back as -10.
float WrapAngle(float radians) {
    return std::remainder(radians, 2 * kPi);
}

// Box2D lets angles grow past a full turn while ReadPose stays within one, so the angles are
// compared by their wrapped difference: 361 degrees and 1 degree are the same pose.
bool SamePose(Vector2 p, float a, Vector2 q, float b) {
    return std::fabs(p.x - q.x) <= kPoseEpsilon && std::fabs(p.y - q.y) <= kPoseEpsilon &&
           std::fabs(WrapAngle(a - b)) <= kPoseEpsilon;
}

// Changes whenever the transform or any ancestor changes or the chain is re-parented.
uint64_t ChainStamp(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent()) {
        h = (h ^ t->version()) * 1099511628211ull;
        // The address is mixed in because a new parent may happen to carry the same version number
        // as the old one.
        h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
    }
    return h;
}

bool AffineNear(const Affine2& x, const Affine2& y) {
    return std::fabs(x.a - y.a) <= kPoseEpsilon && std::fabs(x.b - y.b) <= kPoseEpsilon &&
           std::fabs(x.c - y.c) <= kPoseEpsilon && std::fabs(x.d - y.d) <= kPoseEpsilon &&
           std::fabs(x.tx - y.tx) <= kPoseEpsilon && std::fabs(x.ty - y.ty) <= kPoseEpsilon;
}

// The first two entries are where the x axis goes and the next two where the y axis goes, the same
// layout as WorldAffine. At 90 degrees x maps to (0, 1) and y to (-1, 0).
Affine2 PoseAffine(Vector2 position, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, position.x, position.y};
}

b2BodyType B2Type(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

void InitWorld(World& w) {
    w.generation = ++g_generation;
    w.b2 = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    w.b2->SetContactFilter(&w.filter);
    w.b2->SetContactListener(&w.listener);
    w.b2->SetDestructionListener(&w.destruction);
    w.b2->SetAllowSleeping(true);
    b2BodyDef groundDef;
    w.ground = w.b2->CreateBody(&groundDef);
    // All bits set: every layer meets every other until the matrix is changed.
    for (auto& row : w.matrix) row = 0xFFFFFFFFu;
    for (auto& name : w.layerNames) name.clear();
    w.layerNames[0] = "Default";
    w.layerNames[2] = "Ignore Raycast";
    w.layerNames[5] = "UI";
    // The id is more than a handle: W() asks Runtime for it to learn whether this world is still
    // being stepped or has to be replaced.
    w.systemId = Runtime::AddSystem(Phase::Physics, [] { StepWorld(Time::fixedDeltaTime); });
    w.pointerSystemId = Runtime::AddSystem(Phase::Input, ColliderPointerFrame);
}

// ---------------- fixtures ----------------

void WakeNeighbours(b2Body* body) {
    // Box2D does not wake a sleeping body when the thing it rests on changes shape, so without
    // this it would stay hanging in place.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    body->SetAwake(true);
}

// Bodies resting on the fixtures are woken so their contacts with the rebuilt shapes are made again.
void DestroyFixtures(std::vector<b2Fixture*>& fixtures) {
    if (fixtures.empty()) return;
    // A collider's fixtures all sit on one body, so the first one speaks for the rest. Waking
    // comes before destroying, since the contact edges used to find the neighbours disappear with
    // the fixtures.
    b2Body* body = fixtures.front()->GetBody();
    WakeNeighbours(body);
    // Box2D reports the end of each touching contact here, which lowers the pair's count but keeps
    // its entry. A rebuilt shape that touches again in the next step therefore causes no exit and
    // enter.
    for (b2Fixture* f : fixtures) body->DestroyFixture(f);
    fixtures.clear();
    W().dirty = true;
}

std::vector<b2Vec2> ToB2Points(const std::vector<Vector2>& pts) {
    std::vector<b2Vec2> out;
    out.reserve(pts.size());
    for (Vector2 p : pts) out.push_back({p.x, p.y});
    return out;
}

void AddChain(b2Body* body, b2FixtureDef& def, const std::vector<Vector2>& pts, bool loop,
              std::vector<b2Fixture*>& out) {
    // Box2D chains are solid from one side only: the line goes in twice, once each way.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<b2Vec2> v = ToB2Points(pts);
        if (pass == 1) std::reverse(v.begin(), v.end());
        b2ChainShape chain;
        if (loop) {
            chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
        } else {
            // Box2D wants a neighbour point beyond each end to smooth collisions there. Extending
            // the end segments straight on gives it one without a corner: for (0,0) to (1,0) they
            // are (-1,0) and (2,0). This reads two points, which MapShapes guarantees for an open
            // line.
            b2Vec2 prev = v[0] + (v[0] - v[1]);
            b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
        }
        // The shape is local to this pass; CreateFixture clones it, so the pointer only has to
        // last through the call below.
        def.shape = &chain;
        out.push_back(body->CreateFixture(&def));
    }
}

void BuildFixtures(Collider2D* c, b2Body* body, const Affine2& toBody, std::vector<b2Fixture*>& out,
                   bool& warned) {
    ColliderShapes local;
    PhysicsAccess::Local(c, local);
    ColliderShapes shapes = MapShapes(local, toBody);
    // The flag belongs to the collider and stays set through rebuilds, so a shape that changes
    // every frame warns once. Parts that can be built are still built below.
    if ((shapes.degenerate || local.degenerate) && !warned) {
        warned = true;
        Log::Warn(
            "physics: collider '{}' has a shape that cannot be built (too small, flat or with too few "
            "points); that part takes no part in the world",
            c->transform()->HierarchyPath());
    }
    b2FixtureDef def;
    def.friction = c->friction();
    def.restitution = c->bounciness();
    def.density = c->density();
    def.isSensor = c->isTrigger();
    // The way back from a fixture to its collider, read by ColliderOf in the filter, the listener
    // and the overlap query.
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    for (auto& poly : shapes.polygons) {
        std::vector<b2Vec2> v = ToB2Points(poly);
        b2PolygonShape shape;
        shape.Set(v.data(), static_cast<int32>(v.size()));
        def.shape = &shape;
        out.push_back(body->CreateFixture(&def));
    }
    for (auto& circle : shapes.circles) {
        b2CircleShape shape;
        shape.m_p = {circle.center.x, circle.center.y};
        shape.m_radius = circle.radius;
        def.shape = &shape;
        out.push_back(body->CreateFixture(&def));
    }
    for (auto& line : shapes.polylines) {
        float density = def.density;
        // A line has no area and must add no mass. The density is put back afterwards because the
        // same definition serves the next line.
        def.density = 0;
        AddChain(body, def, line.points, line.loop, out);
        def.density = density;
    }
    WakeNeighbours(body);
}

// ---------------- poses ----------------

void MoveByCode(PoseSync& s, Vector2 position, float angle) {
    // Only the first move since the last step records the start. Moving from 0 to 1 and then to 3
    // between two steps becomes a single sweep from 0 to 3.
    if (!s.pendingMove) {
        s.fromPosition = FromB2(s.body->GetPosition());
        s.fromAngle = s.body->GetAngle();
        s.pendingMove = true;
    }
    s.body->SetTransform(ToB2(position), angle);  // queries see the new pose at once
    s.position = position;
    s.angle = angle;
}

// Turns a move made by code into the velocity that gets there in one step.
void BeginMove(PoseSync& s, float dt, RigidBody2D* kinematic, Vector2& keptVelocity, float& keptAngular) {
    if (!s.body) return;
    if (s.pendingMove) {
        // Box2D does not carry a static body along by its velocity, so one that code moves has to
        // be kinematic for the sweep.
        if (s.body->GetType() == b2_staticBody) s.body->SetType(b2_kinematicBody);
        // Saved only at the start of a run of moves. On later steps the body already carries the
        // sweep's velocity, and saving that would lose the one it had of its own.
        if (kinematic && !s.movedLastStep) {
            keptVelocity = FromB2(s.body->GetLinearVelocity());
            keptAngular = s.body->GetAngularVelocity();
        }
        // Takes the short way round: from 170 to -170 degrees is a turn of 20, not of -340.
        float turn = WrapAngle(s.angle - s.fromAngle);
        if ((s.position - s.fromPosition).Length() >= b2_maxTranslation * 0.99f ||
            std::abs(turn) >= b2_maxRotation * 0.99f) {
            // Farther than one step can carry: a sweep would stop short and leave the shape part of
            // the way there, so the body jumps to where code put it (it is there already) and pushes
            // nothing on the way.
            s.body->SetLinearVelocity(b2Vec2(0, 0));
            s.body->SetAngularVelocity(0);
            s.body->SetAwake(true);
            s.pendingMove = false;
            s.movedLastStep = true;
            return;
        }
        // The body goes back to where it started so that the step itself carries it over and
        // pushes what is in the way. A move of 0.1 in a step of 0.02 seconds becomes 5 units per
        // second.
        s.body->SetTransform(ToB2(s.fromPosition), s.fromAngle);
        s.body->SetLinearVelocity(ToB2((s.position - s.fromPosition) / dt));
        s.body->SetAngularVelocity(turn / dt);
        s.body->SetAwake(true);
        s.pendingMove = false;
        s.movedLastStep = true;
    } else if (s.movedLastStep) {
        // The first step without a move has to take the sweep's velocity off, or the body would
        // coast on. A kinematic body gets its own velocity back; anything else stops.
        s.movedLastStep = false;
        s.body->SetLinearVelocity(kinematic ? ToB2(keptVelocity) : b2Vec2(0, 0));
        s.body->SetAngularVelocity(kinematic ? keptAngular : 0);
    }
}

RigidBody2D* FindBody(Collider2D* c) {
    // Starts at the collider's own object and climbs, so the nearest body wins. One without a
    // Box2D body, or about to be destroyed, is passed over and the search goes on to its
    // ancestors.
    for (Transform* t = c->transform(); t; t = t->parent()) {
        RigidBody2D* rb = t->gameObject()->GetComponent<RigidBody2D>();
        if (rb && PhysicsAccess::B2(rb) && !rb->IsDestroyPending()) return rb;
    }
    return nullptr;
}

// ---------------- contacts ----------------

PairKey KeyOf(const Collider2D* x, const Collider2D* y) {
    uint64_t a = x->creationId(), b = y->creationId();
    // The smaller id goes first, so a pair has one key whichever side is named first: 7 with 3 and
    // 3 with 7 both give {3, 7}.
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PairState& PairFor(World& w, Collider2D* x, Collider2D* y) {
    PairKey key = KeyOf(x, y);
    auto it = w.pairs.find(key);
    if (it != w.pairs.end()) return it->second;
    PairState& p = w.pairs[key];
    // Side a is the one with the smaller id, as in the key. Velocities and normals are stored as a
    // sees them, so this order must not change while the pair exists.
    bool xFirst = x->creationId() < y->creationId();
    p.a = xFirst ? x : y;
    p.b = xFirst ? y : x;
    return p;
}

// Whether a side of a pair may still hear about it: alive, in the world, not being destroyed.
bool Hears(Collider2D* c) {
    return c && !c->IsDestroyPending() && PhysicsAccess::Registered(c) &&
           c->gameObject()->activeInHierarchy();
}

template <class Handler>
std::vector<Ref<Behaviour>> Receivers(Collider2D* c) {
    // Gathers the handlers on the collider's object and on its body's object. They are held by Ref
    // because a handler that runs earlier may destroy one further down the list.
    std::vector<Ref<Behaviour>> out;
    auto collect = [&out](GameObject* go) {
        for (auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && dynamic_cast<Handler*>(b) && b->live())
                out.emplace_back(b);
    };
    collect(c->gameObject());
    // The body's object is added only when it is a different one; otherwise each handler there
    // would be called twice.
    if (RigidBody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        collect(rb->gameObject());
    return out;
}

Collision2D MakeCollision(Collider2D* self, Collider2D* other, const ContactEvent& e, bool selfIsA) {
    Collision2D col;
    col.collider = other;
    col.rigidbody = other ? other->attachedRigidbody() : nullptr;
    col.otherCollider = self;
    // The event is kept from side a's view, so for side b both the relative velocity and the
    // normals are turned round.
    col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    col.contacts = e.points;
    if (!selfIsA)
        for (auto& p : col.contacts) p.normal = -p.normal;
    return col;
}

void Deliver(const ContactEvent& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    // Both sides are resolved before either hears it, so a pair's handlers both run even when the first
    // one destroys the other side.
    bool trigger = e.kind == ContactEvent::TRIGGER_ENTER || e.kind == ContactEvent::TRIGGER_STAY ||
                   e.kind == ContactEvent::TRIGGER_EXIT;
    std::vector<Ref<Behaviour>> toA, toB;
    // The event's own flags can silence one side, which EndPairsOf uses for the collider that is
    // leaving.
    bool aHears = e.toA && Hears(a), bHears = e.toB && Hears(b);
    if (trigger) {
        if (aHears) toA = Receivers<ITriggerHandler2D>(a);
        if (bHears) toB = Receivers<ITriggerHandler2D>(b);
    } else {
        if (aHears) toA = Receivers<ICollisionHandler2D>(a);
        if (bHears) toB = Receivers<ICollisionHandler2D>(b);
    }
    auto send = [&](std::vector<Ref<Behaviour>>& list, Collider2D* self, Collider2D* other, bool selfIsA) {
        if (list.empty()) return;
        Ref<Collider2D> otherRef(other);
        Collision2D collision;
        if (!trigger) collision = MakeCollision(self, other, e, selfIsA);
        for (auto& ref : list) {
            Behaviour* receiver = ref.get();
            // Checked again for every receiver, since the handler called just before may have
            // destroyed or disabled this one.
            if (!receiver || !receiver->live()) continue;
            // Looked up afresh for each receiver for the same reason: the other collider may have
            // gone since the event was made.
            Collider2D* otherNow = otherRef.get();
            switch (e.kind) {
                case ContactEvent::COLLISION_ENTER:
                    dynamic_cast<ICollisionHandler2D*>(receiver)->OnCollisionEnter2D(collision);
                    break;
                case ContactEvent::COLLISION_EXIT:
                    dynamic_cast<ICollisionHandler2D*>(receiver)->OnCollisionExit2D(collision);
                    break;
                case ContactEvent::TRIGGER_ENTER:
                    dynamic_cast<ITriggerHandler2D*>(receiver)->OnTriggerEnter2D(otherNow);
                    break;
                case ContactEvent::TRIGGER_STAY:
                    dynamic_cast<ITriggerHandler2D*>(receiver)->OnTriggerStay2D(otherNow);
                    break;
                case ContactEvent::TRIGGER_EXIT:
                    dynamic_cast<ITriggerHandler2D*>(receiver)->OnTriggerExit2D(otherNow);
                    break;
            }
        }
    };
    send(toA, a, b, true);
    send(toB, b, a, false);
}

ContactEvent::Kind ExitKind(bool trigger) {
    return trigger ? ContactEvent::TRIGGER_EXIT : ContactEvent::COLLISION_EXIT;
}

std::vector<ContactEvent> CollectEvents(World& w) {
    std::vector<ContactEvent> events;
    for (auto it = w.pairs.begin(); it != w.pairs.end();) {
        PairState& p = it->second;
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        // When a collider no longer exists there is nothing to name in an exit, so the pair is
        // dropped silently.
        if (!a || !b) {
            it = w.pairs.erase(it);
            continue;
        }
        // A pair touches when Box2D counts at least one contact or when the overlap pass found it.
        // One that began and ended within a single step reads as not touching here and raises no
        // event.
        bool touching = p.touching > 0 || p.overlapPass;
        bool trigger = a->isTrigger() || b->isTrigger();
        // A change of the trigger setting during contact ends the old kind and starts the new one
        // in the same pass: a solid pair made a trigger gives a collision exit and then a trigger
        // enter.
        if (p.reported && (!touching || trigger != p.reportedTrigger)) {
            events.push_back({ExitKind(p.reportedTrigger), p.a, p.b, FromB2(b2Vec2_zero), {}});
            p.reported = false;
        }
        // Relies on the block above having cleared the reported flag, which is how a changed kind
        // gets its enter at once.
        if (touching && !p.reported) {
            ContactEvent e{trigger ? ContactEvent::TRIGGER_ENTER : ContactEvent::COLLISION_ENTER, p.a, p.b,
                           p.relativeVelocity, p.points};
            events.push_back(std::move(e));
            p.reported = true;
            p.reportedTrigger = trigger;
        } else if (touching && trigger) {
            // Reached only by pairs reported in an earlier step, so enter and stay never come
            // together. Solid pairs have no stay event.
            events.push_back({ContactEvent::TRIGGER_STAY, p.a, p.b, {}, {}});
        }
        // What was recorded for the enter is used up or out of date by now; clearing it lets the
        // next contact that begins record its own.
        p.haveEnterInfo = false;
        p.points.clear();
        if (!touching) {
            it = w.pairs.erase(it);
            continue;
        }
        ++it;
    }
    return events;
}

// The contacts of a collider that leaves the world end now, heard by the other side only.
void EndPairsOf(World& w, Collider2D* c) {
    // Events are gathered first and sent after the loop, because a handler may remove further
    // colliders and so change the map while it is being walked.
    std::vector<ContactEvent> events;
    for (auto it = w.pairs.begin(); it != w.pairs.end();) {
        PairState& p = it->second;
        if (p.a.get() != c && p.b.get() != c) {
            ++it;
            continue;
        }
        if (p.reported) {
            ContactEvent e{ExitKind(p.reportedTrigger), p.a, p.b, {}, {}};
            e.toA = p.a.get() != c;
            e.toB = p.b.get() != c;
            events.push_back(std::move(e));
        }
        it = w.pairs.erase(it);
    }
    for (auto& e : events) Deliver(e);
}

// Trigger pairs Box2D never makes (neither side dynamic) with a body on at least one side.
void OverlapPass(World& w) {
    std::set<PairKey> seen;
    struct Query : b2QueryCallback {
        World* w = nullptr;
        Collider2D* self = nullptr;
        b2Fixture* fixture = nullptr;
        int child = 0;
        std::set<PairKey>* seen = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            Collider2D* oc = ColliderOf(other);
            // Returning true tells Box2D to go on with the query. Shapes on the same body never
            // count as meeting.
            if (!oc || oc == self || other->GetBody() == fixture->GetBody()) return true;
            // Box2D makes these pairs itself when one body is dynamic, and the contact listener
            // already counts them.
            if (other->GetBody()->GetType() == b2_dynamicBody) return true;
            if (!self->attachedRigidbody() && !oc->attachedRigidbody()) return true;
            if (!LayersMeet(*w, self->gameObject()->layer, oc->gameObject()->layer)) return true;
            PairKey key = KeyOf(self, oc);
            // Two triggers find each other from both sides, and a collider may have several
            // fixtures; one hit settles the pair for this pass.
            if (seen->count(key)) return true;
            for (int32 oi = 0; oi < other->GetShape()->GetChildCount(); ++oi)
                if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), oi,
                                  fixture->GetBody()->GetTransform(), other->GetBody()->GetTransform())) {
                    // The query only compares bounding boxes, so a pair is recorded once the exact
                    // shape test has confirmed it.
                    seen->insert(key);
                    PairFor(*w, self, oc).overlapPass = true;
                    break;
                }
            return true;
        }
    } query;
    query.w = &w;
    query.seen = &seen;
    // Cleared on every pair beforehand, so a pair that is not found again counts as ended when the
    // events are collected. The entries stay, since they remember what was reported.
    for (auto& [key, p] : w.pairs) p.overlapPass = false;
    for (Collider2D* c : w.colliders) {
        if (!c->isTrigger()) continue;
        auto& fixtures = PhysicsAccess::Fixtures(c);
        if (fixtures.empty() || fixtures.front()->GetBody()->GetType() == b2_dynamicBody) continue;
        if (!fixtures.front()->GetBody()->IsEnabled()) continue;
        query.self = c;
        for (b2Fixture* f : fixtures)
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                query.fixture = f;
                query.child = child;
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
                w.b2->QueryAABB(&query, box);
            }
    }
    // Non-trigger colliders meet triggers from the trigger's query above; nothing else to do.
}

// Called twice per step: before it, with the current position, it only takes the speed off the
// frozen axes; after it, with the position from before, it also undoes any drift the solver
// caused.
void ApplyFrozenAxes(RigidBody2D* rb, b2Body* body, Vector2 before) {
    int flags = rb->constraints();
    if (!(flags & FREEZE_POSITION)) return;
    b2Vec2 p = body->GetPosition();
    b2Vec2 v = body->GetLinearVelocity();
    if (flags & FREEZE_POSITION_X) {
        p.x = before.x;
        v.x = 0;
    }
    if (flags & FREEZE_POSITION_Y) {
        p.y = before.y;
        v.y = 0;
    }
    body->SetLinearVelocity(v);
    // Moving a body makes Box2D update its place in the collision tree, so it is skipped when
    // nothing drifted.
    if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
}

void WriteBack(World& w, float dt) {
    for (RigidBody2D* rb : w.bodies) {
        b2Body* body = PhysicsAccess::B2(rb);
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        // Warned once per world. With Box2D's default limit of 2 units per step, a step of 0.02
        // seconds allows about 100 units per second.
        if (body->GetType() == b2_dynamicBody && !w.travelCapLogged &&
            body->GetLinearVelocity().Length() * dt >= b2_maxTranslation * 0.999f) {
            w.travelCapLogged = true;
            Log::Warn(
                "physics: '{}' moves {:.0f} units per second, the most a body can travel per step; "
                "faster bodies are held back",
                rb->transform()->HierarchyPath(), body->GetLinearVelocity().Length());
        }
        PhysicsAccess::WritePose(rb);
    }
}

}  // namespace

// ---------------- shared helpers ----------------

World& W() {
    // A world whose system Runtime has dropped would never be stepped again, so it is deleted and
    // a new one built. The debug layer is removed first because its id is stored in the old world.
    // Box2D pointers taken from that world are dead afterwards.
    if (!g_world || !Runtime::HasSystem(g_world->systemId)) {
        if (g_world && g_world->debugLayerId) Renderer::RemoveScreenLayer(g_world->debugLayerId);
        delete g_world;
        g_world = new World();
        InitWorld(*g_world);
    }
    return *g_world;
}

uint64_t NextCreationId() {
    return W().nextCreationId++;
}

bool LayersMeet(const World& w, int layerA, int layerB) {
    // Layers outside 0 to 31 have no bit in the matrix, and shifting by them would be undefined;
    // they meet everything.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    // Only the row of layerA is read, so whoever changes the matrix must set both rows. With bit 5
    // of row 2 cleared and bit 2 of row 5 still set, the answer would depend on the order of the
    // arguments.
    return (w.matrix[layerA] >> layerB) & 1u;
}

Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void WarnOnce(const std::string& key, const std::string& message) {
    // Lives as long as the program, so a key already warned about stays quiet even after the world
    // is replaced.
    static std::unordered_set<std::string> said;
    if (said.insert(key).second) Log::Warn("{}", message);
}

// Maps the origin and the two unit vectors and keeps their x and y. This catches scale, mirroring
// and skew from any ancestor, which a position and an angle could not hold.
Affine2 WorldAffine(const Transform* t) {
    Vector3 o = t->TransformPoint({0, 0, 0});
    Vector3 ex = t->TransformPoint({1, 0, 0}) - o;
    Vector3 ey = t->TransformPoint({0, 1, 0}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

void ReadPose(const Transform* t, Vector2& position, float& angle) {
    Vector3 p = t->position();
    position = {p.x, p.y};
    Vector3 axis = t->rotation() * Vector3::right();
    // The angle is the direction of the rotated x axis seen in the plane. When that axis points
    // straight along z it has no direction there, and 0 is used.
    angle = (std::fabs(axis.x) < 1e-9f && std::fabs(axis.y) < 1e-9f) ? 0.f : std::atan2(axis.y, axis.x);
}

ColliderShapes MapShapes(const ColliderShapes& local, const Affine2& map) {
    ColliderShapes out;
    out.degenerate = local.degenerate;
    for (auto& poly : local.polygons) {
        std::vector<Vector2> pts;
        for (Vector2 p : poly) pts.push_back(map.Apply(p));
        // The hull is taken after mapping, because a mirroring map reverses the order of the
        // points and a flattening one brings them together.
        std::vector<Vector2> hull = geometry::ConvexHull(pts, kWeld);
        if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices) ||
            geometry::PolygonArea(hull) < kMinArea) {
            out.degenerate = true;
            continue;
        }
        out.polygons.push_back(std::move(hull));
    }
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, 1) becomes 1.
    float scale = std::max(Vector2(map.a, map.b).Length(), Vector2(map.c, map.d).Length());
    for (auto& circle : local.circles) {
        float radius = circle.radius * scale;
        // Written as a negated comparison so that a radius that is not a number fails too; a plain
        // less-than would let it through.
        if (!(radius >= kMinRadius) || !std::isfinite(radius)) {
            out.degenerate = true;
            continue;
        }
        out.circles.push_back({map.Apply(circle.center), radius});
    }
    for (auto& line : local.polylines) {
        std::vector<Vector2> pts;
        for (Vector2 p : line.points) {
            Vector2 q = map.Apply(p);
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            // Box2D refuses chain points that lie too close together. With its default slop of
            // 0.005 the limit is 0.01, so of points at 0, 0.004 and 0.02 the middle one is
            // dropped.
            if (pts.empty() || Vector2::Distance(pts.back(), q) > 2 * b2_linearSlop) pts.push_back(q);
        }
        if (line.loop)
            while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= 2 * b2_linearSlop)
                pts.pop_back();
        // Counted after the merging above, so a line with enough authored points can still fail
        // here when they fall together.
        if (pts.size() < (line.loop ? 3u : 2u)) {
            out.degenerate = true;
            continue;
        }
        out.polylines.push_back({std::move(pts), line.loop});
    }
    return out;
}

// ---------------- listeners ----------------

bool ContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    // Fixtures of the same collider never meet each other, nor does anything without a collider
    // behind it.
    if (!a || !b || a == b) return false;
    return LayersMeet(*g_world, a->gameObject()->layer, b->gameObject()->layer);
}

void ContactListener::BeginContact(b2Contact* contact) {
    Collider2D* x = ColliderOf(contact->GetFixtureA());
    Collider2D* y = ColliderOf(contact->GetFixtureB());
    if (!x || !y || x == y) return;
    PairState& p = PairFor(*g_world, x, y);
    // One pair can have many contacts at once, from several fixtures or chain edges, so they are
    // counted and the pair ends only when the last one does.
    ++p.touching;
    // The first contact describes the enter event; later ones in the same step, or while the pair
    // is already reported, add to the count only.
    if (p.reported || p.haveEnterInfo) return;
    p.haveEnterInfo = true;
    bool xIsA = p.a.get() == x;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int count = contact->GetManifold()->pointCount;
    b2Body* bodyX = contact->GetFixtureA()->GetBody();
    b2Body* bodyY = contact->GetFixtureB()->GetBody();
    // Sensor contacts have no manifold points, so the velocity is then taken at the centre of the
    // second body.
    b2Vec2 at = count > 0 ? manifold.points[0] : bodyY->GetWorldCenter();
    Vector2 rel =
        FromB2(bodyY->GetLinearVelocityFromWorldPoint(at) - bodyX->GetLinearVelocityFromWorldPoint(at));
    // The velocity above is that of y as seen from x: y moving left at 3 towards a resting x gives
    // (-3, 0). It is turned round when x is not the pair's side a, and the normal likewise.
    p.relativeVelocity = xIsA ? rel : -rel;
    Vector2 normal = FromB2(manifold.normal);
    if (!xIsA) normal = -normal;
    p.points.clear();
    for (int i = 0; i < count; ++i)
        p.points.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
}

void ContactListener::EndContact(b2Contact* contact) {
    Collider2D* x = ColliderOf(contact->GetFixtureA());
    Collider2D* y = ColliderOf(contact->GetFixtureB());
    if (!x || !y) return;
    auto it = g_world->pairs.find(KeyOf(x, y));
    // The entry may already be gone, and the count must not fall below zero. The pair is not
    // erased here; CollectEvents does that once it has made the exit event.
    if (it != g_world->pairs.end() && it->second.touching > 0) --it->second.touching;
}

void DestructionListener::SayGoodbye(b2Joint* joint) {
    // Box2D calls this for joints it destroys along with a body, so their owner can let go of the
    // pointer.
    auto* owner = reinterpret_cast<TargetJoint2D*>(joint->GetUserData().pointer);
    if (owner) TargetJoint2D::JointGone(owner);
}

// ---------------- component bookkeeping ----------------

b2Body* PhysicsAccess::BodyOf(const Collider2D* c) {
    if (!c->registered_) return nullptr;
    // A collider under a rigid body shares that body; scenery has one of its own.
    return c->body_ ? c->body_->pose_.body : c->ownPose_.body;
}

void PhysicsAccess::AddCollider(Collider2D* c) {
    World& w = W();
    if (c->registered_) return;
    c->registered_ = true;
    // Nothing is built yet: the next Sync finds the body and makes the fixtures, so settings
    // changed until then are included.
    c->needsBuild_ = true;
    c->body_ = nullptr;
    c->ownPose_ = {};
    w.colliders.push_back(c);
    w.attachmentsDirty = true;
    w.dirty = true;
}

void PhysicsAccess::RemoveCollider(Collider2D* c) {
    if (!c->registered_) return;
    World& w = W();
    // The order matters. Fixtures go while their body still exists, then the collider's own body,
    // and the registered flag is cleared before the pairs end so that Hears refuses the leaving
    // side. EndPairsOf comes last because it runs handlers, which must find the collider already
    // out.
    DestroyFixtures(c->fixtures_);
    if (c->ownPose_.body && c->ownPose_.worldGeneration == w.generation) w.b2->DestroyBody(c->ownPose_.body);
    c->ownPose_ = {};
    c->body_ = nullptr;
    c->registered_ = false;
    c->needsBuild_ = true;
    std::erase(w.colliders, c);
    w.dirty = true;
    EndPairsOf(w, c);
}

void PhysicsAccess::ColliderChanged(Collider2D* c) {
    c->needsBuild_ = true;
    if (c->registered_) W().dirty = true;
}

void PhysicsAccess::ApplyMaterial(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) {
        f->SetFriction(c->friction_);
        f->SetRestitution(c->bounciness_);
    }
    // Contacts made before keep their old mix until they end; Box2D recomputes it for new contacts.
    if (b2Body* body = BodyOf(c))
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            // Recomputes the contact's mix from both of its fixtures, which have the new values by
            // now.
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void PhysicsAccess::AddBody(RigidBody2D* rb) {
    World& w = W();
    if (rb->pose_.body) return;
    b2BodyDef def;
    Vector2 p;
    float a;
    ReadPose(rb->transform(), p, a);
    def.position = ToB2(p);
    def.angle = a;
    def.type = B2Type(rb->type_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->pose_ = {};
    rb->pose_.body = w.b2->CreateBody(&def);
    rb->pose_.worldGeneration = w.generation;
    rb->pose_.position = p;
    rb->pose_.angle = a;
    // The pose and stamp are stored as already known, so the next Sync does not take the starting
    // pose for a move made by code.
    rb->pose_.stamp = ChainStamp(rb->transform());
    rb->ApplySettings();
    w.bodies.push_back(rb);
    // Colliders on this object or below it may now belong to the new body; the flag makes Sync
    // look up the body of each one again.
    w.attachmentsDirty = true;
    w.dirty = true;
}

void PhysicsAccess::RemoveBody(RigidBody2D* rb) {
    if (!rb->pose_.body) return;
    World& w = W();
    if (rb->pose_.worldGeneration == w.generation) {
        for (Collider2D* c : w.colliders)
            if (c->body_ == rb) {
                DestroyFixtures(c->fixtures_);
                // The collider stays registered without a body. The next Sync gives it to a body
                // further up or makes it scenery.
                c->body_ = nullptr;
                c->needsBuild_ = true;
            }
        // Goes through a copy, so the joint list may change during the calls, and comes before the
        // body is destroyed.
        for (TargetJoint2D* joint : std::vector<TargetJoint2D*>(w.joints)) TargetJoint2D::BodyGone(joint, rb);
        // The speeds are saved on the component while the body still exists, the angular one
        // converted to degrees.
        rb->velocity_ = FromB2(rb->pose_.body->GetLinearVelocity());
        rb->angularVelocity_ = rb->pose_.body->GetAngularVelocity() * kRad2Deg;
        w.b2->DestroyBody(rb->pose_.body);
    }
    rb->pose_ = {};
    std::erase(w.bodies, rb);
    w.attachmentsDirty = true;
    w.dirty = true;
}

// After a step the transform takes the body's pose (z and any tilt out of the plane are kept).
void PhysicsAccess::WritePose(RigidBody2D* rb) {
    b2Body* body = rb->pose_.body;
    Vector2 p = FromB2(body->GetPosition());
    float a = body->GetAngle();
    PoseSync& s = rb->pose_;
    // Compared with the last pose both sides agreed on, so a body at rest leaves its transform,
    // and the stamps built from it, untouched.
    if (!SamePose(p, a, s.position, s.angle)) {
        Transform* t = rb->transform();
        float z = t->position().z;
        t->SetPosition({p.x, p.y, z});
        // Only the change since the last pose is applied, about the world's z axis: from 30 to 35
        // degrees turns the transform by 5 and keeps any tilt it has.
        float turn = WrapAngle(a - s.angle);
        if (std::fabs(turn) > kPoseEpsilon)
            t->SetRotation(
                (Quaternion::AngleAxis(turn * kRad2Deg, Vector3::forward()) * t->rotation()).Normalized());
        s.position = p;
        s.angle = a;
    }
    // Taken after the writes above, so that Sync does not mistake them for a move made by code.
    s.stamp = ChainStamp(rb->transform());
}

// ---------------- sync and step ----------------

void Sync(World& w, bool forStep) {
    PhysicsAccess::Sync(w, forStep);
}

void PhysicsAccess::Sync(World& w, bool forStep) {
    // A query with nothing changed since the last sync costs only this test. A step always goes
    // on, since the layer check further down is done for steps only.
    if (!forStep && !w.dirty && !w.attachmentsDirty && Transform::changeCount() == w.syncedChangeCount)
        return;
    // What is being destroyed leaves at once.
    for (Collider2D* c : std::vector<Collider2D*>(w.colliders))
        if (c->IsDestroyPending() || c->gameObject()->IsDestroyPending()) PhysicsAccess::RemoveCollider(c);
    // Goes through a copy because RemoveBody erases from the list.
    for (RigidBody2D* rb : std::vector<RigidBody2D*>(w.bodies))
        if (rb->IsDestroyPending()) PhysicsAccess::RemoveBody(rb);
    if (w.attachmentsDirty) {
        w.attachmentsDirty = false;
        for (Collider2D* c : w.colliders)
            if (FindBody(c) != c->body_) PhysicsAccess::ColliderChanged(c);
    }
    // Bodies: a pose that code changed since the world last had it.
    for (RigidBody2D* rb : w.bodies) {
        PoseSync& s = rb->pose_;
        if (!s.body) continue;
        uint64_t stamp = ChainStamp(rb->transform());
        if (stamp == s.stamp) continue;
        s.stamp = stamp;
        Vector2 p;
        float a;
        ReadPose(rb->transform(), p, a);
        // The stamp also changes with scale or when an ancestor changes without moving this
        // object; only a real change of pose goes further.
        if (SamePose(p, a, s.position, s.angle)) continue;
        if (rb->bodyType() == RigidbodyType2D::Dynamic) {
            s.body->SetTransform(ToB2(p), a);  // a teleport: the velocity stays
            s.body->SetAwake(true);
            s.position = p;
            s.angle = a;
        } else {
            MoveByCode(s, p, a);
        }
    }
    // Colliders: their body, their own pose when scenery, and their shapes.
    for (Collider2D* c : std::vector<Collider2D*>(w.colliders)) {
        if (!c->registered_) continue;
        if (c->needsBuild_) {
            RigidBody2D* found = FindBody(c);
            if (found != c->body_ || !PhysicsAccess::BodyOf(c)) {
                DestroyFixtures(c->fixtures_);
                // Scenery that now has a rigid body above it gives up its own static body.
                if (c->ownPose_.body && found) {
                    w.b2->DestroyBody(c->ownPose_.body);
                    c->ownPose_ = {};
                }
                c->body_ = found;
            }
        }
        Transform* ct = c->transform();
        // The pose the fixtures are measured against: the rigid body's, or the collider's own for
        // scenery.
        PoseSync* frame = c->body_ ? &c->body_->pose_ : &c->ownPose_;
        if (!c->body_ && !c->ownPose_.body) {
            b2BodyDef def;
            Vector2 p;
            float a;
            ReadPose(ct, p, a);
            def.position = ToB2(p);
            def.angle = a;
            c->ownPose_.body = w.b2->CreateBody(&def);
            c->ownPose_.worldGeneration = w.generation;
            c->ownPose_.position = p;
            c->ownPose_.angle = a;
            c->ownPose_.stamp = ChainStamp(ct);
        } else if (!c->body_) {
            uint64_t stamp = ChainStamp(ct);
            if (stamp != c->ownPose_.stamp) {
                c->ownPose_.stamp = stamp;
                Vector2 p;
                float a;
                ReadPose(ct, p, a);
                if (!SamePose(p, a, c->ownPose_.position, c->ownPose_.angle)) MoveByCode(c->ownPose_, p, a);
            }
        }
        // Without the factor, a collider on the same object as its body would combine two equal
        // stamps, which always gives 0, and a change would never be seen.
        uint64_t stamp = ChainStamp(ct) ^ (c->body_ ? ChainStamp(c->body_->transform()) * 31 : 0);
        if (c->needsBuild_ || stamp != c->builtStamp_) {
            c->builtStamp_ = stamp;
            // Takes collider points to the world and from there into the body's frame, which has
            // no scale. With the body at (10, 0) and an unrotated collider at (12, 0) scaled by 2,
            // the local point (1, 0) lies at (14, 0) in the world and (4, 0) on the body.
            Affine2 toBody = PoseAffine(frame->position, frame->angle).Inverse() * WorldAffine(ct);
            // When body and collider move together this mapping stays the same, so the fixtures
            // and their contacts are kept. Only a change relative to the body, or a rebuild that
            // was asked for, makes them anew.
            if (c->needsBuild_ || !AffineNear(toBody, c->builtToBody_)) {
                DestroyFixtures(c->fixtures_);
                BuildFixtures(c, frame->body, toBody, c->fixtures_, c->warnedDegenerate_);
                c->builtToBody_ = toBody;
                c->builtLayer_ = c->gameObject()->layer;
                c->needsBuild_ = false;
                if (c->body_) c->body_->ApplyMass();
            }
        }
        // Box2D asks the contact filter only when a pair is made or flagged, so a changed layer
        // has to flag the fixtures' contacts to be judged again.
        if (forStep && c->gameObject()->layer != c->builtLayer_) {
            c->builtLayer_ = c->gameObject()->layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
    }
    w.dirty = false;
    w.syncedChangeCount = Transform::changeCount();
}

void StepWorld(float seconds) {
    PhysicsAccess::Step(seconds);
}

void PhysicsAccess::Step(float seconds) {
    World& w = W();
    // Also turns away a value that is not a number. BeginMove divides by the step length, so zero
    // must not get past here.
    if (!(seconds > 0)) return;
    Sync(w, true);
    for (TargetJoint2D* joint : w.joints) TargetJoint2D::Prepare(joint);
    std::vector<std::pair<RigidBody2D*, Vector2>> frozen;
    for (RigidBody2D* rb : w.bodies) {
        PoseSync& s = rb->pose_;
        if (!s.body) continue;
        if (s.body->GetType() == b2_dynamicBody) {
            if (rb->constraints() & FREEZE_POSITION) {
                // Remembers the position before the step, to which the frozen axes are put back
                // afterwards.
                frozen.push_back({rb, FromB2(s.body->GetPosition())});
                ApplyFrozenAxes(rb, s.body, FromB2(s.body->GetPosition()));
            }
            continue;
        }
        // Only a kinematic body is passed on, so only it gets its own velocity back after a move;
        // a static one ends at rest.
        BeginMove(s, seconds, rb->isKinematic() ? rb : nullptr, rb->keptVelocity_, rb->keptAngularVelocity_);
    }
    Vector2 unusedVelocity;
    float unusedAngular = 0;
    for (Collider2D* c : w.colliders)
        if (!c->body_) BeginMove(c->ownPose_, seconds, nullptr, unusedVelocity, unusedAngular);

    w.b2->Step(seconds, kVelocityIterations, kPositionIterations);

    // Has to come before the write-back, or the transforms would show the drift on frozen axes.
    for (auto& [rb, before] : frozen) ApplyFrozenAxes(rb, rb->pose_.body, before);
    WriteBack(w, seconds);
    // The write-back has just changed the transforms. Taking the stamps again spares the next Sync
    // from recomputing the mapping of every collider that moved with its body.
    for (Collider2D* c : w.colliders)
        if (c->body_ && !c->needsBuild_)
            c->builtStamp_ = ChainStamp(c->transform()) ^ ChainStamp(c->body_->transform()) * 31;
    // Counts the step's own transform changes as synced, so the next query can return early.
    w.syncedChangeCount = Transform::changeCount();
    OverlapPass(w);
    if (w.debugDraw) {
        w.lastContactPoints.clear();
        for (b2Contact* contact = w.b2->GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching()) continue;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
                w.lastContactPoints.push_back(FromB2(manifold.points[i]));
        }
    }
    // The list is finished before the first handler runs, because handlers may add or remove
    // colliders and so change the pairs. By now the transforms show the new poses.
    std::vector<ContactEvent> events = CollectEvents(w);
    for (auto& e : events) Deliver(e);
}

}  // namespace engine::detail
