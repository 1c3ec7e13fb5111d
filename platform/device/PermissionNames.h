#pragma once
// The runtime permissions the game asks for, by the names the platform gives them, and the short
// names settings and driver steps use for them.
#include <string>

namespace platform::permission {

inline const std::string kCamera = "android.permission.CAMERA";
inline const std::string kMicrophone = "android.permission.RECORD_AUDIO";
inline const std::string kNotifications = "android.permission.POST_NOTIFICATIONS";

// "camera", "microphone", "notifications" or a full name to the full name; empty for anything else.
inline std::string FullName(const std::string& name) {
    if (name == "camera" || name == kCamera) return kCamera;
    if (name == "microphone" || name == kMicrophone) return kMicrophone;
    if (name == "notifications" || name == kNotifications) return kNotifications;
    return {};
}

inline std::string ShortName(const std::string& permission) {
    if (permission == kCamera) return "camera";
    if (permission == kMicrophone) return "microphone";
    if (permission == kNotifications) return "notifications";
    return permission;
}

}  // namespace platform::permission
