/*
 * Turns the ads, consent and network sections of a settings file into the structs that drive the
 * simulated SDKs. Reading starts from default values and overwrites what the file mentions, so a
 * partial file is enough. One shared holder keeps the settings in use: it loads them from the
 * file, takes a replacement from code or is reset to load again. The simulated SDKs then find a
 * unit's behaviour through AdsStandIn::Unit.
 */
#include "platform/ads/AdsStandInSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"
#include "platform/PlatformPaths.h"
#include "platform/StandInSettings.h"

namespace platform {
namespace {

// The words the settings file accepts for each choice, paired with the value they select.
constexpr std::pair<const char*, ConsentUpdateMode> kUpdateNames[] = {
    {"success", ConsentUpdateMode::Success}, {"failure", ConsentUpdateMode::Failure}};
constexpr std::pair<const char*, ConsentFormMode> kFormNames[] = {
    {"required", ConsentFormMode::Required},
    {"not_required", ConsentFormMode::NotRequired},
    {"failure", ConsentFormMode::Failure}};
constexpr std::pair<const char*, ConsentAnswerMode> kAnswerNames[] = {
    {"ask", ConsentAnswerMode::Ask},
    {"accept", ConsentAnswerMode::Accept},
    {"decline", ConsentAnswerMode::Decline}};

// `unit` comes in by value holding the starting values, so a field absent from the file keeps what
// the caller passed.
AdUnitStandIn ReadUnit(engine::JsonReader reader, AdUnitStandIn unit) {
    if (reader.Has("fill_rate")) {
        const double rate = ReadNonNegative(reader, "fill_rate", unit.fillRate);
        // Both ends are allowed. A rate of 1.5 is reported and the earlier rate stays.
        if (rate > 1)
            reader.Report("fill_rate must lie between 0 and 1");
        else
            unit.fillRate = rate;
    }
    if (reader.Has("outcomes")) {
        if (const nlohmann::json* list = reader.Array("outcomes")) {
            // A unit's own list replaces the inherited one instead of adding to it, and an empty
            // list removes the inherited outcomes.
            unit.outcomes.clear();
            for (const auto& entry : *list) {
                const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
                if (text == "fill") {
                    unit.outcomes.push_back(LoadOutcome::Fill);
                } else if (text == "fail") {
                    unit.outcomes.push_back(LoadOutcome::Fail);
                } else {
                    // A bad entry is reported and skipped, so "fill", "oops", "fail" leaves two
                    // outcomes and the third load already follows the fill rate.
                    reader.Report("outcomes: each entry is \"fill\" or \"fail\"");
                }
            }
        }
    }
    unit.latencySeconds = ReadNonNegative(reader, "latency_seconds", unit.latencySeconds);
    if (reader.Has("display_fails")) unit.displayFails = reader.Bool("display_fails", unit.displayFails);
    unit.revenue = ReadNonNegative(reader, "revenue", unit.revenue);
    if (reader.Has("network")) unit.network = reader.String("network", unit.network);
    unit.rewardSeconds = ReadNonNegative(reader, "reward_seconds", unit.rewardSeconds);
    return unit;
}

void ReadAds(engine::JsonReader reader, AdsStandIn& ads) {
    ads.initLatencySeconds = ReadNonNegative(reader, "init_latency_seconds", ads.initLatencySeconds);
    if (reader.Has("density")) {
        const double density = reader.Float("density", static_cast<float>(ads.density));
        // Both limits are allowed. A value outside them is reported and the earlier density stays.
        if (density < 0.5 || density > 8)
            reader.Report("density must lie between 0.5 and 8");
        else
            ads.density = density;
    }
    ads.autoCloseSeconds = ReadNonNegative(reader, "auto_close_seconds", ads.autoCloseSeconds);
    if (reader.Has("country_code")) ads.countryCode = reader.String("country_code", ads.countryCode);
    // The cast keeps the bits of a negative number, so -1 becomes the largest 32-bit seed.
    if (reader.Has("seed")) ads.seed = static_cast<uint32_t>(reader.Int("seed", static_cast<int>(ads.seed)));
    if (!reader.Has("units")) return;
    const nlohmann::json* units = reader.Object("units");
    if (!units) return;
    // "default" first, so the other entries start from it.
    auto unitsReader = reader.Child("units");
    // Read outside the loop because the entries come in key order, where "banner" would precede
    // "default". With a default latency of 2, a "banner" entry that sets only its fill rate also
    // waits 2 seconds.
    if (units->contains("default")) ads.defaults = ReadUnit(unitsReader.Child("default"), ads.defaults);
    for (const auto& [name, value] : units->items()) {
        if (name == "default") continue;
        if (!value.is_object()) {
            unitsReader.Report(name + " must be an object");
            continue;
        }
        ads.units[name] = ReadUnit(unitsReader.Child(name), ads.defaults);
    }
}

void ReadConsent(engine::JsonReader reader, ConsentStandIn& consent) {
    consent.update = reader.Choice("update", kUpdateNames, consent.update);
    consent.form = reader.Choice("form", kFormNames, consent.form);
    // Assigned only when the file names an answer, because an unset answer has a meaning of its
    // own: it depends on whether there is a window.
    if (reader.Has("answer")) consent.answer = reader.Choice("answer", kAnswerNames, ConsentAnswerMode::Ask);
    consent.latencySeconds = ReadNonNegative(reader, "latency_seconds", consent.latencySeconds);
}

// Built on first call, so it exists even for callers that run during static initialisation.
SettingsInUse<AdsStandInSettings>& InUse() {
    static SettingsInUse<AdsStandInSettings> inUse(LoadAdsStandInSettings);
    return inUse;
}

}  // namespace

// The first match is used whole, with no merging. If "interstitial" sets a fill rate and an entry
// for one unit id sets only a latency, that unit takes its fill rate from the defaults, not from
// "interstitial". The reference points into this object and lasts no longer than it does.
const AdUnitStandIn& AdsStandIn::Unit(const std::string& unitId, const std::string& formatName) const {
    if (auto found = units.find(unitId); found != units.end()) return found->second;
    if (auto found = units.find(formatName); found != units.end()) return found->second;
    return defaults;
}

AdsStandInSettings LoadAdsStandInSettings(const std::string& path) {
    const auto read = [&](engine::JsonReader& root, AdsStandInSettings& settings) {
        // A section missing from the file leaves its part of the settings at the defaults.
        if (root.Has("ads")) ReadAds(root.Child("ads"), settings.ads);
        if (root.Has("consent")) ReadConsent(root.Child("consent"), settings.consent);
        if (root.Has("network")) {
            auto network = root.Child("network");
            if (network.Has("reachable")) settings.network.reachable = network.Bool("reachable", true);
        }
    };
    return LoadSettingsFile<AdsStandInSettings>(path, "ad", read);
}

const AdsStandInSettings& CurrentAdsStandInSettings() {
    return InUse().Get();
}

void UseAdsStandInSettings(AdsStandInSettings settings) {
    InUse().Use(std::move(settings));
}

void ResetAdsStandInSettings() {
    InUse().Reset();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kAdsSettingsReset{engine::ResetStage::Platform, "ads settings",
                                          [] { ResetAdsStandInSettings(); }};
}  // namespace

}  // namespace platform
