// The physics debug view: every collider's outline coloured by what moves it (triggers dashed), the
// contact points of the last step and the joints, drawn above the world and below the UI, so it is in
// screenshots too. Switched by `physics_debug on|off` in scripts and by F9 in the window.
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kDebugLayerOrder = -50;  // above every camera's picture, below the UI
constexpr float kLineWidth = 2;

// Checks run in order: no body gives the scenery colour, then a body with simulation off is grey
// whatever its type, and only then does the type decide.
Color ColourOf(const Collider2D* c) {
    RigidBody2D* rb = c->attachedRigidbody();
    if (!rb) return {1.f, 0.65f, 0.2f, 1};  // scenery
    if (!rb->simulated()) return {0.6f, 0.6f, 0.6f, 1};
    switch (rb->bodyType()) {
        case RigidbodyType2D::Dynamic:
            return {0.35f, 1.f, 0.4f, 1};
        case RigidbodyType2D::Kinematic:
            return {0.4f, 0.7f, 1.f, 1};
        case RigidbodyType2D::Static:
            break;
    }
    return {0.9f, 0.9f, 0.9f, 1};
}

// Both ends are projected from the z = 0 plane, and width and dash lengths are measured on the
// screen, so they look the same at any zoom. A segment with either end not in front of the camera
// is dropped whole, not clipped.
void Line(Painter& painter, const CameraView& view, Vector2 a, Vector2 b, Color color, bool dashed) {
    Vector3 sa = view.WorldToScreenPoint({a.x, a.y, 0});
    Vector3 sb = view.WorldToScreenPoint({b.x, b.y, 0});
    if (!view.InFront(sa.z) || !view.InFront(sb.z)) return;
    Vector2 pa{sa.x, sa.y}, pb{sb.x, sb.y};
    if (!dashed) {
        painter.DrawLine(pa, pb, kLineWidth, color);
        return;
    }
    constexpr float kDash = 8;
    float length = Vector2::Distance(pa, pb);
    // Two ends on the same screen point would divide by zero; the zero direction avoids that, and
    // the loop below then draws nothing.
    Vector2 dir = length > 0 ? (pb - pa) / length : Vector2{};
    // Each turn covers a dash and an equal gap. A length of 20 gives dashes from 0 to 8 and from
    // 16 to 20, the last one cut short by the min.
    for (float t = 0; t < length; t += 2 * kDash)
        painter.DrawLine(pa + dir * t, pa + dir * std::min(length, t + kDash), kLineWidth, color);
}

void Outline(Painter& painter, const CameraView& view, const std::vector<Vector2>& pts, bool closed,
             Color color, bool dashed) {
    // Writing i + 1 < size keeps an empty list out of the loop; size - 1 would wrap round to a
    // huge unsigned number.
    for (size_t i = 0; i + 1 < pts.size(); ++i) Line(painter, view, pts[i], pts[i + 1], color, dashed);
    // With two points the closing line would only retrace the one already drawn.
    if (closed && pts.size() > 2) Line(painter, view, pts.back(), pts.front(), color, dashed);
}

// Draws the fixtures Box2D holds, not the collider's own settings, so the view shows the shapes
// after scaling and hull building. A part that could not be built does not appear.
void DrawCollider(Painter& painter, const CameraView& view, Collider2D* c) {
    Color color = ColourOf(c);
    bool dashed = c->isTrigger();
    for (b2Fixture* f : detail::PhysicsAccess::Fixtures(c)) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_polygon) {
            auto* poly = static_cast<const b2PolygonShape*>(shape);
            std::vector<Vector2> pts;
            for (int32 i = 0; i < poly->m_count; ++i)
                pts.push_back(detail::FromB2(b2Mul(xf, poly->m_vertices[i])));
            Outline(painter, view, pts, true, color, dashed);
        } else if (shape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            Vector2 center = detail::FromB2(b2Mul(xf, circle->m_p));
            std::vector<Vector2> pts;
            constexpr int kSegments = 24;
            for (int i = 0; i < kSegments; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / kSegments;
                pts.push_back(center + Vector2{std::cos(a), std::sin(a)} * circle->m_radius);
            }
            Outline(painter, view, pts, true, color, dashed);
            // A spoke shows the body's turn.
            b2Vec2 spoke = b2Mul(xf.q, b2Vec2(circle->m_radius, 0));
            // The rotation alone is applied to the spoke, which makes it an offset from the
            // centre. It stays solid for triggers too.
            Line(painter, view, center, center + detail::FromB2(spoke), color, false);
        } else if (shape->GetType() == b2Shape::e_chain) {
            auto* chain = static_cast<const b2ChainShape*>(shape);
            std::vector<Vector2> pts;
            for (int32 i = 0; i < chain->m_count; ++i)
                pts.push_back(detail::FromB2(b2Mul(xf, chain->m_vertices[i])));
            // Drawn open because Box2D's CreateLoop already repeats the first vertex at the end of
            // a loop.
            Outline(painter, view, pts, false, color, dashed);
        }
    }
}

void DrawWorld(Painter& painter) {
    auto& w = detail::W();
    if (!w.debugDraw) return;
    for (Camera* camera : Camera::allCameras()) {
        CameraView view = camera->View();
        for (Collider2D* c : w.colliders) DrawCollider(painter, view, c);
        for (Vector2 p : w.lastContactPoints) {
            Vector3 s = view.WorldToScreenPoint({p.x, p.y, 0});
            if (view.InFront(s.z)) painter.FillCircle({s.x, s.y}, 4, {1, 0.2f, 0.2f, 1});
        }
        for (TargetJoint2D* joint : w.joints) {
            Vector2 anchor, target;
            if (joint->Ends(anchor, target)) Line(painter, view, anchor, target, {1, 0.9f, 0.2f, 1}, false);
        }
    }
}

// Arguments are checked when the step is made, and null with the error set refuses the line. The
// switch itself happens when the returned function runs, which holds its own copy of the flag.
StepTick PhysicsDebugStep(const ScriptLine& line, std::string& error) {
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off")) {
        error = "physics_debug needs on or off";
        return nullptr;
    }
    bool on = line.args[0] == "on";
    return [on] {
        Physics2D::SetDebugDraw(on);
        return StepResult::Ok();
    };
}

}  // namespace

void Physics2D::SetDebugDraw(bool on) {
    auto& w = detail::W();
    w.debugDraw = on;
    // The old layer goes first in both directions, so switching on twice still leaves a single
    // layer. An id of 0 means there is none.
    if (w.debugLayerId) Renderer::RemoveScreenLayer(w.debugLayerId);
    w.debugLayerId = on ? Renderer::AddScreenLayer(kDebugLayerOrder, DrawWorld) : 0;
}

void RegisterPhysicsSteps() {
    ScriptSteps::Register("physics_debug", PhysicsDebugStep);
    // The window's switch: the same view a script turns on.
    static int keySystem = 0;
    // Registering again while the system lives must not add a second one: two would each flip the
    // view on the same key press and cancel out.
    if (!Runtime::HasSystem(keySystem))
        keySystem = Runtime::AddSystem(Phase::LateTween, [] {
            if (Input::GetKeyDown("F9")) Physics2D::SetDebugDraw(!Physics2D::debugDraw());
        });
}

}  // namespace engine
