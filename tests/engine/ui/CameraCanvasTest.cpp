// A camera-space canvas: drawn and hit like a screen canvas, and lying in the world where its camera
// sees it, so its objects' world poses, colliders and world moves are in world units.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine::testing {
namespace {

class CameraCanvasTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(1080, 1920);
        UISystem::SetScreenSize(1080, 1920);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({2, 1, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;  // 1920 pixels over 10 units: 192 reference pixels a unit
        canvasObject = ui::CreateCameraCanvas("Board Canvas", camera, 10);
        canvas = canvasObject->GetComponent<Canvas>();
        Step();
    }
    void TearDown() override {
        UiTest::TearDown();
        Screen::Reset();
    }
    // A 56 x 56 cell centred at a canvas point, with a box collider of its own size.
    GameObject* Cell(Vector2 center) {
        GameObject* cell = MakeImage("Cell", canvasObject, center.x - 28, center.y - 28, 56, 56);
        ui::GetRectTransform(cell)->SetPivot({0.5f, 0.5f});
        ui::GetRectTransform(cell)->SetAnchoredPosition(center);
        cell->AddComponent<BoxCollider2D>()->SetSize({56, 56});
        return cell;
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }

    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheCameraViewAtItsPlaneDistance) {
    EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_NEAR(canvas->WorldUnitsPerReferencePixel(), 1.f / 192, 1e-6f);
    // The middle of the canvas is straight ahead of the camera; its corner five units down and left.
    ExpectNear(canvas->CanvasToWorld({540, 960}), {2, 1, 0});
    ExpectNear(canvas->CanvasToWorld({0, 0}), {2 - 540.f / 192, -4, 0});
    Vector2 back = canvas->WorldToCanvas({3, 2, 0});
    EXPECT_NEAR(back.x, 540 + 192, 1e-2f);
    EXPECT_NEAR(back.y, 960 + 192, 1e-2f);
}

TEST_F(CameraCanvasTest, AUiObjectsWorldPoseAndColliderAreInWorldUnitsWhereItIsDrawn) {
    GameObject* cell = Cell({540 + 192, 960});
    Step();
    ExpectNear(cell->transform()->position(), {3, 1, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({3.1f, 1.1f}), cell->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 1}), nullptr);  // 28 pixels are 0.146 units
    // It is drawn and hit where a screen canvas would have it.
    Vector2 center = ui::GetRectTransform(cell)->ScreenCenter();
    EXPECT_NEAR(center.x, 540 + 192, 1e-2f);
    EXPECT_EQ(EventSystem::ElementUnderPoint({540 + 192, 960}), cell);
}

TEST_F(CameraCanvasTest, MovingAUiObjectToAWorldPointMovesItOnTheCanvas) {
    GameObject* cell = Cell({100, 100});
    cell->transform()->SetPosition({2, 2, -1});
    Vector2 anchored = ui::GetRectTransform(cell)->anchoredPosition();
    EXPECT_NEAR(anchored.x, 540, 1e-2f);
    EXPECT_NEAR(anchored.y, 960 + 192, 1e-2f);
}

TEST_F(CameraCanvasTest, TheCanvasFollowsTheCameraAndTheScreen) {
    GameObject* cell = Cell({540, 960});
    camera->transform()->SetPosition({0, 0, -10});
    camera->orthographicSize = 10;
    Step();
    ExpectNear(cell->transform()->position(), {0, 0, 0});
    EXPECT_NEAR(canvas->WorldUnitsPerReferencePixel(), 1.f / 96, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), cell->GetComponent<BoxCollider2D>());
}

TEST_F(CameraCanvasTest, AScreenCanvasAnswersInCanvasSpace) {
    GameObject* plain = MakeCanvas("Screen Canvas");
    Canvas* screen = plain->GetComponent<Canvas>();
    ExpectNear(screen->CanvasToWorld({10, 20}), {10, 20, 0});
    EXPECT_EQ(screen->WorldUnitsPerReferencePixel(), 1.f);
}

}  // namespace
}  // namespace engine::testing
