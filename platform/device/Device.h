#pragma once
// The process-wide simulated device: permissions, local notifications, the microphone, the cameras,
// the vibration motor and the screen's sleep. Built on first use: with a data directory
// (PlatformPaths) they keep their files there (permissions.json, notification_queue.json) and take
// their settings from platform_settings.json there; without one they keep everything in memory.
//
// Tests: Use() gives fresh services with the given settings; Reset() drops them, and the next use
// builds them again from the files, as a new launch would.
#include "platform/camera/CameraService.h"
#include "platform/device/DeviceExtras.h"
#include "platform/device/DeviceStandInSettings.h"
#include "platform/device/PermissionService.h"
#include "platform/microphone/MicrophoneDevice.h"
#include "platform/notifications/NotificationService.h"

namespace platform {

class Device {
public:
    static PermissionService& Permissions();
    static NotificationService& Notifications();
    static MicrophoneDevice& Microphone();
    static CameraService& Cameras();
    static Haptics& Vibration();
    static ScreenSleep& Screen();
    static const DeviceStandInSettings& Settings();

    static void Use(DeviceStandInSettings settings);
    static void Reset();
};

}  // namespace platform
