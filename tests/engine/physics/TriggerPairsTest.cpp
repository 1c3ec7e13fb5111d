// Trigger notices for every pairing of what moves the two sides, and the layer matrix.
#include "PhysicsFixture.h"

using namespace engine;

namespace {

enum class Side { DYNAMIC, KINEMATIC, STATIC, BODYLESS };

// The names become part of the generated test names, so they must stay plain letters. The "?"
// after the switch is reached only by a value outside the enum.
const char* Name(Side s) {
    switch (s) {
        case Side::DYNAMIC:
            return "dynamic";
        case Side::KINEMATIC:
            return "kinematic";
        case Side::STATIC:
            return "static";
        case Side::BODYLESS:
            return "bodyless";
    }
    return "?";
}

// Field order matters: AllPairs fills this by position as {trigger, mover}.
struct PairCase {
    Side trigger, mover;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
protected:
    // A bodyless side gets a collider and no rigidbody at all, which is a different case from a
    // static body. Gravity is switched off on each body so that a dynamic one stays where the test
    // puts it instead of falling out of the mover's path.
    GameObject* Make(const std::string& name, Vector2 at, Side side, bool trigger) {
        GameObject* go = Object(name, at);
        if (side != Side::BODYLESS) {
            auto* rb = Body(go, side == Side::DYNAMIC     ? RigidbodyType2D::Dynamic
                                : side == Side::KINEMATIC ? RigidbodyType2D::Kinematic
                                                          : RigidbodyType2D::Static);
            rb->SetGravityScale(0);
        }
        Box(go, {1, 1}, trigger);
        return go;
    }
};

// Both boxes are one unit wide, so they overlap while the centres are less than 1 apart. The mover
// starts at x = -3 and gains 0.1 per step, so it reaches the zone at about step 20 (x = -1) and
// leaves it at about step 40 (x = 1).
TEST_P(TriggerPairs, EnterStayEachStepAndExitOnce) {
    PairCase pc = GetParam();
    GameObject* zone = Make("zone", {0, 0}, pc.trigger, true);
    GameObject* mover = Make("mover", {-3, 0}, pc.mover, false);
    auto* zoneEar = zone->AddComponent<NoticeRecorder>();
    auto* moverEar = mover->AddComponent<NoticeRecorder>();
    auto* counter = zone->AddComponent<StepCounter>();
    // -1 means not seen yet. The checks in the loop store only the first step at which the count
    // reads 1, since the count stays at 1 on later frames.
    int enterStep = -1, exitStep = -1;
    // The mover is carried through the zone by code, 0.1 per step, as a dragged or tweened object is.
    for (int i = 0; i < 90; ++i) {
        Runtime::StepFrames(1);
        // The position comes from the step count and not from i, because a frame need not run
        // exactly one physics step. The mover thus covers the same distance per step whatever the
        // frame rate.
        mover->transform()->SetPosition({-3 + 0.1f * static_cast<float>(counter->steps), 0, 0});
        if (zoneEar->enters == 1 && enterStep < 0) enterStep = counter->steps;
        if (zoneEar->exits == 1 && exitStep < 0) exitStep = counter->steps;
    }
    // Of the 16 pairings only bodyless against bodyless is expected to stay silent. Pairs such as
    // static with static or kinematic with bodyless must still report.
    bool meet = !(pc.trigger == Side::BODYLESS && pc.mover == Side::BODYLESS);
    EXPECT_EQ(zoneEar->enters, meet ? 1 : 0);
    EXPECT_EQ(zoneEar->exits, meet ? 1 : 0);
    EXPECT_EQ(moverEar->enters, zoneEar->enters);
    EXPECT_EQ(moverEar->exits, zoneEar->exits);
    // A trigger overlap must not also be reported as a collision, on either side.
    EXPECT_EQ(zoneEar->collisionEnters + moverEar->collisionEnters, 0);
    if (meet) {
        // One stay is due for each step strictly between enter and exit: entering at step 21 and
        // leaving at step 41 gives 41 - 21 - 1 = 19.
        EXPECT_EQ(zoneEar->stays, exitStep - enterStep - 1);
        EXPECT_EQ(moverEar->stays, zoneEar->stays);
        // Without a lower bound, an exit right after the enter would satisfy the equation above
        // with 0 stays.
        EXPECT_GT(zoneEar->stays, 5);
    }
}

std::vector<PairCase> AllPairs() {
    std::vector<PairCase> out;
    for (Side t : {Side::DYNAMIC, Side::KINEMATIC, Side::STATIC, Side::BODYLESS})
        for (Side m : {Side::DYNAMIC, Side::KINEMATIC, Side::STATIC, Side::BODYLESS}) out.push_back({t, m});
    return out;
}

// The suffix must be unique within the suite, and the two names together make it so, as in
// static_trigger_dynamic_mover.
INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerPairs, ::testing::ValuesIn(AllPairs()), [](const auto& info) {
    return std::string(Name(info.param.trigger)) + "_trigger_" + Name(info.param.mover) + "_mover";
});

