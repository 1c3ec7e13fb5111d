#pragma once
// The front-camera overlay: asks for the camera permission, opens the front camera at 1920 x 1080,
// shows its picture in `imgCam`, turns and sizes that image to cover `displayBox`, and turns it off
// again. The game controller keeps `GameManager.TurnOnCam` in step with the last Init or TurnOff.
//
// The fit waits for the feed's first frame: until then a feed reports a placeholder size, and a fit
// on it would size the image to nothing useful (or divide by zero).
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/camera/CameraService.h"
#include "services/camera/CameraRawImage.h"

class DeviceCamera : public engine::Behaviour {
public:
    static constexpr int kRequestedWidth = 1920;
    static constexpr int kRequestedHeight = 1080;

    std::shared_ptr<platform::CameraFeed> webcamTexture;  // the running feed, or none
    engine::Ref<engine::RectTransform> displayBox;        // the frame the image must cover
    engine::Ref<CameraRawImage> imgCam;                   // shows the feed; its object is shown while on
    bool isNotCamFace = false;                            // the back camera is chosen (ChangeCam)
    bool isOpenCamera = false;                            // the camera is on

    void Init();
    void TurnOff();
    void ChangeCam();

    // The image's local angles and size that cover a W x H frame with a w x h feed turned by
    // `rotation` degrees: (0 if mirrored else 180, 0, rotation), and the aspect-kept size that
    // overflows the frame on one side. Nothing for a feed or frame without a size.
    struct Fit {
        engine::Vector3 localEulerAngles;
        engine::Vector2 size;
    };
    static std::optional<Fit> ComputeFit(int rotation, bool mirrored, float w, float h, float W, float H);
    // Fits the image to the current feed now; false while the feed has no real frame size.
    bool FitCamera();

    void OnDestroy() override;

private:
    void AskPermission();
    engine::Routine ShowAfterGrant();
    void ShowImage(bool shown);
    void OpenCamera(bool front);
    void StartFeed(std::shared_ptr<platform::CameraFeed> feed);
    engine::Routine FitWhenFrameArrives(std::shared_ptr<platform::CameraFeed> feed);

    engine::RoutineHandle fitRoutine_;
};
