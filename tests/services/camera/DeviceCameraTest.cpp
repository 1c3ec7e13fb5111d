// The front-camera overlay: the fit, waiting for a real frame before fitting, the permission path,
// the HUD button, one feed at a time, and the holder the controller reaches it through.
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "services/camera/BtnCamera.h"
#include "services/camera/CameraMode.h"
#include "services/camera/CameraOverlay.h"
#include "services/camera/DeviceCamera.h"
#include "services/device/DeviceServiceFixture.h"

namespace {

using engine::Vector2;
using engine::testing::LogCapture;

// Gives each test a device service and an empty UI system. MakeOverlay has to come before
// MakeButton, because the button is parented to the canvas that MakeOverlay stores.
class DeviceCameraTest : public DeviceServiceTest {
protected:
    void SetUp() override {
        DeviceServiceTest::SetUp();
        engine::UISystem::Reset();
    }
    void TearDown() override {
        // Called for every test, though only the drawing test starts the renderer. It goes before
        // the UI system, which that test's screen layer draws.
        engine::Renderer::Shutdown();
        engine::UISystem::Reset();
        DeviceServiceTest::TearDown();
    }
    void GrantCamera() {
        // The changed settings reach the device through UseDevice, so a test calls this before
        // Init or the first tap; no dialog is then needed.
        settings.permissions.grantedAtStart = {platform::permission::kCamera};
        UseDevice(settings);
    }
    // Each call makes a new canvas and overwrites the pointer to the last one, so a test that
    // loops has to destroy the old canvas itself.
    DeviceCamera* MakeOverlay(Vector2 frame = {600, 800}) {
        canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return CreateCameraOverlay(canvas->transform(), frame);
    }
    BtnCamera* MakeButton(DeviceCamera* camera) {
        auto* object = engine::ui::CreateUIObject("btnCamera", canvas->transform());
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<BtnCamera>();
        button->btnCamera = object->AddComponent<engine::Button>();
        button->deviceCamera = camera;
        return button;
    }
    static bool Shown(DeviceCamera* camera) { return camera->imgCam->gameObject()->activeSelf(); }
    static Vector2 ImageSize(DeviceCamera* camera) { return camera->imgCam->rectTransform()->size(); }
    // Invokes the click event directly, without touch input or hit testing. The button must have
    // had a frame to start first, which is why the tests step before tapping.
    static void Tap(BtnCamera* button) { button->btnCamera->onClick.Invoke(); }
    // The permission dialog answered, the answer delivered, and the one frame the overlay waits.
    void SettleCamera() {
        SettleDialogs();
        Step(3);
    }

