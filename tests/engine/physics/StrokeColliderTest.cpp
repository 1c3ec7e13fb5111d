// A drawn stroke's collider: solid along every segment and round every point, however the stroke
// crosses itself or doubles back.
#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

namespace {
using engine::Vector2;
}  // namespace

class StrokeCollider : public PhysicsTest {};

TEST_F(StrokeCollider, ALoopingOrDoubledBackStrokeStaysSolidAlongItsWholeLength) {
    struct Case {
        const char* name;
        std::vector<Vector2> stroke;
        std::vector<Vector2> inside, outside;
    };
    // The eight crosses itself at the origin, and its outside points at y 0.8 and -0.8 lie in the
    // open wedges above and below that crossing. The hairpin's legs are at most 0.05 apart, so
    // (0.5, 0.03) falls between them, and (3.08, 0) lies beyond the turn, in its rounded end.
    const Case cases[] = {
        {"a figure of eight",
         {{-2, -1}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}},
         {{0, 0}, {1, 0.5f}, {2, 0}, {-1, 0.5f}, {-2, 0}, {2, 1.05f}},
         {{0, 0.8f}, {0, -0.8f}, {3, 0}}},
        {"a hairpin turned back on itself",
         {{0, 0}, {3, 0}, {0, 0.05f}},
         {{1.5f, 0}, {3.08f, 0}, {0.5f, 0.03f}},
         {{1.5f, 0.4f}, {3.3f, 0}}},
        {"a single dot", {{1, 1}}, {{1, 1}, {1.1f, 1}}, {{1.3f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Object(c.name, {});
        auto* stroke = go->AddComponent<engine::StrokeCollider2D>();
        // The width argument reaches to each side of the line: a dot at x 1 covers 1.1 but not
        // 1.3.
        stroke->SetStroke(c.stroke, 0.15f);
        engine::Physics2D::SyncTransforms();
        for (Vector2 p : c.inside) EXPECT_TRUE(stroke->OverlapPoint(p)) << p.x << "," << p.y;
        for (Vector2 p : c.outside) EXPECT_FALSE(stroke->OverlapPoint(p)) << p.x << "," << p.y;
        // Clears the stroke away at once, so each case starts without the one before it.
        engine::DestroyImmediate(go);
    }
}

// The points are local to the object: 0 to 1 becomes 5 to 6 in the world. The miss at 0.5 shows
// that nothing stays at the unmoved coordinates, and the world query must agree with the
// collider's own test.
TEST_F(StrokeCollider, AStrokeIsMovedWithItsObject) {
    engine::GameObject* go = Object("stroke", {5, 0});
    auto* stroke = go->AddComponent<engine::StrokeCollider2D>();
    stroke->SetStroke({{0, 0}, {1, 0}}, 0.2f);
    engine::Physics2D::SyncTransforms();
    EXPECT_TRUE(stroke->OverlapPoint({5.5f, 0.1f}));
    EXPECT_FALSE(stroke->OverlapPoint({0.5f, 0}));
    EXPECT_EQ(engine::Physics2D::OverlapPoint({5.5f, 0.1f}), stroke);
}
