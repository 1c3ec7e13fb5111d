/*
 * Reads the device's behaviour from the sections of a JSON settings file.
 * LoadDeviceStandInSettings hands LoadSettingsFile a callback that passes each section present to
 * its reader, and the readers overwrite fields of a struct that already holds defaults. An absent
 * section or field thus leaves its default standing, and a value out of range is reported without
 * stopping the rest from being read.
 */
#include "platform/device/DeviceStandInSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"
#include "platform/StandInSettings.h"
#include "platform/device/PermissionNames.h"

namespace platform {
namespace {

// The words the file may use for each enum. A new enum value cannot be chosen from the file until
// it has a row in its table.
constexpr std::pair<const char*, PermissionAnswer> kAnswerNames[] = {
    {"grant", PermissionAnswer::Grant}, {"deny", PermissionAnswer::Deny}, {"ask", PermissionAnswer::Ask}};
constexpr std::pair<const char*, MicrophoneSource> kSourceNames[] = {{"auto", MicrophoneSource::Auto},
                                                                     {"capture", MicrophoneSource::Capture},
                                                                     {"wav", MicrophoneSource::Wav},
                                                                     {"level", MicrophoneSource::Level},
                                                                     {"none", MicrophoneSource::None}};
constexpr std::pair<const char*, CameraDevices> kDeviceNames[] = {
    {"front_and_back", CameraDevices::FrontAndBack},
    {"front", CameraDevices::FrontOnly},
    {"back", CameraDevices::BackOnly},
    {"none", CameraDevices::None}};

void ReadPermissions(engine::JsonReader reader, PermissionsStandIn& p) {
    // Must be read before the named permissions, which fall back on it: with "answer" set to
    // "deny", an unknown word for "camera" leaves the camera at Deny, not Grant.
    p.answer = reader.Choice("answer", kAnswerNames, p.answer);
    for (const char* name : {"camera", "microphone", "notifications"})
        if (reader.Has(name))
            p.answers[permission::FullName(name)] = reader.Choice(name, kAnswerNames, p.answer);
    p.dialogSeconds = ReadNonNegative(reader, "dialog_seconds", p.dialogSeconds);
    if (reader.Has("granted"))
        if (const nlohmann::json* list = reader.Array("granted"))
            for (const auto& entry : *list) {
                // An entry that is no string becomes an empty name and is reported like an unknown
                // permission; the entries after it are still read.
                const std::string full =
                    entry.is_string() ? permission::FullName(entry.get<std::string>()) : "";
                if (full.empty())
                    reader.Report("granted: unknown permission " + engine::JsonExcerpt(entry));
                else
                    p.grantedAtStart.push_back(full);
            }
}

void ReadMicrophone(engine::JsonReader reader, MicrophoneStandIn& m, const std::filesystem::path& base) {
    m.source = reader.Choice("source", kSourceNames, m.source);
    if (reader.Has("wav_file")) {
        std::filesystem::path file = reader.String("wav_file", "");
        // An empty name stays empty; joined to base it would turn into the directory itself.
        // "voice.wav" with base "data" becomes data/voice.wav.
        if (!file.empty() && file.is_relative()) file = base / file;
        m.wavFile = file.string();
    }
    if (reader.Has("level")) {
        const float level = reader.Float("level", m.level);
        // 1.5 is reported and the level stays as it was; 0 and 1 are both valid.
        if (level < 0 || level > 1)
            reader.Report("level must lie between 0 and 1");
        else
            m.level = level;
    }
    if (reader.Has("device_name")) m.deviceName = reader.String("device_name", m.deviceName);
    m.firstSampleSeconds = ReadNonNegative(reader, "first_sample_seconds", m.firstSampleSeconds);
}

void ReadCamera(engine::JsonReader reader, CameraStandIn& c) {
    c.devices = reader.Choice("devices", kDeviceNames, c.devices);
    if (reader.Has("rotation")) {
        const int rotation = reader.Int("rotation", c.rotation);
        // Stricter than the driver's camera step: -90 and 360 are multiples of 90 but are refused
        // here, so the stored rotation is one of the four the feeds report.
        if (rotation % 90 != 0 || rotation < 0 || rotation >= 360)
            reader.Report("rotation must be 0, 90, 180 or 270");
        else
            c.rotation = rotation;
    }
    if (reader.Has("mirrored")) c.mirrored = reader.Bool("mirrored", c.mirrored);
    // The pairs hold pointers into c, so writing through target changes the settings themselves;
    // the field name serves both as JSON key and in the report.
    for (auto [field, target] : {std::pair{"width", &c.width}, std::pair{"height", &c.height}}) {
        if (!reader.Has(field)) continue;
        const int size = reader.Int(field, *target);
        if (size <= 0)
            reader.Report(std::string(field) + " must be positive");
        else
            *target = size;
    }
    c.firstFrameSeconds = ReadNonNegative(reader, "first_frame_seconds", c.firstFrameSeconds);
}

}  // namespace

PermissionAnswer PermissionsStandIn::AnswerFor(const std::string& name) const {
    // ReadPermissions stores its entries under full names, so a short name is converted before the
    // lookup. A name that FullName does not know is looked up as given, and without an entry the
    // general answer applies.
    auto it = answers.find(permission::FullName(name).empty() ? name : permission::FullName(name));
    return it == answers.end() ? answer : it->second;
}

DeviceStandInSettings LoadDeviceStandInSettings(const std::string& path) {
    const auto read = [&](engine::JsonReader& root, DeviceStandInSettings& settings) {
        if (root.Has("permissions")) ReadPermissions(root.Child("permissions"), settings.permissions);
        // Only the microphone needs the settings file's directory, to resolve a relative wav_file:
        // "data/platform_settings.json" gives "data".
        if (root.Has("microphone"))
            ReadMicrophone(root.Child("microphone"), settings.microphone,
                           std::filesystem::path(path).parent_path());
        if (root.Has("camera")) ReadCamera(root.Child("camera"), settings.camera);
        if (root.Has("notifications")) {
            auto notifications = root.Child("notifications");
            settings.notifications.toastSeconds =
                ReadNonNegative(notifications, "toast_seconds", settings.notifications.toastSeconds);
        }
    };
    return LoadSettingsFile<DeviceStandInSettings>(path, "device", read);
}

}  // namespace platform
