// Colliders follow their transforms; what code moves pushes and carries dynamic bodies.
#include "PhysicsFixture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Neither tween touches the child, so its collider has to follow changes made further up the
// hierarchy.
TEST_F(PhysicsTest, AChildColliderFollowsATweenedParentAndAScaleTween) {
    GameObject* parent = Object("parent", {0, 0});
    GameObject* child = Object("child", {1, 0}, parent->transform());
    auto* box = Box(child, {1, 1});
    DOMove(parent->transform(), {4, 2, 0}, 0.5f).SetEase(Ease::Linear);
    // Forty frames at 60 a second are about 0.67 seconds, enough for the half-second move to
    // finish. The child keeps its offset of 1 and ends at (5, 2).
    Runtime::StepFrames(40);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    DOScale(parent->transform(), {3, 1, 1}, 0.25f).SetEase(Ease::Linear);
    Runtime::StepFrames(30);
    // Scaled 3 x 1 about the parent: the child sits at x = 4 + 3, three units wide.
    Rect b = box->bounds();
    EXPECT_NEAR(b.center().x, 7, 0.01f);
    EXPECT_NEAR(b.width, 3, 0.03f);
    EXPECT_NEAR(b.height, 1, 0.03f);
}

struct ScaleCase {
    const char* name;
    Vector3 scale;
    Vector2 inside, outside;
};

