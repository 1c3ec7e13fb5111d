/*
 * Reads how the simulated audio-ad SDK behaves from the "audio_ads" section of a JSON file and
 * keeps the set in use for the whole process. Each field is read with the struct's present value
 * as its fallback, so a partial section changes just the fields it names. Getting, replacing and
 * resetting all go through one holder, which is given the loader to call, and a hook in the
 * platform reset stage clears it between tests.
 */
#include "platform/ads/AudioAdStandInSettings.h"

#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"
#include "platform/PlatformPaths.h"
#include "platform/StandInSettings.h"

namespace platform {
namespace {

constexpr std::pair<const char*, AudioAdInitMode> kInitNames[] = {{"success", AudioAdInitMode::Success},
                                                                  {"failure", AudioAdInitMode::Failure}};

void ReadAudioAds(engine::JsonReader reader, AudioAdsStandIn& ads) {
    ads.init = reader.Choice("init", kInitNames, ads.init);
    // Asked for only when present, so an absent field keeps its default without the typed accessor
    // being called.
    if (reader.Has("failure_message"))
        ads.failureMessage = reader.String("failure_message", ads.failureMessage);
    if (reader.Has("failure_code")) ads.failureCode = reader.Int("failure_code", ads.failureCode);
    ads.initLatencySeconds = ReadNonNegative(reader, "init_latency_seconds", ads.initLatencySeconds);
    if (reader.Has("available")) ads.available = reader.Bool("available", ads.available);
    ads.fillLatencySeconds = ReadNonNegative(reader, "fill_latency_seconds", ads.fillLatencySeconds);
    ads.audioSeconds = ReadNonNegative(reader, "audio_seconds", ads.audioSeconds);
    ads.payableAmount = ReadNonNegative(reader, "payable_amount", ads.payableAmount);
    if (reader.Has("country")) ads.country = reader.String("country", ads.country);
    ads.rewardAmount = static_cast<float>(ReadNonNegative(reader, "reward_amount", ads.rewardAmount));
}

// Built on first use, so callers do not depend on the order in which the files' statics are
// initialised.
SettingsInUse<AudioAdsStandIn>& InUse() {
    static SettingsInUse<AudioAdsStandIn> inUse(LoadAudioAdsStandIn);
    return inUse;
}

}  // namespace

AudioAdsStandIn LoadAudioAdsStandIn(const std::string& path) {
    const auto read = [&](engine::JsonReader& root, AudioAdsStandIn& settings) {
        if (root.Has("audio_ads")) ReadAudioAds(root.Child("audio_ads"), settings);
    };
    return LoadSettingsFile<AudioAdsStandIn>(path, "audio-ad", read);
}

const AudioAdsStandIn& CurrentAudioAdsStandIn() {
    return InUse().Get();
}

void UseAudioAdsStandIn(AudioAdsStandIn settings) {
    InUse().Use(std::move(settings));
}

void ResetAudioAdsStandIn() {
    InUse().Reset();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kAudioAdsSettingsReset{engine::ResetStage::Platform, "audio ads settings",
                                               [] { ResetAudioAdsStandIn(); }};
}  // namespace

}  // namespace platform
