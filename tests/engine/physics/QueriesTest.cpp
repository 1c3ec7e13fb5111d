// Point, circle, ray and collider queries: masks, caps, order, this frame's moves, bad input.
#include <algorithm>
#include <array>
#include <span>

#include "PhysicsFixture.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class Queries : public PhysicsTest {
protected:
    // Three boxes stacked over the origin at different depths, made in the order given.
    void Stack() {
        // The camera stands at z -10, so the boxes at z -1, 0 and 2 are 9, 10 and 12 away. The
        // nearest-first order is front, middle, back, although back is created first.
        GameObject* cam = Object("camera", {0, 0});
        cam->transform()->SetPosition({0, 0, -10});
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        for (auto [name, z, layer] :
             {std::tuple{"back", 2.f, 0}, std::tuple{"front", -1.f, 3}, std::tuple{"middle", 0.f, 0}}) {
            GameObject* go = Object(name, {0, 0});
            go->transform()->SetPosition({0, 0, z});
            go->layer = layer;
            // Only back is a trigger, so finding it in the results also shows that point queries
            // include triggers.
            Box(go, {2, 2}, std::string(name) == "back");
        }
    }
    // Dereferences each entry, so the list must hold no nulls; a partly filled buffer has to be
    // cut to its found count first.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject()->name);
        return out;
    }
};

TEST_F(Queries, PointQueriesOrderByCameraDepthThenCreationAndHonourMasksAndCaps) {
    Stack();
    GameObject* twin = Object("twin", {0, 0});  // same depth as middle: later creation comes after
    Box(twin, {2, 2});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (std::vector<std::string>{"front", "middle", "twin", "back"}));
    // Four colliders lie under the point but the buffer holds two: the return value is the number
    // written, and the two kept are the nearest.
    std::array<Collider2D*, 2> buffer{};
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, buffer), 2);
    EXPECT_EQ(buffer[0]->gameObject()->name, "front");
    EXPECT_EQ(buffer[1]->gameObject()->name, "middle");
    // Bit 3 selects front, which alone is on layer 3; the complement below leaves out front and
    // keeps the other order unchanged.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1 << 3)), (std::vector<std::string>{"front"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, ~(1 << 3))),
              (std::vector<std::string>{"middle", "twin", "back"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
}

// Into a fixed buffer the order is the same as the full list's, whatever order the world reports the
// colliders in: the buffer keeps the first ones of that order, each collider once.
TEST_F(Queries, APointQueryIntoAFixedBufferKeepsTheFirstOfTheQueryOrder) {
    // The camera is kept in a variable because the buffer queries below name it explicitly, while
    // the list query finds its own.
    GameObject* cam = Object("camera", {0, 0});
    cam->transform()->SetPosition({0, 0, -10});
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    // Made back to front and interleaved, so creation order alone would give the wrong answer.
    const std::vector<std::pair<std::string, float>> made = {{"z3", 3},  {"z0a", 0}, {"z5", 5},  {"z-2", -2},
                                                             {"z0b", 0}, {"z1", 1},  {"z-1", -1}};
    for (const auto& [name, z] : made) {
        GameObject* go = Object(name, {0, 0});
        go->transform()->SetPosition({0, 0, z});
        Box(go, {2, 2});
    }
    // A concave outline becomes several pieces under the point: still one entry.
    GameObject* ell = Object("ell", {0, 0});
    // Depth 4 places the outline between z3 and z5, though it is created last.
    ell->transform()->SetPosition({0, 0, 4});
    // An L whose inner corner is at (0.2, 0.2). The queried point (0.1, 0.1) lies where its two
    // arms meet, near that corner, which is where several pieces are likeliest to answer for one
    // collider.
    ell->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-1, -1}, {1, -1}, {1, 0.2f}, {0.2f, 0.2f}, {0.2f, 1}, {-1, 1}});

    const std::vector<std::string> all = Names(Physics2D::OverlapPointAll({0.1f, 0.1f}));
    // z0a and z0b share a depth, so their creation order decides between them; every other entry
    // is placed by depth.
    EXPECT_EQ(all, (std::vector<std::string>{"z-2", "z-1", "z0a", "z0b", "z1", "z3", "ell", "z5"}));
    // Eight colliders match, so the capacities cover one slot, fewer slots than matches, an exact
    // fit and spare room.
    for (size_t capacity : {1u, 3u, 8u, 12u}) {
        SCOPED_TRACE(capacity);
        std::vector<Collider2D*> buffer(capacity, nullptr);
        const int found = Physics2D::OverlapPoint({0.1f, 0.1f}, buffer, kAllLayers, camera);
        // Stops the test on a wrong count, because the resize and the iterator arithmetic below
        // both rely on it. With capacity 12 the expected count is min(12, 8) = 8.
        ASSERT_EQ(found, static_cast<int>(std::min(capacity, all.size())));
        // Drops the unused null slots, four of them at capacity 12, before Names dereferences the
        // entries.
        buffer.resize(static_cast<size_t>(found));
        EXPECT_EQ(Names(buffer), std::vector<std::string>(all.begin(), all.begin() + found));
        // Leaves the mask and the camera to their defaults, which must give the same count as
        // passing them.
        EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, std::span(buffer.data(), buffer.size())), found);
    }
    std::array<Collider2D*, 4> none{};
    EXPECT_EQ(Physics2D::OverlapPoint({9, 9}, none, kAllLayers, camera), 0);
    // A buffer without room gives 0 even though colliders do lie under the point.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, std::span<Collider2D*>{}, kAllLayers, camera), 0);
}