    engine::GameObject* canvas = nullptr;
};

// Checks the pure calculation without a device: the image is scaled until it covers the frame, and
// what sticks out is cropped rather than squeezed. A 1920 x 1080 feed in a 600 x 800 frame needs
// the height 800, which makes the width 1920 / 1080 * 800 = 1422.2.
TEST(DeviceCameraFit, TheImageCoversTheFrameAndKeepsItsAspect) {
    struct Case {
        int rotation;
        bool mirrored;
        // w and h are the feed's size, W and H the frame's. The expected size is that of the image
        // before it is turned, so at 90 degrees 1066.7 x 600 stands 600 wide and 1066.7 high on
        // screen.
        float w, h, W, H;
        Vector2 size;
        float angleX;
    };
    const Case cases[] = {
        {0, false, 1920, 1080, 600, 800, {1920.f / 1080 * 800, 800}, 180},   // overflows left and right
        {90, false, 1920, 1080, 600, 800, {1920.f / 1080 * 600, 600}, 180},  // sideways: A and B swap
        {0, true, 1920, 1080, 600, 800, {1920.f / 1080 * 800, 800}, 0},      // mirrored: no flip
        {270, true, 1920, 1080, 540, 960, {960, 540}, 0},                    // an exact cover
        {0, false, 1080, 1920, 600, 800, {600, 600 * 1920.f / 1080}, 180},   // a tall feed overflows up and
                                                                             // down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rotation << " " << c.w << "x" << c.h << " into " << c.W << "x" << c.H);
        const auto fit = DeviceCamera::ComputeFit(c.rotation, c.mirrored, c.w, c.h, c.W, c.H);
        ASSERT_TRUE(fit);
        EXPECT_NEAR(fit->size.x, c.size.x, 0.01);
        EXPECT_NEAR(fit->size.y, c.size.y, 0.01);
        // The angle about x undoes the vertical flip of an unmirrored feed, while the angle about
        // z is the rotation the feed reports, passed on unchanged.
        EXPECT_FLOAT_EQ(fit->localEulerAngles.x, c.angleX);
        EXPECT_FLOAT_EQ(fit->localEulerAngles.y, 0);
        EXPECT_FLOAT_EQ(fit->localEulerAngles.z, static_cast<float>(c.rotation));
    }
    // A zero side leaves no ratio to scale by, so the result is empty and the caller has to check
    // it before use.
    EXPECT_FALSE(DeviceCamera::ComputeFit(0, false, 1920, 0, 600, 800));
    EXPECT_FALSE(DeviceCamera::ComputeFit(0, false, 0, 1080, 600, 800));
    EXPECT_FALSE(DeviceCamera::ComputeFit(0, false, 1920, 1080, 0, 800));
}

TEST_F(DeviceCameraTest, TheFitWaitsForTheFirstRealFrame) {
    GrantCamera();
    DeviceCamera* camera = MakeOverlay();
    camera->Init();
    EXPECT_TRUE(Shown(camera));
    ASSERT_TRUE(camera->webcamTexture);
    // Until its first frame arrives the feed reports a small square. Fitting that would give 800 x
    // 800 in this frame, the wrong shape for the real picture.
    EXPECT_EQ(camera->webcamTexture->width(), platform::CameraFeed::kPlaceholderSize);
    EXPECT_EQ(ImageSize(camera), (Vector2{600, 800}));  // untouched while the feed reports 16 x 16
    // Long enough for the first real frame to arrive and the fit to be applied.
    engine::Runtime::StepSeconds(0.15);
    const Vector2 size = ImageSize(camera);
    EXPECT_NEAR(size.x, 1920.f / 1080 * 800, 0.01);
    EXPECT_NEAR(size.y, 800, 0.01);
    // Not mirrored: flipped about x (the local angles (180, 0, 0), read back in another equal form).
    const engine::Vector3 up = camera->imgCam->transform()->localRotation() * engine::Vector3::up();
    // Half a turn about x takes (0, 1, 0) to (0, -1, 0). Comparing the turned vector works
    // whichever equal set of angles is read back.
    EXPECT_NEAR(up.y, -1, 1e-5);
    EXPECT_EQ(camera->imgCam->rectTransform()->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(camera->imgCam->rectTransform()->anchoredPosition(), (Vector2{0, 0}));  // still centred
    EXPECT_EQ(camera_game_link::TurnOnCam(), 1);
}

TEST_F(DeviceCameraTest, TwoTapsOnTheButtonTurnItOnAndOff) {
    DeviceCamera* camera = MakeOverlay();
    BtnCamera* button = MakeButton(camera);
    // Lets the button start before it is tapped.
    Step();
    Tap(button);  // not granted yet: the dialog, then the camera
    EXPECT_TRUE(Helper::IsPausePermission);
    // The dialog suspends the app, so the camera cannot open within the tap itself; SettleCamera
    // answers the dialog and steps on.
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    SettleCamera();
    EXPECT_TRUE(camera->isOpenCamera);
    EXPECT_TRUE(Shown(camera));
    EXPECT_EQ(camera_game_link::TurnOnCam(), 1);
    // A handle of its own, so the feed can still be asked whether it plays after the overlay has
    // been turned off.
    auto feed = camera->webcamTexture;
    ASSERT_TRUE(feed);
    EXPECT_TRUE(feed->isPlaying());

    Tap(button);
    EXPECT_FALSE(camera->isOpenCamera);
    EXPECT_FALSE(Shown(camera));
    EXPECT_FALSE(feed->isPlaying());
    EXPECT_EQ(camera_game_link::TurnOnCam(), 0);
    // Still one dialog after two taps: turning the camera off asks for nothing.
    EXPECT_EQ(Permissions().DialogsShown(), 1);
}

TEST_F(DeviceCameraTest, ADeniedPermissionLeavesTheOverlayOffAndTheNextTapAsksAgain) {
    settings.permissions.answers[platform::permission::kCamera] = platform::PermissionAnswer::Deny;
    UseDevice(settings);
    DeviceCamera* camera = MakeOverlay();
    BtnCamera* button = MakeButton(camera);
    Step();
    LogCapture logs;
    Tap(button);
    SettleCamera();
    EXPECT_FALSE(camera->isOpenCamera);
    EXPECT_FALSE(Shown(camera));
    // No feed is created on a denial, so there is nothing to stop later.
    EXPECT_FALSE(camera->webcamTexture);
    EXPECT_EQ(camera_game_link::TurnOnCam(), 0);
    EXPECT_NE(logs.Text().find("Permission android.permission.CAMERA Denied"), std::string::npos);
    Tap(button);
    SettleCamera();
    // The denial is not remembered by the button; each tap while the permission is missing brings
    // up a dialog.
    EXPECT_EQ(Permissions().DialogsShown(), 2);
    EXPECT_FALSE(Shown(camera));
}

TEST_F(DeviceCameraTest, ANewFeedStopsThePreviousOne) {
    GrantCamera();
    DeviceCamera* camera = MakeOverlay();
    camera->Init();
    engine::Runtime::StepSeconds(0.2);
    // Held across the second Init, so that the old feed can be compared with the new one and seen
    // to have stopped.
    auto first = camera->webcamTexture;
    camera->Init();  // again, without turning it off first
    EXPECT_NE(camera->webcamTexture, first);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(camera->webcamTexture->isPlaying());  // the front camera was free for it
    // Counted on the device rather than the overlay, which would also catch a feed that plays on
    // with nothing pointing to it.
    EXPECT_EQ(platform::Device::Cameras().PlayingFeeds(), 1);
    engine::Runtime::StepSeconds(0.2);
    EXPECT_TRUE(camera->webcamTexture->HasFrame());
    EXPECT_EQ(camera->imgCam->texture, camera->webcamTexture);
}

TEST_F(DeviceCameraTest, TheOverlayFollowsThePlayerIntoTheNextGame) {
    GrantCamera();
    // Must be set before the button starts, since its start is what reads the flag. Nobody calls
    // Init or taps here.
    camera_game_link::SetTurnOnCam(1);  // it was on in the previous game
    DeviceCamera* camera = MakeOverlay();
    MakeButton(camera);
    Step();  // the button starts
    EXPECT_TRUE(camera->isOpenCamera);
    EXPECT_TRUE(Shown(camera));
}

TEST_F(DeviceCameraTest, WithoutAFrontCameraTheDefaultOneServesAndIsKept) {
    GrantCamera();
    settings.camera.devices = platform::CameraDevices::BackOnly;
    // GrantCamera has already applied the settings once, so the change of devices has to be
    // applied again.
    UseDevice(settings);
    DeviceCamera* camera = MakeOverlay();
    camera->Init();
    ASSERT_TRUE(camera->webcamTexture);
    const auto feed = camera->webcamTexture;
    // With no front-facing device the first in the list is taken.
    EXPECT_EQ(feed->deviceName(), platform::Device::Cameras().devices().front().name);
    EXPECT_TRUE(feed->isPlaying());
    camera->TurnOff();
    camera->Init();
    // Unlike the front camera, where a second Init makes a new feed, the fallback feed is reused
    // after TurnOff.
    EXPECT_EQ(camera->webcamTexture, feed);  // a feed already there is left as it is
    EXPECT_TRUE(camera->isOpenCamera);
}

TEST_F(DeviceCameraTest, ChangeCamSwitchesBetweenFrontAndBack) {
    GrantCamera();
    DeviceCamera* camera = MakeOverlay();
    camera->Init();
    // Looks the facing up by device name, as the feed is asked only for its name. An unknown name
    // counts as not front.
    auto isFront = [](const std::string& name) {
        for (const auto& d : platform::Device::Cameras().devices())
            if (d.name == name) return d.isFrontFacing;
        return false;
    };
    EXPECT_TRUE(isFront(camera->webcamTexture->deviceName()));
    camera->ChangeCam();
    EXPECT_TRUE(camera->isNotCamFace);
    EXPECT_FALSE(isFront(camera->webcamTexture->deviceName()));
    camera->ChangeCam();
    EXPECT_TRUE(isFront(camera->webcamTexture->deviceName()));
    // Two switches have gone through three feeds, and only the last may still play.
    EXPECT_EQ(platform::Device::Cameras().PlayingFeeds(), 1);
}

TEST_F(DeviceCameraTest, CameraModeInsGoesWithItsObject) {
    auto* object = engine::GameObject::Create("CameraMode");
    auto* mode = object->AddComponent<CameraMode>();
    mode->deviceCamera = object->AddComponent<DeviceCamera>();
    EXPECT_EQ(CameraMode::Ins.get(), mode);
    auto* later = engine::GameObject::Create("CameraMode2")->AddComponent<CameraMode>();
    // The newest holder takes Ins over as it is added, even while the older one is alive.
    EXPECT_EQ(CameraMode::Ins.get(), later);
    // The older holder may clear Ins only if Ins still points to itself; clearing it regardless
    // would cut off the newer one.
    engine::Destroy(object);  // an older holder going leaves the newer one
    Step();
    EXPECT_EQ(CameraMode::Ins.get(), later);
    engine::Destroy(later->gameObject());
    Step();
    EXPECT_FALSE(CameraMode::Ins);
    // The controller's way home then finds nothing to turn off.
    EXPECT_FALSE(CameraMode::Ins && CameraMode::Ins->deviceCamera);
}

// The overlay as drawn: the test scene stands upright inside the frame, whatever the feed reports.
TEST_F(DeviceCameraTest, TheSceneIsDrawnUprightInsideTheFrame) {
    struct Case {
        int rotation;
        bool mirrored;
        Vector2 frame;
    };
    // The upright feeds are cropped in a 600 x 800 frame. The sideways ones get 540 x 960, which a
    // 1920 x 1080 feed covers exactly once turned.
    const Case cases[] = {
        {0, false, {600, 800}}, {0, true, {600, 800}}, {90, false, {540, 960}}, {270, true, {540, 960}}};
    ASSERT_TRUE(engine::Renderer::InitOffscreen(1080, 1920));
    // Registered once for all cases; it draws whatever canvas exists when Render is called.
    engine::Renderer::AddScreenLayer(0, [](engine::Painter& p) { engine::UISystem::Draw(p); });
    GrantCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << (c.mirrored ? " mirrored" : ""));
        // Rotation and mirroring are set before Init, so that the first real frame, the one the
        // fit waits for, already carries them.
        platform::Device::Cameras().SetRotation(c.rotation);
        platform::Device::Cameras().SetMirrored(c.mirrored);
        DeviceCamera* camera = MakeOverlay(c.frame);
        camera->Init();
        engine::Runtime::StepSeconds(0.15);
        engine::Renderer::Render();
        Vector2 corners[4];
        camera->displayBox->GetScreenCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their difference is the frame's width and
        // height on screen.
        const engine::Rect frame{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                                 corners[2].y - corners[0].y};
        // u and v are fractions of the frame counted from corner 0, with v growing upwards: 0.98
        // is just below the top edge. Sampling by fraction lets frames of different sizes share
        // the same checks.
        auto at = [&](float u, float v) {
            return engine::Renderer::offscreen()->GetPixel(static_cast<int>(frame.x + u * frame.width),
                                                           static_cast<int>(frame.y + v * frame.height));
        };
        const engine::Color32 top = at(0.5f, 0.98f), bottom = at(0.5f, 0.03f);
        // Ranges instead of exact colours leave room for filtering when the image is scaled.
        EXPECT_TRUE(top.g > 150 && top.r < 60 && top.b < 90)
            << "a green bar at the top, got " << int(top.r) << "," << int(top.g) << "," << int(top.b);
        EXPECT_TRUE(bottom.r > 60 && bottom.r < 100 && bottom.b < 75)
            << "the table at the bottom, got " << int(bottom.r) << "," << int(bottom.g) << ","
            << int(bottom.b);
        // In the 600 wide frame the mark is cropped away: of 1422.2 units 411.1 are lost on each
        // side, so only about 29 to 71 percent of the image's width is visible.
        if (c.frame.x == 540) {  // an exact cover shows the red mark at the top left
            const engine::Color32 mark = at(0.06f, 0.84f);
            EXPECT_TRUE(mark.r > 200 && mark.g < 60)
                << int(mark.r) << "," << int(mark.g) << "," << int(mark.b);
        }
        // Nothing of the overflowing image outside the frame.
        const engine::Color32 outside = engine::Renderer::offscreen()->GetPixel(
            static_cast<int>(frame.x) - 10, static_cast<int>(frame.center().y));
        // In the cropped cases the image reaches far beyond this point, so the background shows
        // here only if the frame really clips it.
        EXPECT_EQ(outside, engine::Color32::From(engine::Renderer::kNoCameraBackground));
        // Removed at once, so that the next case does not draw this overlay together with its own.
        engine::DestroyImmediate(canvas);
    }
}

}  // namespace
