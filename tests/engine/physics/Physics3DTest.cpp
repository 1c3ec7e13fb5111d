// Hand-written 3D: overlaps of rotated and squashed boxes and spheres, rays, triggers, integration.
#include "PhysicsFixture.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct OverlapCase {
    const char* name;
    bool sphereA;  // else a box
    Vector3 posA, eulerA, scaleA;
    bool sphereB;
    Vector3 posB, eulerB, scaleB;
    bool overlap;
};

// Scale is how the cases get their sizes: the colliders keep their default shape, so a scale of
// {1, 3, 1} makes a box 3 units tall.
Collider3D* Make(bool sphere, Vector3 pos, Vector3 euler, Vector3 scale) {
    GameObject* go = GameObject::Create(sphere ? "sphere" : "box");
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    if (sphere) return go->AddComponent<SphereCollider3D>();  // radius 0.5
    return go->AddComponent<BoxCollider3D>();                 // 1 x 1 x 1
}

class Overlaps3D : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps3D, MatchTheGeometry) {
    const OverlapCase& oc = GetParam();
    Collider3D* a = Make(oc.sphereA, oc.posA, oc.eulerA, oc.scaleA);
    Collider3D* b = Make(oc.sphereB, oc.posB, oc.eulerB, oc.scaleB);
    EXPECT_EQ(Physics3D::Overlap(a, b), oc.overlap);
    // Asked in both orders, because the answer must not depend on which shape comes first, above
    // all for a sphere against a box.
    EXPECT_EQ(Physics3D::Overlap(b, a), oc.overlap);
}

constexpr Vector3 kOne{1, 1, 1};
// Each case sits close to its limit. Two tilted boxes reach 0.707 each, 1.414 in all, short of
// 1.5. The squashed box reaches 0.05 + 0.5 = 0.55, short of 0.6. The sphere off the corner is
// 0.566 from it, more than its radius of 0.5. The scaled sphere takes its largest axis, a radius
// of 1.5, and just reaches the box face 1.5 away, so exact touching counts as an overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlaps3D,
    ::testing::Values(
        OverlapCase{"boxes_apart", false, {0, 0, 0}, {}, kOne, false, {1.1f, 0, 0}, {}, kOne, false},
        OverlapCase{"boxes_touching", false, {0, 0, 0}, {}, kOne, false, {0.95f, 0, 0}, {}, kOne, true},
        // Turned 45 degrees a unit box reaches 0.707 along x: 0.5 + 0.707 > 1.15.
        OverlapCase{
            "rotated_box_reaches", false, {0, 0, 0}, {0, 0, 45}, kOne, false, {1.15f, 0, 0}, {}, kOne, true},
        OverlapCase{
            "rotated_box_short", false, {0, 0, 0}, {0, 0, 45}, kOne, false, {1.25f, 0, 0}, {}, kOne, false},
        OverlapCase{
            "tilted_about_y", false, {0, 0, 0}, {0, 45, 0}, kOne, false, {0, 0, 1.15f}, {}, kOne, true},
        OverlapCase{"tilted_both_apart",
                    false,
                    {0, 0, 0},
                    {0, 45, 0},
                    kOne,
                    false,
                    {1.5f, 0, 0},
                    {0, 0, 45},
                    kOne,
                    false},
        OverlapCase{"squashed_sensor_misses",
                    false,
                    {0, 0, 0},
                    {},
                    {1, 0.1f, 1},
                    false,
                    {0, 0.6f, 0},
                    {},
                    kOne,
                    false},
        OverlapCase{
            "stretched_sensor_hits", false, {0, 0, 0}, {}, {1, 3, 1}, false, {0, 1.8f, 0}, {}, kOne, true},
        OverlapCase{"sphere_on_face", true, {0, 0.95f, 0}, {}, kOne, false, {0, 0, 0}, {}, kOne, true},
        OverlapCase{"sphere_off_corner", true, {0.9f, 0.9f, 0}, {}, kOne, false, {0, 0, 0}, {}, kOne, false},
        OverlapCase{"sphere_by_turned_corner",
                    true,
                    {1.1f, 0, 0},
                    {},
                    kOne,
                    false,
                    {0, 0, 0},
                    {0, 0, 45},
                    kOne,
                    true},
        OverlapCase{"scaled_sphere", true, {2, 0, 0}, {}, {3, 1, 1}, false, {0, 0, 0}, {}, kOne, true},
        OverlapCase{"spheres", true, {0, 0, 0}, {}, kOne, true, {0.99f, 0, 0}, {}, kOne, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaysHitTheNearestBoxOrSphereWithinTheDistance) {
    // The farther box is made first, so a ray that returned the first collider it met in creation
    // order would fail here.
    Make(false, {0, 0, 10}, {}, kOne);
    Make(true, {0, 0, 5}, {}, {2, 2, 2});  // radius 1
    RaycastHit3D hit = Physics3D::Raycast({0, 0, 0}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // The sphere's near side is at z = 4, just past this limit.
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
    // Comes straight down at z = 10, clear of the sphere, which spans z 4 to 6, and meets the top
    // of the box at y = 0.5.
    RaycastHit3D side = Physics3D::Raycast({0, 3, 10}, {0, -1, 0}, 15);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(side.normal.y, 1, 1e-4f);
    EXPECT_EQ(Physics3D::Raycast({0, 0, 10}, {1, 0, 0}).distance, 0);  // from inside
    // A zero direction gives no ray to follow, so it must report a miss.
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsTest, AScreenPointRayFromThePerspectiveCamera) {
    GameObject* cam = GameObject::Create("camera");
    auto* camera = cam->AddComponent<Camera>();
    // Set before the point is projected, because the screen point and the ray cast back through it
    // have to use the same projection.
    camera->projection = CameraProjection::Perspective;
    Collider3D* drum = Make(true, {0, 0, 20}, {}, {4, 4, 4});
    Vector3 screen = camera->WorldToScreenPoint({0, 0, 20});
    RaycastHit3D hit = Physics3D::ScreenPointRaycast(*camera, {screen.x, screen.y}, 50);
    EXPECT_EQ(hit.collider, drum);
    // A scale of 4 gives a radius of 2, so the near side of the sphere is at 20 - 2 = 18. The
    // 15-unit ray below falls short of it.
    EXPECT_NEAR(hit.point.z, 18, 1e-3f);
    EXPECT_FALSE(Physics3D::ScreenPointRaycast(*camera, {screen.x, screen.y}, 15));
}

// Counts notices without looking at which collider caused them, so the totals for the car cover
// both gates together.
struct Ear3D : Behaviour, ITriggerHandler3D {
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider3D*) override { ++enters; }
    void OnTriggerStay(Collider3D*) override { ++stays; }
    void OnTriggerExit(Collider3D*) override { ++exits; }
};

TEST_F(PhysicsTest, ACodeMovedBodyGetsTriggerEnterStayAndExit) {
    GameObject* gate = GameObject::Create("gate");
    gate->AddComponent<BoxCollider3D>()->isTrigger = true;
    auto* gateEar = gate->AddComponent<Ear3D>();
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0, 0, -3});
    auto* body = car->AddComponent<RigidBody3D>();
    body->useGravity = false;
    // Three units a second for two seconds takes the car from z = -3 to 3. Sphere and gate overlap
    // while z is between -1 and 1, about 33 fixed steps, which leaves ample room for the stay
    // count.
    body->velocity = {0, 0, 3};
    car->AddComponent<SphereCollider3D>();
    auto* carEar = car->AddComponent<Ear3D>();
    // Two authored gates side by side never meet each other.
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0.5f, 0, 0});
    other->AddComponent<BoxCollider3D>()->isTrigger = true;
    Runtime::StepFrames(120);
    // The two gates overlap each other as well, so a count of 1 shows that the car alone was
    // reported.
    EXPECT_EQ(gateEar->enters, 1);
    EXPECT_EQ(gateEar->exits, 1);
    EXPECT_GT(gateEar->stays, 5);
    // One enter for each gate, since the second one spans x from 0 to 1 and the car passes through
    // it too.
    EXPECT_EQ(carEar->enters, 2);
    EXPECT_EQ(carEar->exits, 2);
    // Disabled mid-overlap: the other side hears the exit at once.
    car->transform()->SetPosition({0, 0, 0});
    // Stopped so the car rests inside both gates, which adds two more enters to the earlier two.
    body->velocity = {};
    Runtime::StepFrames(3);
    EXPECT_EQ(carEar->enters, 4);
    gate->GetComponent<BoxCollider3D>()->SetEnabled(false);
    // Goes from 2 to 3 and not to 4, because the car is still inside the other gate. The disabled
    // gate hears nothing of its own ending, so its count stays at 1.
    EXPECT_EQ(carEar->exits, 3);
    EXPECT_EQ(gateEar->exits, 1);
}

