// Bodies under gravity, forces and the fixed step.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/TargetJoint2D.h"

using namespace engine;

namespace {

// Sixty frames make one second, which holds 50 fixed steps of 0.02 s. Stepping adds a little to
// the ideal fall: with g near 9.8 the body drops about 5.0 units instead of 4.9, well inside the
// tolerance of about 0.2.
TEST_F(PhysicsTest, ABodyFallsHalfGTSquaredOverOneSecondWithinOneStep) {
    GameObject* ball = Object("ball", {0, 0});
    auto* counter = ball->AddComponent<StepCounter>();
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    Runtime::StepFrames(60);
    // Time is taken from the steps counted, not from the frames, so the formula matches what
    // physics really ran.
    float t = counter->steps * Time::fixedDeltaTime;
    EXPECT_EQ(counter->steps, 50);
    float g = -Physics2D::gravity().y;
    float fallen = -ball->transform()->position().y;
    EXPECT_NEAR(fallen, 0.5f * g * t * t, g * t * Time::fixedDeltaTime);
    EXPECT_NEAR(ball->GetComponent<RigidBody2D>()->velocity().y, -g * t, 1e-3f);
}

TEST_F(PhysicsTest, NothingMovesAtTimeScaleZeroOrWhileSuspended) {
    GameObject* ball = Object("ball", {0, 0});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    Time::timeScale = 0;
    Runtime::StepFrames(30);
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0));
    // Time scale goes back to normal first, so in the next stretch suspension alone must hold the
    // ball still.
    Time::timeScale = 1;
    Runtime::SetSuspended(true);
    Runtime::StepFrames(30);
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0));
    Runtime::SetSuspended(false);
    Runtime::StepFrames(3);
    EXPECT_LT(ball->transform()->position().y, 0.f);
}

// One push on a body of a given mass; the mode decides whether the step length enters the expected
// result.
struct PushCase {
    const char* name;
    float mass;
    Vector2 push;
    ForceMode2D mode;
};

class Pushes : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, ChangeVelocityByForceTimesStepOrImpulseOverMass) {
    const PushCase& pc = GetParam();
    // Without gravity the push is the one source of velocity, so both axes can be compared
    // directly.
    Physics2D::SetGravity({0, 0});
    GameObject* crate = Object("crate", {0, 0});
    auto* rb = Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {1, 1});
    rb->SetMass(pc.mass);
    rb->SetAngularDamping(0);
    // Called in place of a frame, so no time passes before the push. The mass read back must be
    // the one set, not one worked out from the box.
    Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(rb->mass(), pc.mass);
    rb->AddForce(pc.push, pc.mode);
    // A force acts over one step: 3635 * 0.02 / 2 = 36.35. An impulse ignores the step length: 10
    // / 4 = 2.5.
    Vector2 expected =
        pc.mode == ForceMode2D::Force ? pc.push * (Time::fixedDeltaTime / pc.mass) : pc.push / pc.mass;
    // An impulse changes velocity at once, before any step. A force shows only after the step
    // below, so it is not checked here.
    if (pc.mode == ForceMode2D::Impulse) {
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
    }
    Physics2D::Simulate(Time::fixedDeltaTime);
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-4f);
    // A force lasts one step only.
    Physics2D::Simulate(Time::fixedDeltaTime);
    // A force that was kept would double the result, for instance from 36.35 to 72.7.
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Pushes,
                         ::testing::Values(PushCase{"kick", 2, {3635, 0}, ForceMode2D::Force},
                                           PushCase{"cartridge", 0.5f, {-1500, 200}, ForceMode2D::Force},
                                           PushCase{"sheep", 4, {10, -10}, ForceMode2D::Impulse},
                                           PushCase{"light", 0.25f, {1, 1}, ForceMode2D::Impulse}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AngularVelocityIsInDegreesAndTorqueTurns) {
    Physics2D::SetGravity({0, 0});
    GameObject* petal = Object("petal", {0, 0});
    auto* rb = Body(petal, RigidbodyType2D::Dynamic);
    Box(petal, {1, 1});
    // Damping is off so the rate holds and one second at 90 degrees per second turns the body by
    // 90 degrees.
    rb->SetAngularDamping(0);
    rb->SetAngularVelocity(90);
    Runtime::StepFrames(60);  // 50 steps: one second
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
    EXPECT_NEAR(petal->transform()->eulerAngles().z, 90, 0.5f);
    // The spin is cleared first, so a positive rate afterwards must come from the torque.
    rb->SetAngularVelocity(0);
    rb->AddTorque(1);
    Physics2D::Simulate(Time::fixedDeltaTime);
    EXPECT_GT(rb->angularVelocity(), 0);
}

