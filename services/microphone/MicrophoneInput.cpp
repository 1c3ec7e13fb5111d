/*
 * Captures from the first listed microphone and offers two loudness readings: the newest sample's
 * level and a root mean square over a window. Init starts the clip and a routine that waits for
 * the first sample; its result, capturing_, lets the level reading interpret position 0.
 * SettingSleep ends the capture and lets the screen sleep again, and destruction goes through it
 * too.
 */
#include "services/microphone/MicrophoneInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/util/Log.h"
#include "platform/device/Device.h"
#include "platform/device/PermissionNames.h"

namespace microphone {

float NewestSampleLoudness(const platform::CaptureClip* clip, int position) {
    if (!clip || clip->samples() == 0) return 0;
    // The newest sample lies just before the position. At position 0 it is the clip's last one: in
    // a clip of 1000 samples, index 999.
    int newest = position - 1;
    if (newest < 0) newest = clip->samples() - 1;
    return std::clamp(std::fabs(clip->Sample(newest)), 0.f, 1.f);
}

}  // namespace microphone

namespace {
// Without the recording permission a phone records silence; our device would record the room, so the
// game captures nothing at all until the player allows it (and reads 0 once it is taken back).
bool MayRecord() {
    return platform::Device::Permissions().HasUserAuthorizedPermission(platform::permission::kMicrophone);
}
}  // namespace

void MicrophoneInput::Init() {
    if (!MayRecord()) {
        engine::Log::Warn("microphone: no recording permission; nothing is captured");
        return;
    }
    auto& device = platform::Device::Microphone();
    const auto devices = device.devices();
    if (devices.empty()) return;
    NeverSleep();
    microphoneName = devices.front();
    capturing_ = false;
    clip_ = device.Start(microphoneName, true, kClipSeconds, kFrequency);
    if (!clip_) return;
    // Recorded only after a successful start, because SettingSleep uses this name to decide
    // whether there is a capture to end.
    recordingDevice_ = microphoneName;
    StartRoutine(WaitForFirstSample(clip_));
}

engine::Routine MicrophoneInput::WaitForFirstSample(std::shared_ptr<platform::CaptureClip> clip) {
    const double giveUpAt = engine::Clock::Monotonic() + kFirstSampleTimeoutSeconds;
    // Copied because a later Init may change microphoneName while this routine is still waiting.
    const std::string device = microphoneName;
    auto firstSample = engine::WaitUntil([device, giveUpAt] {
        return platform::Device::Microphone().GetPosition(device) >= 1 ||
               engine::Clock::Monotonic() >= giveUpAt;
    });
    co_await firstSample;
    if (clip != clip_) co_return;  // a later Init replaced this capture
    // Asked again because the wait may have ended by timeout rather than by a sample.
    capturing_ = platform::Device::Microphone().GetPosition(device) >= 1;
    if (!capturing_)
        engine::Log::Warn("microphone \"{}\": no sample within {} s", device, kFirstSampleTimeoutSeconds);
}

float MicrophoneInput::GetCurrentMicVolume() {
    if (!MayRecord()) return 0;
    auto& device = platform::Device::Microphone();
    if (device.devices().empty() || !clip_ || !device.IsRecording(microphoneName)) return 0;
    const int position = device.GetPosition(microphoneName);
    // Position 0 is ambiguous: before the first sample it means nothing was recorded, afterwards
    // that the position has wrapped. capturing_ tells them apart.
    if (!capturing_ && position < 1) return 0;  // nothing has arrived yet
    return microphone::NewestSampleLoudness(clip_.get(), position);
}

// Squares, averages and takes the root: samples 0.3 and 0.4 with a sampleWindow of 2 give
// sqrt(0.25 / 2), about 0.35. The divisor is sampleWindow even when the clip is shorter, so the
// absent samples count as silence.
float MicrophoneInput::GetMicVolume() {
    if (!clip_ || sampleWindow <= 0) return 0;
    platform::Device::Microphone().CatchUp();
    std::vector<float> window(static_cast<size_t>(std::min(sampleWindow, clip_->samples())));
    if (!clip_->GetData(window, 0)) return 0;
    double sum = 0;
    for (float sample : window) sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(sampleWindow)));
}

void MicrophoneInput::NeverSleep() {
    platform::Device::Screen().SetNeverSleep(true);
}

void MicrophoneInput::SettingSleep() {
    platform::Device::Screen().SetNeverSleep(false);
    // Only the capture this component started: another scene's capture is not ours to end.
    if (recordingDevice_.empty()) return;
    // Clearing the name afterwards makes a repeated call, such as the one from OnDestroy, touch
    // only the sleep setting.
    platform::Device::Microphone().End(recordingDevice_, clip_.get());
    recordingDevice_.clear();
    capturing_ = false;
}

void MicrophoneInput::OnDestroy() {
    SettingSleep();
}