TEST_F(PhysicsTest, TheDrumSpinDecaysToAStopAndTheEggFalls) {
    Physics3D::SetGravity({0, -9.81f, 0});
    GameObject* drum = GameObject::Create("drum");
    auto* spin = drum->AddComponent<RigidBody3D>();
    spin->useGravity = false;
    spin->inertia = 2;
    spin->angularDamping = 1.5f;
    spin->AddTorque({40, 0, 0}, ForceMode3D::Impulse);  // a flick: 40 / 2 rad/s
    // An impulse acts at once, with no step run yet. Torque over inertia is in radians, while the
    // stored velocity is in degrees per second.
    EXPECT_NEAR(spin->angularVelocity.x, 20 * kRad2Deg, 1e-2f);
    Runtime::StepFrames(60);
    float after = spin->angularVelocity.x;
    // Damping of 1.5 over one second leaves about e^-1.5 = 0.22 of the spin, under the bound of
    // 0.3.
    EXPECT_LT(after, 20 * kRad2Deg * 0.3f);
    EXPECT_GT(after, 0);
    EXPECT_GT(std::fabs(drum->transform()->eulerAngles().x), 0.f);
    Runtime::StepFrames(60 * 8);
    // Exact zero is expected: decay alone would still leave a trace after nine seconds, about
    // 0.002 degrees per second, so a very slow spin has to be cut off. The rotation can then be
    // compared exactly as well.
    EXPECT_EQ(spin->angularVelocity, Vector3(0, 0, 0));
    Quaternion held = drum->transform()->rotation();
    Runtime::StepFrames(10);
    EXPECT_EQ(drum->transform()->rotation(), held);

    GameObject* egg = GameObject::Create("egg");
    auto* throwBody = egg->AddComponent<RigidBody3D>();
    throwBody->mass = 1;
    throwBody->AddForce({0, 300, -50});
    // Simulate is called directly so exactly one step runs; a frame may hold no fixed step at all.
    Physics3D::Simulate(Time::fixedDeltaTime);
    // The force adds 300 * 0.02 = 6 and gravity takes away 0.196, leaving about 5.80.
    EXPECT_NEAR(throwBody->velocity.y, 300 * 0.02f - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(throwBody->velocity.z, -1, 1e-4f);
    Physics3D::Simulate(Time::fixedDeltaTime);
    // The 6 appears once while gravity counts twice, about 5.61, so the force must have been
    // cleared after its step.
    EXPECT_NEAR(throwBody->velocity.y, 6 - 2 * 9.81f * 0.02f, 1e-3f);
}

}  // namespace
