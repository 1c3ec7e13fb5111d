/*
 * Turns script lines into actions on the simulated device. Each step function checks its arguments
 * as soon as it gets the line: a bad line sets error and returns null, a good one returns a
 * closure that does the work when it is run. The closures ask Device for its services at that
 * moment instead of keeping references, so services rebuilt by Device::Use or Device::Reset in
 * between are the ones acted on.
 */
#include "platform/device/DeviceDriverSteps.h"

#include "engine/driver/ScriptSteps.h"
#include "platform/device/Device.h"
#include "platform/device/PermissionNames.h"

namespace {

using engine::ScriptLine;
using engine::StepResult;
using engine::StepTick;
using platform::Device;
using platform::PermissionAnswer;

// For actions with no failure to report: the tick runs act once per call and reports Ok straight
// away.
StepTick Once(std::function<void()> act) {
    return [act = std::move(act)]() {
        act();
        return StepResult::Ok();
    };
}

StepTick PermissionStep(const ScriptLine& line, std::string& error) {
    const auto& a = line.args;
    // The answer form is matched first because "answer" is not one of the modes accepted below;
    // "answer maybe" therefore ends in the usage error.
    if (a.size() == 2 && a[0] == "answer" && (a[1] == "allow" || a[1] == "deny")) {
        const bool grant = a[1] == "allow";
        // Whether a dialog is up is only known when the step runs, so its absence is a failed step
        // and not a bad line.
        return [grant]() {
            return Device::Permissions().AnswerDialog(grant) ? StepResult::Ok()
                                                             : StepResult::Fail("no permission dialog is up");
        };
    }
    if (a.empty() || (a[0] != "grant" && a[0] != "deny" && a[0] != "ask")) {
        error =
            "permission needs grant, deny or ask [camera|microphone|notifications ...], or answer allow|deny";
        return nullptr;
    }
    const PermissionAnswer answer = a[0] == "grant"  ? PermissionAnswer::Grant
                                    : a[0] == "deny" ? PermissionAnswer::Deny
                                                     : PermissionAnswer::Ask;
    std::vector<std::string> permissions;
    // Starts at 1 because a[0] is the mode. Names are resolved before any answer is set, so "grant
    // camera bogus" is refused as a whole and leaves the camera's answer as it was.
    for (size_t i = 1; i < a.size(); ++i) {
        const std::string full = platform::permission::FullName(a[i]);
        if (full.empty()) {
            error = "permission: unknown permission '" + a[i] + "'";
            return nullptr;
        }
        permissions.push_back(full);
    }
    // The list is captured by value since the closure outlives this call. An empty list can only
    // mean that no name was given, as an unknown one has already returned.
    return Once([answer, permissions] {
        if (permissions.empty()) Device::Permissions().SetAnswerForAll(answer);
        for (const auto& p : permissions) Device::Permissions().SetAnswer(p, answer);
    });
}

StepTick MicStep(const ScriptLine& line, std::string& error) {
    // No device at all (as on a phone without a microphone) until the next `mic LEVEL`.
    if (line.args.size() == 1 && line.args[0] == "none")
        return Once([] { Device::Microphone().UseSource(nullptr); });
    float level = 0;
    // The order matters: ParseFloatArg fills level before the range is tested. Both 0 and 1 are
    // accepted.
    if (line.args.size() != 1 || !engine::ParseFloatArg(line.args[0], level) || level < 0 || level > 1) {
        error = "mic needs LEVEL between 0 and 1, or none";
        return nullptr;
    }
    return Once([level] { Device::Microphone().UseLevel(level); });
}

StepTick CameraStep(const ScriptLine& line, std::string& error) {
    const auto& a = line.args;
    long long degrees = 0;
    // A turn beyond a whole one either way is no camera's: refused rather than wrapped into an int.
    if (a.size() == 2 && a[0] == "rotation" && engine::ParseIntArg(a[1], degrees) && degrees % 90 == 0 &&
        degrees >= -360 && degrees <= 360)
        return Once([degrees] { Device::Cameras().SetRotation(static_cast<int>(degrees)); });
    if (a.size() == 2 && a[0] == "mirrored" && (a[1] == "on" || a[1] == "off")) {
        const bool mirrored = a[1] == "on";
        return Once([mirrored] { Device::Cameras().SetMirrored(mirrored); });
    }
    // A refused rotation also ends here: 45 is no multiple of 90 and 450 is out of range, while
    // -90 passes because its remainder is 0.
    error = "camera needs rotation DEGREES (a multiple of 90 from -360 to 360) or mirrored on|off";
    return nullptr;
}

StepTick ExpectNotifications(const ScriptLine& line, std::string& error) {
    long long count = 0;
    if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], count) || count < 0) {
        error = "expect_notifications needs COUNT";
        return nullptr;
    }
    // The count must match exactly. With "A" and "B" scheduled and 1 wanted, the failure lists
    // both quoted titles, so a script's log shows which notification was unexpected.
    return [count]() {
        const auto scheduled = Device::Notifications().ScheduledNotifications();
        if (static_cast<long long>(scheduled.size()) == count) return StepResult::Ok();
        std::string titles;
        for (const auto& r : scheduled)
            titles += (titles.empty() ? "" : ", ") + ("\"" + r.notification.Title + "\"");
        return StepResult::Fail("the device holds " + std::to_string(scheduled.size()) +
                                " scheduled notification(s) (" + titles + "), wanted " +
                                std::to_string(count));
    };
}

}  // namespace

void RegisterDeviceDriverSteps() {
    engine::ScriptSteps::Register("permission", PermissionStep);
    engine::ScriptSteps::Register("mic", MicStep);
    engine::ScriptSteps::Register("camera", CameraStep);
    engine::ScriptSteps::Register("expect_notifications", ExpectNotifications);
}
