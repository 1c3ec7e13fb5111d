/*
 * Takes the overlay from permission to fitted picture. Init either asks for the permission, whose
 * grant resumes the opening a frame later, or shows the image and opens a feed at once. StartFeed
 * swaps the feed in, plays it, and fits it immediately or when its first frame arrives.
 * webcamTexture ties these together: the waiting routine compares its own feed with it to see
 * whether that feed is still current.
 */
#include "services/camera/DeviceCamera.h"

#include <cmath>

#include "core/helpers/Helper.h"
#include "core/helpers/UIUlti.h"
#include "engine/util/Log.h"
#include "platform/device/Device.h"
#include "platform/device/PermissionNames.h"
#include "services/camera/CameraGameLink.h"

namespace {
bool CameraGranted() {
    return platform::Device::Permissions().HasUserAuthorizedPermission(platform::permission::kCamera);
}
}  // namespace

void DeviceCamera::Init() {
    if (!CameraGranted()) {
        AskPermission();
        return;
    }
    ShowImage(true);
    OpenCamera(true);
}

void DeviceCamera::AskPermission() {
    // Keeps the app-open ad away when the app comes back from the system dialog.
    Helper::IsPausePermission = true;
    engine::Ref<DeviceCamera> self(this);
    platform::PermissionCallbacks callbacks;
    callbacks.PermissionDenied = [](const std::string& permission) {
        engine::Log::Warn("Permission {} Denied", permission);
    };
    // The answer may come after this component is gone, hence the Ref. A denial only logs and
    // leaves the overlay as it was.
    callbacks.PermissionGranted = [self](const std::string&) {
        if (DeviceCamera* camera = self.get()) camera->StartRoutine(camera->ShowAfterGrant());
    };
    platform::Device::Permissions().RequestUserPermission(platform::permission::kCamera,
                                                          std::move(callbacks));
}

engine::Routine DeviceCamera::ShowAfterGrant() {
    auto oneFrame = engine::NextFrame();
    co_await oneFrame;
    ShowImage(true);
    OpenCamera(true);
}

void DeviceCamera::TurnOff() {
    isOpenCamera = false;
    camera_game_link::SetTurnOnCam(0);
    ShowImage(false);
    // Stopping the feed would satisfy the routine's wait and lead to one more fit, so the routine
    // is ended first.
    fitRoutine_.Stop();
    if (webcamTexture) webcamTexture->Stop();
}

void DeviceCamera::ChangeCam() {
    if (!CameraGranted()) return;
    isNotCamFace = !isNotCamFace;
    ShowImage(true);
    OpenCamera(!isNotCamFace);
}

void DeviceCamera::ShowImage(bool shown) {
    if (CameraRawImage* image = imgCam.get()) image->gameObject()->SetActive(shown);
}

void DeviceCamera::OpenCamera(bool front) {
    isOpenCamera = true;
    camera_game_link::SetTurnOnCam(1);
    auto& cameras = platform::Device::Cameras();
    for (const auto& device : cameras.devices()) {
        // The first device facing the requested way is used; the rest are not looked at.
        if (device.isFrontFacing != front) continue;
        StartFeed(cameras.CreateFeed(device.name, kRequestedWidth, kRequestedHeight));
        return;
    }
    if (!webcamTexture) StartFeed(cameras.CreateFeed("", kRequestedWidth, kRequestedHeight));
}

void DeviceCamera::StartFeed(std::shared_ptr<platform::CameraFeed> feed) {
    // The camera serves one feed at a time: the old one must let go of it first.
    if (webcamTexture) webcamTexture->Stop();
    fitRoutine_.Stop();
    webcamTexture = std::move(feed);
    if (CameraRawImage* image = imgCam.get()) image->texture = webcamTexture;
    webcamTexture->Play();
    // A feed that already has a frame is fitted here; otherwise a routine waits for it, which
    // needs an active component.
    if (!FitCamera() && isActiveAndEnabled()) fitRoutine_ = StartRoutine(FitWhenFrameArrives(webcamTexture));
}

engine::Routine DeviceCamera::FitWhenFrameArrives(std::shared_ptr<platform::CameraFeed> feed) {
    std::weak_ptr<platform::CameraFeed> watched = feed;
    feed.reset();  // the routine must not keep a dropped feed alive
    // The wait also ends when the feed is dropped or stopped, so the routine cannot hang on a
    // camera that never delivers.
    auto frameOrStop = engine::WaitUntil([watched] {
        auto f = watched.lock();
        return !f || !f->isPlaying() || f->HasFrame();
    });
    co_await frameOrStop;
    // A feed replaced during the wait must not trigger a fit; the new feed has its own.
    if (watched.lock() == webcamTexture) FitCamera();
}

// Example: a 1920 x 1080 feed turned by 90 in a 300 x 400 frame has aspect 1.78, A = 300 and B =
// 400. As 1.78 * 300 = 533 exceeds 400, the size is 533 x 300, which after the turn covers 300
// across and overflows the height.
std::optional<DeviceCamera::Fit> DeviceCamera::ComputeFit(int rotation, bool mirrored, float w, float h,
                                                          float W, float H) {
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes;
    // the divisions below rely on it.
    if (!(w > 0) || !(h > 0) || !(W > 0) || !(H > 0)) return std::nullopt;
    Fit fit;
    fit.localEulerAngles = {mirrored ? 0.f : 180.f, 0.f, static_cast<float>(rotation)};
    const float aspect = w / h;
    // Adding 180 before the second remainder handles negative angles: -90 and 270 both give 90.
    const bool sideways = ((rotation % 180) + 180) % 180 == 90;
    const float A = sideways ? W : H;
    const float B = sideways ? H : W;
    fit.size = aspect * A > B ? engine::Vector2{aspect * A, A} : engine::Vector2{B, B / aspect};
    return fit;
}

bool DeviceCamera::FitCamera() {
    CameraRawImage* image = imgCam.get();
    engine::RectTransform* frame = displayBox.get();
    if (!webcamTexture || !image || !frame || !webcamTexture->HasFrame()) return false;
    const engine::Vector2 box = frame->size();
    const auto fit = ComputeFit(webcamTexture->videoRotationAngle(), webcamTexture->videoVerticallyMirrored(),
                                static_cast<float>(webcamTexture->width()),
                                static_cast<float>(webcamTexture->height()), box.x, box.y);
    if (!fit) return false;
    auto* rt = image->rectTransform();
    rt->SetLocalEulerAngles(fit->localEulerAngles);
    const RectOffsets resized =
        UIUlti::SetSize({rt->offsetMin(), rt->offsetMax()}, rt->pivot(), rt->size(), fit->size);
    rt->SetOffsetMin(resized.offsetMin);
    rt->SetOffsetMax(resized.offsetMax);
    return true;
}

void DeviceCamera::OnDestroy() {
    // A feed nobody shows must not keep the camera busy.
    if (webcamTexture) webcamTexture->Stop();
}
