#pragma once
// How the simulated audio-ad SDK behaves. Tests set these directly; runs read the "audio_ads" section
// of the optional platform_settings.json in the data directory, for example
//   {"audio_ads": {"init": "failure", "failure_message": "Unknown app", "failure_code": 403,
//                  "available": false, "fill_latency_seconds": 2, "audio_seconds": 0}}
// A mistyped field or an unknown choice is reported and keeps its default.
#include <string>

namespace platform {

enum class AudioAdInitMode { Success, Failure };

struct AudioAdsStandIn {
    AudioAdInitMode init = AudioAdInitMode::Success;
    std::string failureMessage = "The app key was refused";
    int failureCode = 403;
    double initLatencySeconds = 0.2;  // monotonic seconds from the start request to its callback
    // Whether placements get an ad at all; each fill arrives this long after the placement is created
    // and again after every close (a played ad is used up).
    bool available = true;
    double fillLatencySeconds = 1;
    // How long an ad plays before it closes by itself (0: until the game removes it). Playback holds
    // while the SDK is paused.
    double audioSeconds = 15;
    double payableAmount = 0.0008;  // US dollars per impression
    std::string country = "US";
    float rewardAmount = 1;  // what a rewarded placement pays once its audio has played out
};

// Reads the section of the file; a missing file (or section) gives the defaults quietly.
AudioAdsStandIn LoadAudioAdsStandIn(const std::string& path);

// The settings in use: set by UseAudioAdsStandIn, else read once from platform_settings.json in the
// data directory (PlatformPaths), else the defaults.
const AudioAdsStandIn& CurrentAudioAdsStandIn();
void UseAudioAdsStandIn(AudioAdsStandIn settings);
void ResetAudioAdsStandIn();  // the next read looks for the file again

}  // namespace platform
