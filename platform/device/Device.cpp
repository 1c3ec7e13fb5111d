#include "platform/device/Device.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "platform/PlatformPaths.h"
#include "platform/device/PermissionNames.h"

namespace platform {
namespace {

// Declared in the order they are built; the permissions outlive the notifications that ask them.
struct Services {
    DeviceStandInSettings settings;
    std::unique_ptr<PermissionService> permissions;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<MicrophoneDevice> microphone;
    std::unique_ptr<CameraService> cameras;
    Haptics haptics;
    ScreenSleep screen;
};

std::unique_ptr<Services>& Current() {
    static std::unique_ptr<Services> services;
    return services;
}

// In the reverse order of Build, each service gone before the one it was given is: a service's own
// teardown (closing a dialog it shows) must find the ones it leans on still there.
void TearDown() {
    std::unique_ptr<Services> services = std::move(Current());
    if (!services) return;
    services->cameras.reset();
    services->microphone.reset();
    services->notifications.reset();
    services->permissions.reset();
}

void Build(DeviceStandInSettings settings) {
    TearDown();
    auto& current = Current();
    auto s = std::make_unique<Services>();
    s->settings = std::move(settings);
    s->permissions = std::make_unique<PermissionService>(s->settings.permissions,
                                                         PlatformPaths::DataFile("permissions.json"));
    PermissionService* permissions = s->permissions.get();
    s->notifications = std::make_unique<NotificationService>(
        s->settings.notifications, PlatformPaths::DataFile("notification_queue.json"),
        [permissions] { return permissions->HasUserAuthorizedPermission(permission::kNotifications); });
    s->microphone = std::make_unique<MicrophoneDevice>(
        s->settings.microphone, engine::Renderer::backend() == engine::RenderBackend::Window);
    s->cameras = std::make_unique<CameraService>(s->settings.camera);
    current = std::move(s);
}

Services& Get() {
    if (!Current()) {
        const std::string file = PlatformPaths::DataFile("platform_settings.json");
        Build(file.empty() ? DeviceStandInSettings{} : LoadDeviceStandInSettings(file));
    }
    return *Current();
}

}  // namespace

PermissionService& Device::Permissions() {
    return *Get().permissions;
}

NotificationService& Device::Notifications() {
    auto& notifications = *Get().notifications;
    notifications.EnsureTicking();
    return notifications;
}

MicrophoneDevice& Device::Microphone() {
    return *Get().microphone;
}

CameraService& Device::Cameras() {
    return *Get().cameras;
}

Haptics& Device::Vibration() {
    return Get().haptics;
}

ScreenSleep& Device::Screen() {
    return Get().screen;
}

const DeviceStandInSettings& Device::Settings() {
    return Get().settings;
}

void Device::Use(DeviceStandInSettings settings) {
    Build(std::move(settings));
}

void Device::Reset() {
    TearDown();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kDeviceReset{engine::ResetStage::Platform, "device", [] { Device::Reset(); }};
}  // namespace

}  // namespace platform
