#pragma once
// The device's cameras and their feeds. A feed of a camera delivers a moving test picture once it
// plays: until its first frame has arrived it reports a placeholder size, as real feeds do, and
// after that the frame size of the settings. A camera serves one playing feed at a time: Play on a
// second feed of a camera that is busy fails (logged), so an old feed must be stopped first.
//
// The picture is delivered the way the camera's sensor sees it: turned by the reported rotation and,
// unless the feed reports itself vertically mirrored, upside down. Shown with the matching correction
// (rotate the image by the rotation, flip it about x when not mirrored) the test scene stands upright:
// colour bars at its top, a red corner mark at its top left, a face that moves from side to side.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "platform/device/DeviceStandInSettings.h"

namespace platform {

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

class CameraService;

class CameraFeed {
public:
    static constexpr int kPlaceholderSize = 16;

    const std::string& deviceName() const { return device_; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }

    // False (logged) when the feed has no camera or the camera is busy with another feed.
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // The placeholder until the first frame, then the delivered frame size.
    int width() const;
    int height() const;
    int videoRotationAngle() const;
    bool videoVerticallyMirrored() const;
    // A frame has arrived since the feed last started playing (or before it was stopped).
    bool HasFrame() const;

    // The current frame as coloured triangles, positions in texture space (0..1 on both axes, y up);
    // empty before the first frame.
    std::vector<engine::Vertex> Picture() const;

    struct Shared;  // the service's state, which a feed may outlive

private:
    friend class CameraService;
    CameraFeed(std::weak_ptr<Shared> service, std::string device, int width, int height);
    const CameraStandIn* Settings() const;  // null once the service is gone

    std::weak_ptr<Shared> service_;
    std::string device_;
    int requestedWidth_, requestedHeight_;
    bool playing_ = false;
    bool hadFrame_ = false;
    double startedAt_ = 0;
};

class CameraService {
public:
    explicit CameraService(CameraStandIn settings);

    const std::vector<WebCamDevice>& devices() const { return devices_; }
    // A feed of a camera by name; an empty name takes the default camera (the first one). A name the
    // device does not have gives a feed that never plays.
    std::shared_ptr<CameraFeed> CreateFeed(const std::string& deviceName, int requestedWidth,
                                           int requestedHeight);

    // The driver's camera steps; playing feeds take them at once.
    void SetRotation(int degrees);
    void SetMirrored(bool mirrored);
    const CameraStandIn& settings() const;

    // Feeds that exist and play now (tests).
    int PlayingFeeds() const;
    int FeedsCreated() const;

private:
    std::shared_ptr<CameraFeed::Shared> shared_;
    std::vector<WebCamDevice> devices_;
};

}  // namespace platform
