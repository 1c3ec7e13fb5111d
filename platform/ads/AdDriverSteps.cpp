#include "platform/ads/AdDriverSteps.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/driver/ScriptSteps.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"

namespace {

using engine::ScriptLine;
using engine::StepResult;
using engine::StepTick;

constexpr float kDefaultPatienceSeconds = 10;

StepTick OnShowingAd(const ScriptLine& line, std::string& error, bool (*act)(), const char* what) {
    float patience = kDefaultPatienceSeconds;
    if (line.args.size() > 1 || (line.args.size() == 1 && (!engine::ParseFloatArg(line.args[0], patience) || patience < 0))) {
        error = line.command + " takes at most SECONDS";
        return nullptr;
    }
    auto deadline = std::make_shared<double>(-1);
    return [deadline, patience, act, what]() {
        const double now = engine::Clock::Monotonic();
        if (*deadline < 0) *deadline = now + patience;
        if (act()) return StepResult::Ok();
        if (now + 1e-9 >= *deadline)
            return StepResult::Fail(std::string("no full-screen ad to ") + what + " appeared within the wait");
        return StepResult::Wait();
    };
}

}  // namespace

void RegisterAdDriverSteps() {
    engine::ScriptSteps::Register("ad_close", [](const ScriptLine& line, std::string& error) {
        return OnShowingAd(line, error, &platform::MediationSdk::CloseShowingAd, "close");
    });
    engine::ScriptSteps::Register("ad_click", [](const ScriptLine& line, std::string& error) {
        return OnShowingAd(line, error, &platform::MediationSdk::ClickShowingAd, "click");
    });
    engine::ScriptSteps::Register("network", [](const ScriptLine& line, std::string& error) -> StepTick {
        if (line.args.size() != 1 || (line.args[0] != "off" && line.args[0] != "on")) {
            error = "network needs off or on";
            return nullptr;
        }
        const bool reachable = line.args[0] == "on";
        return [reachable]() {
            platform::Network::SetReachable(reachable);
            return StepResult::Ok();
        };
    });
}
