// Handlers that destroy, create and retype bodies while notices go out.
#include "PhysicsFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_notices;

// A merging ball: both of a touching pair hear the contact; the first to handle it marks both, destroys
// them and makes one ball in their place.
struct MergeBall : Behaviour, ICollisionHandler2D {
    int kind = 0;
    bool merging = false;
    void OnCollisionEnter2D(const Collision2D& c) override {
        g_notices.push_back(gameObject()->name + ":enter:" + c.gameObject()->name);
        auto* other = c.gameObject()->GetComponent<MergeBall>();
        if (!other || other->kind != kind || merging || other->merging) return;
        merging = other->merging = true;
        Vector3 mid = (transform()->position() + other->transform()->position()) * 0.5f;
        Destroy(gameObject());
        Destroy(other->gameObject());
        GameObject* merged = GameObject::Create("merged");
        merged->transform()->SetPosition(mid);
        merged->AddComponent<RigidBody2D>();
        merged->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
        merged->AddComponent<MergeBall>()->kind = kind + 1;
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        g_notices.push_back(gameObject()->name + ":exit:" + (c.collider ? c.gameObject()->name : "?"));
    }
};

TEST_F(PhysicsTest, TouchingBallsOfOneKindMergeOnceAndDestroyedOnesHearNothingMore) {
    g_notices.clear();
    GameObject* floor = Object("floor", {0, -1});
    Box(floor, {10, 0.5f});
    auto* floorEar = floor->AddComponent<MergeBall>();
    floorEar->kind = 99;
    for (auto [name, x] : {std::pair{"left", -0.2f}, std::pair{"right", 0.2f}}) {
        GameObject* ball = Object(name, {x * 3, 0.2f});
        Body(ball, RigidbodyType2D::Dynamic)->SetGravityScale(0);
        Circle(ball, 0.4f);
        ball->AddComponent<MergeBall>()->kind = 1;
        ball->GetComponent<RigidBody2D>()->SetVelocity({x > 0 ? -2.f : 2.f, 0});
    }
    Runtime::StepFrames(30);
    // Both balls heard the one contact; then they were gone.
    std::vector<std::string> ballNotices;
    for (auto& n : g_notices)
        if (n.rfind("left", 0) == 0 || n.rfind("right", 0) == 0) ballNotices.push_back(n);
    EXPECT_EQ(ballNotices, (std::vector<std::string>{"left:enter:right", "right:enter:left"}));
    EXPECT_EQ(GameObject::Find("left"), nullptr);
    EXPECT_EQ(GameObject::Find("right"), nullptr);
    GameObject* merged = GameObject::Find("merged");
    ASSERT_NE(merged, nullptr);
    // The merged ball falls under gravity onto the floor and is heard like any other.
    Runtime::StepFrames(120);
    EXPECT_NEAR(merged->transform()->position().y, -1 + 0.25f + 0.6f, 0.05f);
    EXPECT_NE(std::find(g_notices.begin(), g_notices.end(), "floor:enter:merged"), g_notices.end());
}

// A tube that is caught: made kinematic with no velocity in its own handler, it stays where it was.
struct CatchOnTouch : Behaviour, ITriggerHandler2D {
    void OnTriggerEnter2D(Collider2D*) override {
        auto* rb = GetComponent<RigidBody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({});
        caughtAt = transform()->position();
        caught = true;
    }
    Vector3 caughtAt;
    bool caught = false;
};

TEST_F(PhysicsTest, AFallingTubeMadeKinematicInItsHandlerStopsThere) {
    GameObject* hand = Object("hand", {0, 0});
    Box(hand, {2, 0.5f}, true);
    GameObject* tube = Object("tube", {0, 4});
    Body(tube, RigidbodyType2D::Dynamic);
    Box(tube, {0.3f, 1});
    auto* catcher = tube->AddComponent<CatchOnTouch>();
    Runtime::StepFrames(90);
    ASSERT_TRUE(catcher->caught);
    EXPECT_EQ(tube->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(tube->transform()->position(), catcher->caughtAt);
    EXPECT_LT(catcher->caughtAt.y, 1.5f);
}

// Disabling, deactivating or destroying one side ends the contact with an exit to the other side only.
struct EndCase {
    const char* name;
    void (*end)(GameObject* zone);
};

class EndingAContact : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingAContact, TellsTheOtherSideAtOnce) {
    GameObject* zone = Object("zone", {0, 0});
    Box(zone, {2, 2}, true);
    Ref<NoticeRecorder> zoneEar = zone->AddComponent<NoticeRecorder>();
    GameObject* ball = Object("ball", {0, 0});
    Body(ball, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    Circle(ball, 0.3f);
    auto* ballEar = ball->AddComponent<NoticeRecorder>();
    Runtime::StepFrames(3);
    ASSERT_EQ(ballEar->enters, 1);
    GetParam().end(zone);
    EXPECT_EQ(ballEar->exits, 1);
    if (zoneEar) {
        EXPECT_EQ(zoneEar->exits, 0);
    }
    // The overlap is gone for queries too.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.9f, 0.9f}).size(), 0u);
    Runtime::StepFrames(5);
    EXPECT_EQ(ballEar->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingAContact,
    ::testing::Values(EndCase{"disabled",
                              [](GameObject* z) { z->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
                      EndCase{"deactivated", [](GameObject* z) { z->SetActive(false); }},
                      EndCase{"destroyed",
                              [](GameObject* z) {
                                  // Queries miss it at once; it leaves at the end of the frame.
                                  Destroy(z);
                                  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);
                                  Runtime::StepFrames(1);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AColliderEnabledOverAnOverlapBeginsAContact) {
    GameObject* zone = Object("zone", {0, 0});
    auto* box = Box(zone, {2, 2}, true);
    box->SetEnabled(false);
    GameObject* ball = Object("ball", {0, 0});
    Body(ball, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    Circle(ball, 0.3f);
    auto* ear = ball->AddComponent<NoticeRecorder>();
    Runtime::StepFrames(5);
    EXPECT_EQ(ear->enters, 0);
    box->SetEnabled(true);
    Runtime::StepFrames(5);
    EXPECT_EQ(ear->enters, 1);
}

TEST_F(PhysicsTest, CollisionEnterCarriesTheOtherSideSpeedPointAndNormal) {
    GameObject* ground = Object("ground", {0, 0});
    ground->tag = "Ground";
    Box(ground, {10, 1});
    GameObject* ball = Object("ball", {0, 3});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    auto* ear = ball->AddComponent<NoticeRecorder>();
    Runtime::StepFrames(60);
    ASSERT_EQ(ear->collisionEnters, 1);
    const Collision2D& c = ear->lastCollision;
    EXPECT_TRUE(c.gameObject()->CompareTag("Ground"));
    EXPECT_EQ(c.rigidbody, nullptr);  // scenery
    EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
    // About the speed of a 2-unit fall (sqrt(2 g h) = 6.3), the ground rising toward the ball.
    EXPECT_NEAR(c.relativeVelocity.y, 6.2f, 0.4f);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.1f);
    EXPECT_NEAR(c.contacts[0].normal.y, -1.f, 1e-3f);  // from the ball toward the ground
}

}  // namespace