// The four bodies stand 2 units apart with a radius of 0.3 and move along separate paths, so none
// disturbs another and one run covers all the cases.
TEST_F(PhysicsTest, GravityScaleSimulatedAndFrozenAxes) {
    GameObject* aimed = Object("aimed", {0, 0});
    Body(aimed, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    Circle(aimed, 0.3f);
    GameObject* heavy = Object("heavy", {2, 0});
    Body(heavy, RigidbodyType2D::Dynamic)->SetGravityScale(2);
    Circle(heavy, 0.3f);
    GameObject* off = Object("off", {4, 0});
    Body(off, RigidbodyType2D::Dynamic)->SetSimulated(false);
    Circle(off, 0.3f);
    GameObject* frozen = Object("frozen", {6, 0});
    auto* frozenBody = Body(frozen, RigidbodyType2D::Dynamic);
    frozenBody->SetConstraints(FREEZE_POSITION_Y | FREEZE_ROTATION);
    // The x speed carries the body from 6 to 7 in one second, while the frozen y axis must cancel
    // both this upward speed and gravity.
    frozenBody->SetVelocity({1, 3});
    Circle(frozen, 0.3f);
    Runtime::StepFrames(60);
    EXPECT_EQ(aimed->transform()->position().y, 0);
    // Double gravity for one second gives 0.5 * 2 * 9.8 = 9.8, and about 10.0 with the fixed
    // steps.
    EXPECT_NEAR(heavy->transform()->position().y, -10.f, 0.3f);
    EXPECT_EQ(off->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
    EXPECT_NEAR(frozen->transform()->position().x, 7, 1e-3f);
    EXPECT_NEAR(frozen->transform()->position().y, 0, 1e-5f);
    off->GetComponent<RigidBody2D>()->SetSimulated(true);
    Runtime::StepFrames(6);
    EXPECT_LT(off->transform()->position().y, 0);
}

TEST_F(PhysicsTest, SwitchingBodyTypeKeepsThePose) {
    GameObject* plank = Object("plank", {1, 2});
    plank->transform()->SetEulerAngles({0, 0, 30});
    auto* rb = Body(plank, RigidbodyType2D::Static);
    Box(plank, {2, 0.2f});
    Runtime::StepFrames(10);
    EXPECT_EQ(plank->transform()->position(), Vector3(1, 2, 0));
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // The pose is read before any frame runs, so the switch itself must keep it.
    EXPECT_NEAR(rb->position().x, 1, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    Runtime::StepFrames(10);
    EXPECT_LT(plank->transform()->position().y, 2);
    // Switched while falling: the body must stop exactly where it is and lose its velocity, hence
    // the exact comparisons below.
    rb->SetBodyType(RigidbodyType2D::Static);
    Vector3 held = plank->transform()->position();
    Runtime::StepFrames(10);
    EXPECT_EQ(plank->transform()->position(), held);
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
}

// Both balls are set faster than the cap and start 3 units apart so they don't touch. The speed of
// the second is limited as well, although only the first is named in the log.
TEST_F(PhysicsTest, TheFirstBodyAtTheTravelCapIsLoggedOnce) {
    Physics2D::SetGravity({0, 0});
    for (int i = 0; i < 2; ++i) {
        GameObject* ball = Object("fast" + std::to_string(i), {0, static_cast<float>(i) * 3});
        Body(ball, RigidbodyType2D::Dynamic)->SetVelocity({500, 0});
        Circle(ball, 0.2f);
    }
    Runtime::StepFrames(5);
    int said = 0;
    // Each message that contains the phrase adds one, so a warning per body or per step would push
    // the count past 1.
    for (auto& m : logged) said += m.find("most a body can travel") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(Logged("fast0"));
    EXPECT_NEAR(GameObject::Find("fast1")->GetComponent<RigidBody2D>()->velocity().x, Physics2D::MaxSpeed(),
                0.01f);
}

TEST_F(PhysicsTest, TheWorldStepsAgainAfterARuntimeReset) {
    // The fixture has already set up once; this second reset checks that new bodies are stepped
    // without any further setup by the test.
    Runtime::Reset();
    GameObject* ball = Object("ball", {0, 0});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    Runtime::StepFrames(10);
    EXPECT_LT(ball->transform()->position().y, 0);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ATargetJointPullsItsBodyToThePointButWallsStopIt) {
    Physics2D::SetGravity({0, 0});
    GameObject* pointer = Object("pointer", {0, 0});
    Body(pointer, RigidbodyType2D::Dynamic);
    Circle(pointer, 0.2f);
    auto* joint = pointer->AddComponent<TargetJoint2D>();
    // Limits how hard the joint can pull, which matters below where it strains against the wall.
    joint->maxForce = 200;
    joint->SetTarget({3, 1});
    Runtime::StepFrames(120);
    EXPECT_NEAR(pointer->transform()->position().x, 3, 0.05f);
    EXPECT_NEAR(pointer->transform()->position().y, 1, 0.05f);
    EXPECT_TRUE(joint->connected());
    // A wall between the pointer and the finger holds it back.
    GameObject* wall = Object("wall", {4, 1});
    Box(wall, {0.2f, 4});
    joint->SetTarget({6, 1});
    Runtime::StepFrames(120);
    // The wall's near face is at 4 - 0.1 and the circle's radius is 0.2, so the centre should stop
    // at about 3.7; the last 0.05 is tolerance.
    EXPECT_LT(pointer->transform()->position().x, 4 - 0.1f - 0.2f + 0.05f);
    Destroy(pointer->GetComponent<RigidBody2D>());
    // Destruction takes effect at the end of a frame, so the joint gets frames to notice that its
    // body is gone.
    Runtime::StepFrames(2);
    EXPECT_FALSE(joint->connected());
}

}  // namespace
