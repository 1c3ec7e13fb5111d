// The script parser and every registered step's reading of its arguments.
#include "app/AppSteps.h"
#include "engine/animation/AnimationSteps.h"
#include "engine/driver/CoreSteps.h"
#include "engine/driver/Probes.h"
#include "engine/driver/ScriptSteps.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ads/AdDriverSteps.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/device/DeviceDriverSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initialiser runs on the first input and never again, so the steps are
    // registered once per process however many inputs follow. ScratchDir comes first to silence
    // the log before any registration.
    static const bool registered = [] {
        fuzz::ScratchDir();
        engine::RegisterCoreSteps();
        engine::RegisterAnimationSteps();
        engine::RegisterProbeSteps();
        RegisterAppSteps();
        RegisterAdDriverSteps();
        RegisterCollabDriverSteps();
        RegisterDeviceDriverSteps();
        return true;
    }();
    (void)registered;
    std::string error;
    // The size is passed because the input has no closing null and may contain null bytes.
    const auto lines = engine::ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    for (const auto& line : lines) {
        // A fresh message for each line, so one step's complaint can't be carried into the next.
        std::string stepError;
        (*engine::ScriptSteps::Find(line.command))(line, stepError);  // built, never run
    }
    return 0;
}
