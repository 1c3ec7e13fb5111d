#pragma once
// How the simulated ad-mediation SDK, the consent SDK and network reachability behave. Tests set these
// directly; runs read the "ads", "consent" and "network" sections of the optional
// platform_settings.json in the data directory, for example
//   {"ads": {"auto_close_seconds": 3, "density": 2.75,
//            "units": {"interstitial": {"fill_rate": 0.5, "latency_seconds": 1},
//                      "rewarded": {"outcomes": ["fail", "fail", "fill"], "reward_seconds": 10}}},
//    "consent": {"update": "failure"},
//    "network": {"reachable": false}}
// A unit's behaviour is looked up by its unit id, then by its format ("app_open", "interstitial",
// "rewarded", "rewarded_interstitial", "banner", "mrec"), then "default". A mistyped field or an
// unknown choice is reported and keeps its default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class LoadOutcome { Fill, Fail };

struct AdUnitStandIn {
    double fillRate = 1;                // chance that a load fills, once the scripted outcomes are used up
    std::vector<LoadOutcome> outcomes;  // the first loads of the unit, in order
    double latencySeconds = 0.5;        // monotonic seconds from the load request to its callback
    bool displayFails = false;          // a ready ad of this unit fails when shown (and is used up)
    double revenue = 0.0015;            // US dollars per paid impression
    std::string network = "Sandbox Network";
    double rewardSeconds = 5;  // a rewarded video earns its reward after staying up this long
};

struct AdsStandIn {
    double initLatencySeconds = 0.1;
    // The simulated phone's density (pixels per layout unit); a common phone's by default.
    double density = 2.625;
    // Closes a full-screen ad by itself after this many monotonic seconds (0: only the player or the
    // driver closes it). For unattended runs.
    double autoCloseSeconds = 0;
    std::string countryCode = "US";
    uint32_t seed = 1;  // the fill draws; the game's own random source is never touched
    AdUnitStandIn defaults;
    std::map<std::string, AdUnitStandIn> units;  // by unit id or format name

    const AdUnitStandIn& Unit(const std::string& unitId, const std::string& formatName) const;
};

enum class ConsentUpdateMode { Success, Failure };
enum class ConsentFormMode { Required, NotRequired, Failure };
// Ask shows the accept or decline popup; Accept and Decline answer it at once (unattended runs).
enum class ConsentAnswerMode { Ask, Accept, Decline };

struct ConsentStandIn {
    ConsentUpdateMode update = ConsentUpdateMode::Success;
    ConsentFormMode form = ConsentFormMode::Required;
    // Unset: ask in a window, accept everywhere else.
    std::optional<ConsentAnswerMode> answer;
    // Monotonic seconds before the update and the form answer (each comes on a later frame at least).
    double latencySeconds = 0;
};

struct NetworkStandIn {
    bool reachable = true;
};

struct AdsStandInSettings {
    AdsStandIn ads;
    ConsentStandIn consent;
    NetworkStandIn network;
};

// Reads the three sections of the file; a missing file gives the defaults quietly.
AdsStandInSettings LoadAdsStandInSettings(const std::string& path);

// The settings in use: set by UseAdsStandInSettings, else read once from platform_settings.json in
// the data directory (PlatformPaths), else the defaults.
const AdsStandInSettings& CurrentAdsStandInSettings();
void UseAdsStandInSettings(AdsStandInSettings settings);
void ResetAdsStandInSettings();  // the next read looks for the file again

}  // namespace platform