// Layers 20 and 27 do not fit in a 16-bit mask, so this covers the upper half of the matrix. The
// ball falls from y = 6 towards a trigger zone at 3 and a solid floor at 0, both on layer 27.
TEST_F(PhysicsTest, LayersAboveFifteenSwitchedOffMeetNothing) {
    Physics2D::SetLayerName(20, "Things");
    Physics2D::SetLayerName(27, "Floor");
    GameObject* floor = Object("floor", {0, 0});
    floor->layer = 27;
    Box(floor, {10, 1});
    GameObject* zone = Object("zone", {0, 3});
    zone->layer = 27;
    Box(zone, {10, 1}, true);
    GameObject* ball = Object("ball", {0, 6});
    // Looked up by name, while the matrix call below uses the number 20. The test passes only if
    // both mean the same layer.
    ball->layer = Physics2D::NameToLayer("Things");
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.25f);
    auto* ear = ball->AddComponent<NoticeRecorder>();
    // The ball is still above the zone after these frames. The pair is therefore switched off for
    // colliders that already exist in the world, not just for ones made later.
    Runtime::StepFrames(5);
    Physics2D::IgnoreLayerCollision(20, 27);
    // Asked with the layers swapped, since the matrix has to be symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(27, 20));
    Runtime::StepFrames(180);
    EXPECT_EQ(ear->enters + ear->collisionEnters, 0);
    EXPECT_LT(ball->transform()->position().y, -3.f) << "fell through the floor it may not meet";

    // Switched on again, a second ball lands.
    Physics2D::IgnoreLayerCollision(20, 27, false);
    GameObject* second = Object("second", {0, 6});
    second->layer = 20;
    Body(second, RigidbodyType2D::Dynamic);
    Circle(second, 0.25f);
    auto* secondEar = second->AddComponent<NoticeRecorder>();
    Runtime::StepFrames(180);
    // The second ball crosses the zone, giving one enter and one exit, and then comes to rest on
    // the floor.
    EXPECT_EQ(secondEar->enters, 1);
    EXPECT_EQ(secondEar->exits, 1);
    EXPECT_EQ(secondEar->collisionEnters, 1);
    // The floor's top is at 0.5 and the ball's radius is 0.25, so its centre rests at 0.75.
    EXPECT_NEAR(second->transform()->position().y, 0.75f, 0.05f);
}

