/*
 * Start opens a looping capture on the first device listed, Update turns its newest sample into
 * the number on screen, and OnDestroy ends it. With no device the clip stays null, and that null
 * makes the other two do nothing.
 */
#include "services/microphone/MicrophoneVolume.h"

#include <cmath>

#include "engine/core/Math.h"
#include "platform/device/Device.h"
#include "services/microphone/MicrophoneInput.h"

// 2.5 gives 2 and 3.5 gives 4.
long long MicrophoneVolume::RoundHalfToEven(float value) {
    return engine::mathf::RoundHalfToEven(value);
}

long long MicrophoneVolume::MeterValue(float loudness) {
    return RoundHalfToEven(loudness * 10000.f);
}

void MicrophoneVolume::Start() {
    auto& device = platform::Device::Microphone();
    const auto devices = device.devices();
    if (devices.empty()) return;
    device_ = devices.front();
    // The loudness reads the clip as it fills; a capture that has not started yet reads as silence.
    clip_ = device.Start(device_, true, kClipSeconds, kFrequency);
}

void MicrophoneVolume::Update() {
    if (!clip_) return;
    auto& device = platform::Device::Microphone();
    const int position = device.GetPosition(device_);
    // The flag latches because position 0 also occurs each time the loop wraps; after the first
    // sample, a 0 reads the clip's last sample.
    if (position >= 1) firstSampleArrived_ = true;
    loudness_ = device.IsRecording(device_) && firstSampleArrived_
                    ? microphone::NewestSampleLoudness(clip_.get(), position)
                    : 0.f;
    if (auto* shown = text.get()) shown->text = std::to_string(MeterValue(loudness_));
}

void MicrophoneVolume::OnDestroy() {
    if (clip_) platform::Device::Microphone().End(device_, clip_.get());
}
