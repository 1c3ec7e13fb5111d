#pragma once
// How the simulated device services behave: runtime permissions, the microphone, the cameras and the
// notification toast. Tests set these directly; runs read the "permissions", "microphone", "camera"
// and "notifications" sections of the optional platform_settings.json in the data directory, e.g.
//   {"permissions": {"answer": "grant", "camera": "deny", "dialog_seconds": 0.5, "granted": ["microphone"]},
//    "microphone": {"source": "wav", "wav_file": "voice.wav"},
//    "camera": {"devices": "front_and_back", "rotation": 90, "mirrored": true},
//    "notifications": {"toast_seconds": 3}}
// A mistyped field or an unknown choice is reported and keeps its default.
#include <map>
#include <string>
#include <vector>

namespace platform {

// How the system dialog of a permission request is answered. Grant and Deny answer by themselves once
// the dialog has been up for its time (a click on the dialog answers sooner); Ask waits for a click or
// the driver.
enum class PermissionAnswer { Grant, Deny, Ask };

struct PermissionsStandIn {
    PermissionAnswer answer = PermissionAnswer::Grant;
    // Per permission, by short name ("camera", "microphone", "notifications") or full name.
    std::map<std::string, PermissionAnswer> answers;
    double dialogSeconds = 0.5;  // monotonic seconds the dialog stays up before it answers by itself
    // Permissions the player gave in an earlier run (full names).
    std::vector<std::string> grantedAtStart;

    PermissionAnswer AnswerFor(const std::string& permission) const;
};

// Where the microphone's samples come from. Auto: the SDL capture device in a window when the system
// has one, a generated level otherwise.
enum class MicrophoneSource { Auto, Capture, Wav, Level, None };

struct MicrophoneStandIn {
    MicrophoneSource source = MicrophoneSource::Auto;
    std::string wavFile;  // Wav: absolute, or relative to the data directory; played in a loop
    float level = 0;      // Level: the magnitude of every generated sample, 0..1
    std::string deviceName = "Built-in Microphone";  // the simulated device's name
    double firstSampleSeconds = 0.02;  // monotonic seconds from the start of a capture to its first sample
};

enum class CameraDevices { FrontAndBack, FrontOnly, BackOnly, None };

struct CameraStandIn {
    CameraDevices devices = CameraDevices::FrontAndBack;
    int rotation = 0;       // the feeds' videoRotationAngle: 0, 90, 180 or 270
    bool mirrored = false;  // the feeds' videoVerticallyMirrored
    int width = 1920;       // the size of the frames the feeds deliver
    int height = 1080;
    double firstFrameSeconds = 0.1;  // monotonic seconds from Play to the first frame
};

struct NotificationsStandIn {
    double toastSeconds = 3;  // how long a delivered notification's toast stays in the window
};

struct DeviceStandInSettings {
    PermissionsStandIn permissions;
    MicrophoneStandIn microphone;
    CameraStandIn camera;
    NotificationsStandIn notifications;
};

// Reads the four sections of the file; a missing file gives the defaults quietly. A relative wav_file
// is resolved against the file's directory.
DeviceStandInSettings LoadDeviceStandInSettings(const std::string& path);

}  // namespace platform