// The engine's own pass for pairs with no dynamic side reads the same matrix.
TEST_F(PhysicsTest, TheOverlapPassHonoursTheMatrix) {
    GameObject* needle = Object("needle", {0, 0});
    needle->layer = 17;
    Body(needle, RigidbodyType2D::Kinematic);
    Circle(needle, 0.2f, true);
    auto* ear = needle->AddComponent<NoticeRecorder>();
    GameObject* checkpoint = Object("checkpoint", {1, 0});
    checkpoint->layer = 25;
    Box(checkpoint, {0.5f, 0.5f}, true);
    Physics2D::IgnoreLayerCollision(17, 25);
    Runtime::StepFrames(2);
    // The needle jumps onto the checkpoint's centre. Before that they were apart: the needle
    // reached x = 0.2 and the checkpoint began at 0.75.
    needle->transform()->SetPosition({1, 0, 0});
    Runtime::StepFrames(5);
    EXPECT_EQ(ear->enters, 0);
    // Nothing moves from here on. The enter and the later exit must come from the matrix change
    // alone, so a pass that looked only at moved objects would fail.
    Physics2D::IgnoreLayerCollision(17, 25, false);
    Runtime::StepFrames(5);
    EXPECT_EQ(ear->enters, 1);
    Physics2D::IgnoreLayerCollision(25, 17);
    Runtime::StepFrames(2);
    EXPECT_EQ(ear->exits, 1);
}

TEST_F(PhysicsTest, SwitchingTheMatrixOffWhileTouchingEndsTheContact) {
    GameObject* floor = Object("floor", {0, 0});
    floor->layer = 18;
    Box(floor, {10, 1});
    // The resting height is 0.75, so the ball drops just 0.05 and has landed well within the 30
    // frames.
    GameObject* ball = Object("ball", {0, 0.8f});
    ball->layer = 30;
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.25f);
    auto* ear = ball->AddComponent<NoticeRecorder>();
    Runtime::StepFrames(30);
    // An assert, because the exit checked below means nothing without a contact to end.
    ASSERT_EQ(ear->collisionEnters, 1);
    Physics2D::IgnoreLayerCollision(18, 30);
    Runtime::StepFrames(2);
    EXPECT_EQ(ear->collisionExits, 1);
}

// Two runs from an empty world give the same poses and the same notices in the same order.
std::pair<std::vector<std::string>, std::vector<Vector3>> RunPile() {
    std::vector<std::string> notices;
    std::vector<GameObject*> balls;
    GameObject* cup = GameObject::Create("cup");
    auto* chain = cup->AddComponent<ChainCollider2D>();
    // An open cup: down the left wall, along the floor and up the right wall. The balls start
    // between x = -2 and 2.07, inside its walls at -3 and 3.
    chain->SetPoints({{-3, 4}, {-3, 0}, {3, 0}, {3, 4}});
    GameObject* line = GameObject::Create("line");
    line->transform()->SetPosition({0, 1.5f, 0});
    auto* lineBox = line->AddComponent<BoxCollider2D>();
    lineBox->SetSize({6, 0.2f});
    lineBox->SetTrigger(true);
    for (int i = 0; i < 12; ++i) {
        GameObject* ball = GameObject::Create("ball" + std::to_string(i));
        ball->transform()->SetPosition(
            {-2.f + 0.37f * static_cast<float>(i), 3.f + 0.6f * static_cast<float>(i), 0});
        ball->AddComponent<RigidBody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* ear = ball->AddComponent<NoticeRecorder>();
        ear->name = ball->name;
        // The balls share one list, so it records the order of notices between balls as well as
        // within each one.
        ear->out = &notices;
        balls.push_back(ball);
    }
    Runtime::StepFrames(150);
    std::vector<Vector3> poses;
    for (auto* b : balls) {
        poses.push_back(b->transform()->position());
        b->GetComponent<NoticeRecorder>()->out = nullptr;  // the list goes with this run
    }
    return {notices, poses};
}

TEST_F(PhysicsTest, TwoRunsGiveTheSamePosesAndNoticeOrder) {
    auto first = RunPile();
    // Without the reset the second pile would fall among the balls and colliders of the first.
    Runtime::Reset();
    auto second = RunPile();
    // Guards against two empty or nearly empty lists comparing equal.
    ASSERT_GT(first.first.size(), 20u);
    EXPECT_EQ(first.first, second.first);
    ASSERT_EQ(first.second.size(), second.second.size());
    for (size_t i = 0; i < first.second.size(); ++i) EXPECT_EQ(first.second[i], second.second[i]) << i;
}

}  // namespace
