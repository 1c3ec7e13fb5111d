/*
 * Leads a game from its start trigger to onEnter, directly when recording is already permitted and
 * through the system dialog otherwise. Begin picks the route, Ask opens the dialog, and its two
 * answers update asking_ and refused_ before any handler of the game runs.
 */
#include "games/voice/common/MicrophoneStart.h"

#include "core/helpers/Helper.h"
#include "platform/device/Device.h"
#include "platform/device/PermissionNames.h"

namespace voice {

bool MicrophoneStart::IsGranted() {
    return platform::Device::Permissions().HasUserAuthorizedPermission(platform::permission::kMicrophone);
}

bool MicrophoneStart::Begin() {
    if (IsGranted()) {
        refused_ = false;
        if (onEnter) onEnter();
        return true;
    }
    Ask();
    return false;
}

bool MicrophoneStart::Ask() {
    if (asking_) return false;
    asking_ = true;
    Helper::IsPausePermission = true;
    // The answer can come after the scene has gone, so both callbacks look the component up again
    // and drop the answer if it no longer exists.
    engine::Ref<MicrophoneStart> self(this);
    platform::PermissionCallbacks callbacks;
    callbacks.PermissionGranted = [self](const std::string& permission) {
        MicrophoneStart* start = self.get();
        if (!start) return;
        start->asking_ = false;
        start->refused_ = false;
        if (start->onGranted)
            start->onGranted(permission);
        else
            start->EnterNextFrame();
    };
    callbacks.PermissionDenied = [self](const std::string& permission) {
        MicrophoneStart* start = self.get();
        if (!start) return;
        // Cleared before onDenied is called, so a handler that asks again at once is not turned
        // away by the guard in Ask.
        start->asking_ = false;
        start->refused_ = true;
        if (start->onDenied) start->onDenied(permission);
    };
    platform::Device::Permissions().RequestUserPermission(platform::permission::kMicrophone,
                                                          std::move(callbacks));
    return true;
}

void MicrophoneStart::EnterNextFrame() {
    StartRoutine(EnterAfterFrame());
}

engine::Routine MicrophoneStart::EnterAfterFrame() {
    co_await engine::NextFrame();
    if (onEnter) onEnter();
}

}  // namespace voice