TEST_F(Queries, CircleQueriesOrderByDistance) {
    for (auto [name, x] : {std::pair{"far", 3.f}, std::pair{"near", 1.5f}, std::pair{"under", 0.f}}) {
        GameObject* go = Object(name, {x, 0});
        Circle(go, 0.5f);
    }
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2.6f)),
              (std::vector<std::string>{"under", "near", "far"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1.2f)), (std::vector<std::string>{"under", "near"}));
    EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1), nullptr);
}

TEST_F(Queries, RaysGiveFirstOrAllHitsWithPointNormalAndDistance) {
    GameObject* wall = Object("wall", {5, 0});
    Box(wall, {1, 4});
    GameObject* post = Object("post", {2, 0});
    Circle(post, 0.5f);
    GameObject* hidden = Object("hidden", {3.5f, 0});
    // Layer 8 lets one cast mask this box out while the unmasked casts still report it.
    hidden->layer = 8;
    Box(hidden, {0.2f, 0.2f});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1 << 8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "post");
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // The direction has length 2, yet the wall is still expected at 4.5: distances are in world
    // units, not multiples of the direction vector.
    auto all = Physics2D::RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider->gameObject()->name, "hidden");
    EXPECT_NEAR(all[2].distance, 4.5f, 0.02f);
    // The post begins at 1.5, so a ray of length 1.4 ends just before it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
    std::array<RaycastHit2D, 1> one;
    // Three colliders are on the line and one slot is given, so the count is 1 and the nearest hit
    // is the one kept.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, one), 1);
    EXPECT_EQ(one[0].collider->gameObject()->name, "post");
}

TEST_F(Queries, ARayStartingInsideAColliderHitsItAtZero) {
    GameObject* shape = Object("Shape", {0, 0});
    Box(shape, {2, 2});
    // The ray runs from (0.2, 0) to (0.2, -0.5) and never leaves the box, so it crosses no edge.
    // The hit has to come from the start point itself, with distance 0 and the origin as its
    // point.
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 0}, {0, -1}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Shape");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vector2(0.2f, 0));
}

TEST_F(Queries, AColliderMovedThisFrameIsFoundWhereItIsNow) {
    GameObject* card = Object("card", {0, 0});
    Box(card, {1, 1});
    GameObject* ball = Object("ball", {0, 3});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    // Puts both colliders in the world at their old places first. The moves below are followed by
    // queries with no frame between, so the queries have to pick up the new transforms themselves.
    Runtime::StepFrames(2);
    card->transform()->SetPosition({7, 7, 0});
    ball->transform()->SetPosition({-7, 7, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7}), card->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-7, 7}), ball->GetComponent<Collider2D>());
    // The card now spans y 6.5 to 7.5, which an upward ray of length 10 from y 0 reaches.
    EXPECT_TRUE(Physics2D::Raycast({7, 0}, {0, 1}, 10));
}

// Part spans x -0.5 to 0.5 and target 0.3 to 1.3, so they overlap by 0.2. The result leaves out
// the collider that asks and includes target, although it is a trigger.
TEST_F(Queries, OneColliderAgainstAllAndTheClosestPoint) {
    GameObject* part = Object("part", {0, 0});
    auto* mine = Box(part, {1, 1});
    GameObject* target = Object("target", {0.8f, 0});
    Box(target, {1, 1}, true);
    GameObject* away = Object("away", {5, 0});
    auto* far = Box(away, {1, 1});
    EXPECT_EQ(Names(Physics2D::OverlapColliderAll(mine)), (std::vector<std::string>{"target"}));
    EXPECT_TRUE(Physics2D::OverlapColliderAll(far).empty());
    // The box spans x 4.5 to 5.5, so its left face is nearest to the origin. A point already
    // inside comes back unchanged, as the last check shows.
    Vector2 closest = far->ClosestPoint({0, 0});
    EXPECT_NEAR(closest.x, 4.5f, 0.02f);
    EXPECT_NEAR(closest.y, 0, 0.02f);
    EXPECT_EQ(far->ClosestPoint({5.1f, 0.1f}), Vector2(5.1f, 0.1f));
}

// Shapes and queries that Box2D would abort on take part as nothing, logged once.
struct BadShape {
    const char* name;
    // Adds one unusable collider to an object that already has a dynamic body. A plain function
    // pointer is enough because the lambdas capture nothing.
    void (*make)(GameObject* go);
};

