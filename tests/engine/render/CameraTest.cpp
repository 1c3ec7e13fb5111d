/*
 * Checks how a camera turns world points into screen points and back, and which cameras the engine
 * reports in which order. The fixture sets the screen to 1080 by 1920 before each test, so
 * expected pixels can be worked out by hand: y grows from 0 at the bottom to 1920 at the top, and
 * z carries the distance along the view. The projection tests place one camera and compare mapped
 * points within tolerances. The selection tests tag, disable, reparent or destroy cameras and ask
 * for the main one or the whole list again after the changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty scene, which the selection tests rely on: a camera left over from
        // elsewhere would turn up in Camera::main() and allCameras().
        Runtime::Reset();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        Runtime::Reset();
        Screen::Reset();
    }
    // The object is made as a root, so its place in the scene's order is the order of these calls
    // until a test reparents it.
    Camera* MakeCamera(const char* name, Vector3 position, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, OrthographicMapsTheCentreAndTheEdges) {
    Camera* camera = MakeCamera("cam", {2, 3, -10});
    camera->orthographicSize = 8;
    // The camera's position is the screen's centre; orthographicSize world units reach the top edge.
    ExpectNear(camera->WorldToScreenPoint({2, 3, 0}), {540, 960, 10}, 1e-3f, "centre");
    // The 8 units above the centre cover 960 pixels, 120 a unit, so y = 3 + 8 lands on row 1920.
    // The z of 10 is the distance from the camera at z = -10.
    ExpectNear(camera->WorldToScreenPoint({2, 11, 0}), {540, 1920, 10}, 1e-3f, "top");
    // The half width follows from the aspect: 8 * 1080 / 1920 = 4.5 units, which puts the left
    // edge at x = -2.5.
    ExpectNear(camera->WorldToScreenPoint({2 - 8 * 1080.f / 1920, 3, 0}), {0, 960, 10}, 1e-2f, "left");
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 10}), {2 - 4.5f, 3 - 8, 0}, 1e-4f, "viewport corner");
    ExpectNear(camera->WorldToViewportPoint({2, 11, 0}), {0.5f, 1, 10}, 1e-4f, "viewport top");
    EXPECT_NEAR(camera->aspect(), 9.f / 16, 1e-6f);
}

TEST_F(CameraTest, ScreenWorldRoundTripAtSeveralSizes) {
    Camera* camera = MakeCamera("cam", {0, 0, -10});
    const float sizes[] = {0.5f, 1, 5, 9.6f, 37};
    // The third point lies off the screen at each of these sizes, so the round trip also shows
    // that the mapping does not clamp.
    const Vector3 points[] = {{0, 0, 0}, {1.25f, -3, 0}, {-40, 70, 5}, {0.001f, 0.002f, -2}};
    for (float size : sizes) {
        camera->orthographicSize = size;
        camera->transform()->SetPosition({-1.5f, 4, -10});
        for (Vector3 p : points) {
            Vector3 screen = camera->WorldToScreenPoint(p);
            // One pixel spans 2 * size / 1920 world units, so the same rounding error in pixels
            // grows with the size, and the tolerance grows with it.
            ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f * std::max(1.f, size),
                       "size " + std::to_string(size));
        }
        // And from the screen side, with pixels per unit as the size says.
        Vector3 a = camera->ScreenToWorldPoint({100, 200, 10}),
                b = camera->ScreenToWorldPoint({100, 200 + 1920, 10});
        // The two points are a full screen height apart, which is twice the orthographic size: 10
        // units at size 5.
        EXPECT_NEAR(b.y - a.y, 2 * size, 1e-3f * size);
    }
}

TEST_F(CameraTest, RotatedCameraTurnsTheScreen) {
    Camera* camera = MakeCamera("cam", {0, 0, -10});
    camera->orthographicSize = 10;
    camera->transform()->SetEulerAngles({0, 0, 90});  // camera's up is world -x
    Vector3 s = camera->WorldToScreenPoint({-5, 0, 0});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    // At size 10 a unit is 960 / 10 = 96 pixels, and the point lies 5 units along the camera's up,
    // so it lands on row 1440.
    EXPECT_NEAR(s.y, 960 + 5 * 96, 1e-2f);
    ExpectNear(camera->ScreenToWorldPoint(s), {-5, 0, 0}, 1e-3f, "rotated round trip");
}

TEST_F(CameraTest, PerspectiveIsAPinholeLookingAlongZ) {
    Camera* camera = MakeCamera("cam", {0, 1, -10});
    camera->projection = CameraProjection::Perspective;
    camera->fieldOfView = 60;
    // Half of the 60 degree vertical field gives 20 * tan 30, about 11.55 units from the axis to
    // the top edge at that depth.
    const float halfHeightAt = 20 * std::tan(30 * kDeg2Rad);  // at depth 20
    ExpectNear(camera->WorldToScreenPoint({0, 1, 10}), {540, 960, 20}, 1e-3f, "on the axis");
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 1 + halfHeightAt, 10}).y, 1920, 1e-2f);
    // Twice as far is half as big.
    float nearSpan = camera->WorldToScreenPoint({1, 1, 0}).x - 540,
          farSpan = camera->WorldToScreenPoint({1, 1, 10}).x - 540;
    EXPECT_NEAR(nearSpan, 2 * farSpan, 1e-2f);
    for (Vector3 p : {Vector3{3, -2, 5}, Vector3{-7, 9, 40}, Vector3{0.5f, 1, -9}}) {
        Vector3 screen = camera->WorldToScreenPoint(p);
        // The tolerance grows with depth, as a pixel covers more world the farther away it is.
        // These points lie at depths 15, 50 and 1.
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f * std::max(1.f, screen.z),
                   "perspective round trip");
    }
    // The point is 10 units behind the camera, so its screen z is negative and must not count as
    // in front.
    EXPECT_FALSE(CameraView::Of(*camera, 1080, 1920).InFront(camera->WorldToScreenPoint({0, 0, -20}).z));
}

TEST_F(CameraTest, MainIsTheFirstTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", {});
    Camera* tagged = MakeCamera("tagged", {}, "MainCamera");
    Camera* taggedToo = MakeCamera("tagged too", {}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // Both ways of taking a camera out are tried, disabling the component here and deactivating
    // its object below. The tagged ones run out first, and only then is the untagged one chosen.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), taggedToo);
    taggedToo->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreInDepthOrder) {
    Camera* a = MakeCamera("a", {});
    Camera* b = MakeCamera("b", {});
    Camera* c = MakeCamera("c", {});
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // Lower depths come first. The two cameras at depth 2 tie and keep the order in which their
    // objects were made.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

// Equal depths keep the scene's order (roots in order, parents before children, siblings in their
// order) whatever order the cameras were made in; cameras come and go with their objects.
TEST_F(CameraTest, AllCamerasFollowTheSceneAsItChanges) {
    GameObject* rootA = GameObject::Create("rootA");
    GameObject* rootB = GameObject::Create("rootB");
    Camera* late = MakeCamera("late", {});          // a root after both
    Camera* underB = MakeCamera("underB", {});      // moved under rootB
    Camera* underA = MakeCamera("underA", {});      // moved under rootA, then before its sibling
    Camera* siblingA = MakeCamera("siblingA", {});  // moved under rootA first
    siblingA->transform()->SetParent(rootA->transform());
    underA->transform()->SetParent(rootA->transform());
    underB->transform()->SetParent(rootB->transform());
    using List = std::vector<Camera*>;
    // The depths are still equal, so the tree alone decides. The result is almost the reverse of
    // the order in which the cameras were made.
    EXPECT_EQ(Camera::allCameras(), (List{siblingA, underA, underB, late}));
    underA->transform()->SetAsFirstSibling();
    EXPECT_EQ(Camera::allCameras(), (List{underA, siblingA, underB, late}));
    // Depth outranks the tree: the last root moves to the front.
    late->depth = -1;
    EXPECT_EQ(Camera::allCameras(), (List{late, underA, siblingA, underB}));

    rootA->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (List{late, underB}));
    EXPECT_EQ(Camera::main(), underB) << "the first in the scene's order, whatever the depths";
    rootA->SetActive(true);
    // The list is read before another frame is stepped, so a destroyed camera must drop out at
    // once and not at the end of the frame.
    Destroy(underA->gameObject());
    EXPECT_EQ(Camera::allCameras(), (List{late, siblingA, underB})) << "gone as soon as it is destroyed";
    Runtime::StepFrames(1);
    // Destroying the root takes its child camera along, so underB must not be read again until it
    // is reassigned below.
    DestroyImmediate(rootB);
    EXPECT_EQ(Camera::allCameras(), (List{late, siblingA}));
    underB = MakeCamera("again", {});
    EXPECT_EQ(Camera::allCameras(), (List{late, siblingA, underB}));
}

}  // namespace