class LossyScale : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// The scale is on the parent and applies to both the box's size and its offset. For wide, the
// centre moves from 1 to 2 and the half width from 0.5 to 1, so the box spans 1 to 3: 2.9 is
// inside and 3.1 outside. For mirrored it spans -1.5 to -0.5, which leaves its former centre at x
// 1 empty.
TEST_P(LossyScale, ShapesTakeTheScale) {
    const ScaleCase& sc = GetParam();
    GameObject* parent = Object("parent", {0, 0});
    parent->transform()->SetLocalScale(sc.scale);
    GameObject* boxObject = Object("box", {0, 0}, parent->transform());
    auto* box = Box(boxObject, {1, 1});
    box->SetOffset({1, 0});
    GameObject* circleObject = Object("circle", {0, 5}, parent->transform());
    Circle(circleObject, 0.5f);
    EXPECT_TRUE(box->OverlapPoint(sc.inside)) << sc.name;
    EXPECT_FALSE(box->OverlapPoint(sc.outside)) << sc.name;
    // A circle takes the larger axis.
    float larger = std::max(std::fabs(sc.scale.x), std::fabs(sc.scale.y));
    // Read back from the transform instead of assumed, so the probes are placed around wherever
    // the object really is.
    Vector2 centre = Vector2(circleObject->transform()->position());
    // With scale 2 by 1 the radius becomes 1, and probes at 0.98 must hit along both axes: the
    // circle stays round and does not turn into an ellipse.
    EXPECT_NE(Physics2D::OverlapPoint(centre + Vector2{0.5f * larger - 0.02f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint(centre + Vector2{0, 0.5f * larger - 0.02f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(centre + Vector2{0.5f * larger + 0.03f, 0}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, LossyScale,
                         ::testing::Values(ScaleCase{"wide", {2, 1, 1}, {2.9f, 0}, {3.1f, 0}},
                                           ScaleCase{"tall", {1, 3, 1}, {1, 1.4f}, {1, 1.6f}},
                                           ScaleCase{"mirrored", {-1, 1, 1}, {-1.4f, 0}, {1, 0}},
                                           ScaleCase{"depth kept", {1, 1, 5}, {1.4f, 0.4f}, {1.6f, 0}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, and one
                             // case name has a space.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// Moves its object by code in the physics step, as a patrolling platform does.
struct FixedMover : Behaviour {
    Vector3 velocity;
    // Sets the position and not a body velocity, so whatever rides on the object must be carried
    // by a speed worked out from the movement.
    void FixedUpdate() override { transform()->Translate(velocity * Time::fixedDeltaTime); }
};

TEST_F(PhysicsTest, ABodyRidesAMovingPlatform) {
    GameObject* platform = Object("platform", {0, 0});
    Body(platform, RigidbodyType2D::Kinematic);
    Box(platform, {4, 0.5f})->SetFriction(1);
    GameObject* chicken = Object("chicken", {0, 0.55f});
    Body(chicken, RigidbodyType2D::Dynamic);
    Box(chicken, {0.5f, 0.5f})->SetFriction(1);
    // Lets the chicken drop the last 0.05 and settle before the platform starts, so the sideways
    // motion can only come from the ride.
    Runtime::StepFrames(30);
    auto* mover = platform->AddComponent<FixedMover>();
    mover->velocity = {1.2f, 0, 0};
    Runtime::StepFrames(90);  // 75 steps
    float platformX = platform->transform()->position().x;
    // 75 steps of 0.02 seconds are 1.5 seconds, and 1.2 * 1.5 = 1.8.
    EXPECT_NEAR(platformX, 1.8f, 0.03f);
    EXPECT_NEAR(chicken->transform()->position().x, platformX, 0.1f);  // the lag of the first steps
    EXPECT_NEAR(chicken->GetComponent<RigidBody2D>()->velocity().x, 1.2f, 0.01f);
    // The platform's top is at 0.25 and the chicken's half height is 0.25, so it still stands on
    // it at 0.5.
    EXPECT_NEAR(chicken->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, AnEggOnASpoonDraggedSidewaysStaysOn) {
    GameObject* spoon = Object("spoon", {0, 0});
    auto* bowl = spoon->AddComponent<PolygonCollider2D>();  // bodyless: the finger drags it
    // A concave bowl with its floor at 0.1 and rims rising to 0.6 at either end, so the egg is
    // held by the rims and not by friction alone.
    bowl->SetPoints({{-1, 0.6f}, {-0.8f, 0}, {0.8f, 0}, {1, 0.6f}, {0.7f, 0.1f}, {-0.7f, 0.1f}});
    GameObject* egg = Object("egg", {0, 0.5f});
    Body(egg, RigidbodyType2D::Dynamic);
    Circle(egg, 0.3f);
    Runtime::StepFrames(40);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 2/60 add up to 2 units, one move before each frame, as a drag would do.
        spoon->transform()->Translate({2.f / 60, 0, 0});
        Runtime::StepFrames(1);
    }
    EXPECT_NEAR(spoon->transform()->position().x, 2, 1e-3f);
    EXPECT_NEAR(egg->transform()->position().x, 2, 0.45f);  // inside the bowl, pushed by its rim
    // An egg of radius 0.3 on the floor has its centre near 0.4; below 0.2 it would have sunk
    // through or fallen off.
    EXPECT_GT(egg->transform()->position().y, 0.2f);
}

TEST_F(PhysicsTest, AShakenBoardPushesItsBalls) {
    GameObject* board = Object("board", {0, 0});
    auto* wall = board->AddComponent<EdgeCollider2D>();
    // An open box drawn as one line: two walls at x -1 and 1 and a floor at 0.
    wall->SetPoints({{-1, 2}, {-1, 0}, {1, 0}, {1, 2}});
    GameObject* ball = Object("ball", {0.7f, 0.3f});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.25f);
    Runtime::StepFrames(20);
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 0.05 carry the board 1 unit left, so its walls end at x -2 and 0.
        board->transform()->Translate({-3.f / 60, 0, 0});
        Runtime::StepFrames(1);
    }
    // With radius 0.25 the ball must be left of -0.25 to clear the right wall and right of -1.75
    // to clear the left one; each bound allows 0.05 more.
    EXPECT_LT(ball->transform()->position().x, -0.2f);
    EXPECT_GT(ball->transform()->position().x, -2.f + 0.2f);
}

TEST_F(PhysicsTest, ADynamicBodyUnderAMovingParentMovesWithItKeepingItsVelocity) {
    GameObject* airship = Object("airship", {0, 0});
    GameObject* seat = Object("seat", {0, 0}, airship->transform());
    auto* rb = Body(seat, RigidbodyType2D::Dynamic);
    // Without gravity the upward speed of 1 stays constant, so a change in it could only come from
    // the parent's move.
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 1});
    Circle(seat, 0.3f);
    Runtime::StepFrames(6);
    // The parent jumps 5 units in one go. The body must take over the offset without losing the
    // motion it had.
    airship->transform()->Translate({5, 0, 0});
    Runtime::StepFrames(6);
    EXPECT_NEAR(seat->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-4f);
    // Twelve frames at speed 1 give about 0.2 units of rise, so the body kept simulating before
    // and after the jump.
    EXPECT_GT(seat->transform()->position().y, 0.15f);
}

// A platform moved by a fixed-phase tween is where the step uses it: the box resting on it rises with it.
TEST_F(PhysicsTest, APlatformMovedByAFixedTweenIsWhereTheStepUsesIt) {
    GameObject* platform = Object("platform", {0, 0});
    Body(platform, RigidbodyType2D::Kinematic);
    Box(platform, {4, 0.5f});
    GameObject* crate = Object("crate", {0, 0.5f});
    Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {0.5f, 0.5f});
    Runtime::StepFrames(30);
    float rest = crate->transform()->position().y - platform->transform()->position().y;
    // The tween rises at 3 units a second, or 0.06 in a step of 0.02 seconds. A platform one step
    // behind or ahead would shift the gap by that much, three times the 0.02 allowed for mid.
    DOMove(platform->transform(), {0, 3, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    Runtime::StepFrames(30);
    float mid = crate->transform()->position().y - platform->transform()->position().y;
    Runtime::StepFrames(120);  // the tween ends and the crate, thrown up by the stop, lands again
    EXPECT_NEAR(platform->transform()->position().y, 3, 1e-4f);
    EXPECT_NEAR(mid, rest, 0.02f);
    EXPECT_NEAR(crate->transform()->position().y - 3, rest, 0.02f);
}

// No frame is stepped anywhere in this test, so each query has to see the change made just before
// it.
TEST_F(PhysicsTest, ObjectsDeactivatedOrPendingDestructionLeaveAtOnce) {
    GameObject* a = Object("a", {0, 0});
    Box(a, {1, 1});
    GameObject* b = Object("b", {3, 0});
    Box(b, {1, 1});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The object is only marked for destruction here, yet its collider must already be out of the
    // queries.
    Destroy(b);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    a->SetActive(true);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesTheCollidersOfItsObjectAndChildren) {
    GameObject* character = Object("character", {0, 5});
    GameObject* feet = Object("feet", {0, -0.5f}, character->transform());
    auto* capsule = feet->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.5f, 1.5f});
    // A collider without a body does not fall, so the character stays at exactly 5 until a body is
    // added.
    Runtime::StepFrames(10);
    EXPECT_EQ(capsule->attachedRigidbody(), nullptr);
    EXPECT_EQ(character->transform()->position().y, 5);
    // The body goes on the parent while the capsule sits on a child that existed first, so the
    // collider has to be attached to a body that arrives after it.
    auto* rb = Body(character, RigidbodyType2D::Dynamic);
    Runtime::StepFrames(10);
    EXPECT_EQ(capsule->attachedRigidbody(), rb);
    EXPECT_LT(character->transform()->position().y, 5);
    Destroy(rb);
    // The body's removal completes during this frame, so the resting height is read only
    // afterwards. From then on it must not change at all.
    Runtime::StepFrames(1);
    float held = character->transform()->position().y;
    Runtime::StepFrames(10);
    EXPECT_EQ(capsule->attachedRigidbody(), nullptr);
    EXPECT_EQ(character->transform()->position().y, held);
}

TEST_F(PhysicsTest, AChainGroundLetsABoxSlideAcrossItsJoints) {
    Physics2D::SetGravity({0, -10});
    GameObject* ground = Object("ground", {0, 0});
    auto* chain = ground->AddComponent<ChainCollider2D>();
    std::vector<Vector2> pts;
    // 21 points from x -5 to 5 make 20 segments of 0.5, and the crate passes over several of the
    // joints between them.
    for (int i = -10; i <= 10; ++i) pts.push_back({static_cast<float>(i) * 0.5f, 0});
    chain->SetPoints(pts);
    GameObject* crate = Object("crate", {-4, 0.26f});
    auto* rb = Body(crate, RigidbodyType2D::Dynamic);
    // Friction is zero on both crate and chain, so a loss of speed could only come from catching
    // on a joint.
    Box(crate, {0.5f, 0.5f})->SetFriction(0);
    ground->GetComponent<ChainCollider2D>()->SetFriction(0);
    rb->SetVelocity({4, 0});
    Runtime::StepFrames(60);
    EXPECT_NEAR(rb->velocity().x, 4, 0.05f);
    // One second at 4 units a second takes the crate from -4 to 0.
    EXPECT_NEAR(crate->transform()->position().x, 0, 0.1f);
}

}  // namespace

namespace {

// A collider in the world whose shape builds no fixture (a polygon or an edge without enough points)
// bounds nothing: an empty box, never whatever was on the stack; once it has a shape it bounds it.
// Code that moves scenery or a kinematic body farther than one physics step can carry (a board refitted
// above a banner, a piece sent back across the field) finds it whole at its new place after the step.
TEST_F(PhysicsTest, AMoveByCodeFartherThanAStepCarriesLandsWhole) {
    GameObject* scenery = Object("scenery", {0, 0});
    auto* sceneryBox = Box(scenery, {1, 1});
    GameObject* platform = Object("platform", {0, 10});
    platform->AddComponent<RigidBody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* platformBox = Box(platform, {1, 1});
    GameObject* board = Object("board", {0, -10});
    GameObject* piece = Object("piece", {1, -10}, board->transform());
    auto* pieceBox = Box(piece, {1, 1});
    Runtime::StepFrames(2);
    scenery->transform()->SetPosition({9, 0, 0});
    platform->transform()->SetPosition({-9, 10, 0});
    // Moved and rescaled at once, as a board shrinking about its top.
    board->transform()->SetPosition({0, -4, 0});
    // The piece's local offset of 1 shrinks to 0.5, which puts it at (0.5, -4) with a width of
    // 0.5.
    board->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Runtime::StepFrames(3);
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}), sceneryBox);
    EXPECT_EQ(Physics2D::OverlapPoint({-9, 10}), platformBox);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -4}), pieceBox);
    // The places left behind must be empty as well, so a collider stretched or swept between its
    // old and new position would be noticed.
    for (Vector2 old : {Vector2{0, 0}, Vector2{0, 10}, Vector2{1, -10}})
        EXPECT_EQ(Physics2D::OverlapPoint(old), nullptr) << old.x << "," << old.y;
    EXPECT_NEAR(pieceBox->bounds().width, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, AColliderWithoutAShapeBoundsAnEmptyBox) {
    GameObject* polygonObject = Object("polygon", {3, 4});
    auto* polygon = polygonObject->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({});
    GameObject* edgeObject = Object("edge", {-2, 1});
    auto* edge = edgeObject->AddComponent<EdgeCollider2D>();
    // One point is too few for an edge, as an empty list is for a polygon.
    edge->SetPoints({{0, 0}});
    // The element type is spelled out because the two pointers have different types and none could
    // be deduced from them.
    for (Collider2D* collider : std::initializer_list<Collider2D*>{polygon, edge}) {
        const Rect b = collider->bounds();
        EXPECT_EQ(b.width, 0) << collider->gameObject()->name;
        EXPECT_EQ(b.height, 0) << collider->gameObject()->name;
        // The corner is zero too, although the objects stand at (3, 4) and (-2, 1): the empty box
        // is not placed at the object.
        EXPECT_EQ(b.x, 0) << collider->gameObject()->name;
        EXPECT_EQ(b.y, 0) << collider->gameObject()->name;
    }
    // The same collider is given a real outline, and its bounds are read without a frame between,
    // so they must follow the new shape at once.
    polygon->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    const Rect shaped = polygon->bounds();
    EXPECT_NEAR(shaped.center().x, 3, 0.01f);
    EXPECT_NEAR(shaped.width, 2, 0.03f);
}

}  // namespace