class DegenerateInput : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(DegenerateInput, TakesPartAsNothingAndIsLogged) {
    GameObject* ground = Object("ground", {0, -2});
    Box(ground, {10, 1});
    // The log check below looks for this name, so the message about a bad shape must say which
    // object it belongs to.
    GameObject* go = Object("odd", {0, 0});
    Body(go, RigidbodyType2D::Dynamic);
    GetParam().make(go);
    Runtime::StepFrames(30);
    // Asks at the object's current height, since its dynamic body may have moved during the 30
    // frames.
    EXPECT_EQ(Physics2D::OverlapPoint({0, go->transform()->position().y}), nullptr);
    EXPECT_TRUE(Logged("odd")) << GetParam().name;
    // The count is taken after the first report; another 30 frames with the same bad shape must
    // add nothing to it.
    size_t said = logged.size();
    Runtime::StepFrames(30);
    EXPECT_EQ(logged.size(), said) << "logged once";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DegenerateInput,
    ::testing::Values(
        BadShape{"zero_height_box",
                 [](GameObject* go) {
                     go->AddComponent<BoxCollider2D>()->SetSize({1, 0});
                 }},
        BadShape{"growing_stick",
                 [](GameObject* go) {
                     auto* stick = go->AddComponent<BoxCollider2D>();
                     stick->SetSize({0.1f, 0});
                     stick->SetOffset({0, 0});
                 }},
        BadShape{"two_point_polygon",
                 [](GameObject* go) {
                     go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}});
                 }},
        BadShape{"repeated_points",
                 [](GameObject* go) {
                     // Four points but only two distinct positions, 0.001 apart, so passing a
                     // plain count of points is not enough to make a polygon.
                     go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0, 0}, {0.001f, 0}, {0, 0}});
                 }},
        BadShape{"collinear_polygon",
                 [](GameObject* go) {
                     // The points are distinct and sufficient in number, but all lie on y = 0 and
                     // enclose no area.
                     go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
                 }},
        BadShape{"zero_radius", [](GameObject* go) { go->AddComponent<CircleCollider2D>()->SetRadius(0); }},
        BadShape{"zero_length_edge",
                 [](GameObject* go) {
                     go->AddComponent<EdgeCollider2D>()->SetPoints({{1, 1}, {1, 1}});
                 }},
        BadShape{"flattened_by_scale",
                 [](GameObject* go) {
                     // The box keeps its default size; the zero height comes from the object's
                     // scale, so the check has to look at the scaled shape.
                     go->transform()->SetLocalScale({1, 0, 1});
                     go->AddComponent<BoxCollider2D>();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts from a shape that takes no part and gives it area one frame at a time, so a rejected
// collider must be tried again when its size changes.
TEST_F(PhysicsTest, ABoxGrowingFromZeroHeightJoinsTheWorldOnceItHasArea) {
    GameObject* stick = Object("stick", {0, 0});
    auto* box = Box(stick, {0.1f, 0});
    Runtime::StepFrames(2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    for (int i = 1; i <= 10; ++i) {
        box->SetSize({0.1f, 0.2f * static_cast<float>(i)});
        // The offset is half the height, which keeps the bottom at y 0 while the top rises by 0.2
        // each time. The last round has height 2 and offset 1, covering y 0 to 2, so the probe at
        // 1.9 is inside.
        box->SetOffset({0, 0.1f * static_cast<float>(i)});
        Runtime::StepFrames(1);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.9f}), box);
}

// The box covers the origin, so the queries aimed there come back empty because of their arguments
// and not for lack of a target.
TEST_F(PhysicsTest, BadQueriesFindNothingAndDoNotAbort) {
    GameObject* go = Object("thing", {0, 0});
    Box(go, {1, 1});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {1, 0}, 0));
    // A direction this short counts as no direction, even though it is not exactly zero.
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1e-9f, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0), go->GetComponent<Collider2D>());  // a point
    // A coordinate that is not a number matches nothing.
    EXPECT_TRUE(Physics2D::OverlapPointAll({std::nanf(""), 0}).empty());
    EXPECT_TRUE(Logged("no direction"));
}

TEST_F(PhysicsTest, AConcaveOutlineCollidesWhereItIsSolidOnly) {
    // A U shape: balls dropped in the gap fall to its floor, not onto an invisible lid.
    GameObject* cup = Object("cup", {0, 0});
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}});
    // Box2D polygons take eight vertices by default, so each convex piece must stay within that.
    for (auto& piece : poly->pieces()) EXPECT_LE(piece.size(), 8u);
    // The gap spans x -1.5 to 1.5 above the floor, so (0, 1) is open, while (1.75, 2.5) is inside
    // the right wall.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.75f, 2.5f}), poly);
    GameObject* ball = Object("ball", {0, 4});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.3f);
    Runtime::StepFrames(120);
    // The floor's top is at 0.5 and the ball's radius is 0.3, so it rests at 0.8. A lid across the
    // walls would have held it near 3.3.
    EXPECT_NEAR(ball->transform()->position().y, 0.8f, 0.05f);
}

}  // namespace
