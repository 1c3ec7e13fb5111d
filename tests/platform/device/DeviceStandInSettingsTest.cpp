// The device sections of platform_settings.json.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/util/TestSupport.h"
#include "platform/device/DeviceStandInSettings.h"
#include "platform/device/PermissionNames.h"

using namespace platform;

namespace {

// Writes JSON text into a temporary directory, loads it through LoadDeviceStandInSettings and
// compares the fields that come out. The stream here is a temporary that closes at the end of its
// statement, so the whole text is on disk before the loader opens it. The tests cover three
// inputs: valid values, values that must be refused, and a path with no file behind it.
DeviceStandInSettings LoadText(const engine::testing::TempDir& dir, const std::string& json) {
    std::ofstream(dir / "platform_settings.json") << json;
    return LoadDeviceStandInSettings(dir / "platform_settings.json");
}

TEST(DeviceStandInSettingsTest, ReadsEverySection) {
    engine::testing::TempDir dir;
    const auto s = LoadText(dir, R"({
        "permissions": {"answer": "ask", "camera": "deny", "dialog_seconds": 1.5, "granted": ["microphone"]},
        "microphone": {"source": "wav", "wav_file": "voice.wav", "level": 0.25, "first_sample_seconds": 0.1},
        "camera": {"devices": "back", "rotation": 270, "mirrored": true, "width": 1280, "height": 720,
                   "first_frame_seconds": 0.3},
        "notifications": {"toast_seconds": 5},
        "ads": {"density": 3}})");
    // The camera has its own "deny", which wins over the general "ask". Notifications have no
    // entry of their own, so the next line gets the general answer.
    EXPECT_EQ(s.permissions.AnswerFor(permission::kCamera), PermissionAnswer::Deny);
    EXPECT_EQ(s.permissions.AnswerFor("notifications"), PermissionAnswer::Ask);
    EXPECT_DOUBLE_EQ(s.permissions.dialogSeconds, 1.5);
    EXPECT_EQ(s.permissions.grantedAtStart, std::vector<std::string>{permission::kMicrophone});
    EXPECT_EQ(s.microphone.source, MicrophoneSource::Wav);
    EXPECT_EQ(s.microphone.wavFile, dir / "voice.wav");  // next to the settings file
    EXPECT_FLOAT_EQ(s.microphone.level, 0.25f);
    EXPECT_EQ(s.camera.devices, CameraDevices::BackOnly);
    EXPECT_EQ(s.camera.rotation, 270);
    EXPECT_TRUE(s.camera.mirrored);
    EXPECT_EQ(s.camera.width, 1280);
    EXPECT_DOUBLE_EQ(s.notifications.toastSeconds, 5);
}

TEST(DeviceStandInSettingsTest, ABadValueIsReportedAndKeepsItsDefault) {
    engine::testing::TempDir dir;
    engine::testing::LogCapture logs;
    const auto s = LoadText(dir, R"({"permissions": {"answer": "maybe", "granted": ["telepathy"]},
        "microphone": {"level": 3, "source": "radio"}, "camera": {"rotation": 45, "width": -1},
        "notifications": {"toast_seconds": -2}})");
    // Comparing with a default-constructed object keeps this test valid when a default changes.
    const DeviceStandInSettings defaults;
    EXPECT_EQ(s.permissions.answer, defaults.permissions.answer);
    EXPECT_TRUE(s.permissions.grantedAtStart.empty());
    EXPECT_EQ(s.microphone.source, defaults.microphone.source);
    EXPECT_FLOAT_EQ(s.microphone.level, defaults.microphone.level);
    EXPECT_EQ(s.camera.rotation, defaults.camera.rotation);
    EXPECT_EQ(s.camera.width, defaults.camera.width);
    EXPECT_DOUBLE_EQ(s.notifications.toastSeconds, defaults.notifications.toastSeconds);
    // One problem per bad value: two under permissions (answer, granted), two under microphone,
    // two under camera and one under notifications make 7. A bad value therefore doesn't stop the
    // rest from being checked.
    EXPECT_NE(logs.Text().find("7 problem(s)"), std::string::npos) << logs.Text();
}

TEST(DeviceStandInSettingsTest, NoFileGivesTheDefaultsQuietly) {
    engine::testing::LogCapture logs;
    const auto s = LoadDeviceStandInSettings("/nonexistent/platform_settings.json");
    EXPECT_EQ(s.camera.devices, CameraDevices::FrontAndBack);
    // A missing file is a normal case, so not even a warning may be logged.
    EXPECT_TRUE(logs.entries.empty());
}

}  // namespace
