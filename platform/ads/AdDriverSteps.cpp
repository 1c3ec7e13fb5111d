/*
 * Registers the script steps that close or click a full-screen ad, count ad clicks and switch the
 * network. Each registered function checks its arguments when given a line, and either fills
 * `error` and returns null or returns a closure that does the work when the step runs. Steps that
 * depend on an ad being up share ActWithinWait, whose closure keeps asking to be run again until
 * the action succeeds or time is up.
 */
#include "platform/ads/AdDriverSteps.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/driver/ScriptSteps.h"
#include "platform/ads/AdClicks.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"

namespace {

using engine::ScriptLine;
using engine::StepResult;
using engine::StepTick;

constexpr float kDefaultPatienceSeconds = 10;

}  // namespace

StepTick ActWithinWait(const ScriptLine& line, std::string& error, bool (*act)(), std::string failure) {
    float patience = kDefaultPatienceSeconds;
    // `patience` keeps its default when the line has no argument. Zero is accepted and means a
    // single attempt.
    if (line.args.size() > 1 || (line.args.size() == 1 && (!engine::ParseFloatArg(line.args[0], patience) || patience < 0))) {
        error = line.command + " takes at most SECONDS";
        return nullptr;
    }
    // Held by pointer because the closure's own captures are const, and so that copies of the
    // closure share one deadline. The value -1 means the wait has not begun.
    auto deadline = std::make_shared<double>(-1);
    return [deadline, patience, act, failure = std::move(failure)]() {
        const double now = engine::Clock::Monotonic();
        // The wait counts from the first tick, not from when the line was read: a first tick at
        // 100 with 10 seconds of patience ends at 110.
        if (*deadline < 0) *deadline = now + patience;
        // Tried before the deadline is checked, so an ad that appears on the last tick still
        // counts.
        if (act()) return StepResult::Ok();
        // The small tolerance keeps a rounding error in the clock from costing one more frame.
        if (now + 1e-9 >= *deadline) return StepResult::Fail(failure);
        return StepResult::Wait();
    };
}

void RegisterAdDriverSteps() {
    engine::ScriptSteps::Register("ad_close", [](const ScriptLine& line, std::string& error) {
        return ActWithinWait(line, error, &platform::MediationSdk::CloseShowingAd,
                             "no full-screen ad to close appeared within the wait");
    });
    engine::ScriptSteps::Register("ad_click", [](const ScriptLine& line, std::string& error) {
        return ActWithinWait(line, error, &platform::MediationSdk::ClickShowingAd,
                             "no full-screen ad to click appeared within the wait");
    });
    // The clicks the ad networks took, all formats together (a press on a banner, an MREC, the
    // collapsible banner or a full-screen ad's body).
    engine::ScriptSteps::Register(
        "expect_ad_clicks", [](const ScriptLine& line, std::string& error) -> StepTick {
            long long wanted = 0;
            if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], wanted) || wanted < 0) {
                error = "expect_ad_clicks needs N";
                return nullptr;
            }
            // Checks once, without waiting, and wants the exact number: more clicks than N fail as
            // well as fewer.
            return [wanted]() {
                const auto& clicks = platform::ad_clicks::All();
                if (static_cast<long long>(clicks.size()) == wanted) return StepResult::Ok();
                // Lists format and unit of each click, separated by commas, so a failed run shows
                // which ads were pressed.
                std::string seen;
                for (const auto& click : clicks)
                    seen += (seen.empty() ? "" : ", ") + click.format + " " + click.unit;
                return StepResult::Fail("the ads took " + std::to_string(clicks.size()) + " clicks (" +
                                        (seen.empty() ? std::string("none") : seen) + "), not " +
                                        std::to_string(wanted));
            };
        });
    engine::ScriptSteps::Register("network", [](const ScriptLine& line, std::string& error) -> StepTick {
        if (line.args.size() != 1 || (line.args[0] != "off" && line.args[0] != "on")) {
            error = "network needs off or on";
            return nullptr;
        }
        // The check above leaves just two possible words, so anything but "on" is "off" here.
        const bool reachable = line.args[0] == "on";
        // The network changes when the step runs, not when the script is read.
        return [reachable]() {
            platform::Network::SetReachable(reachable);
            return StepResult::Ok();
        };
    });
}
