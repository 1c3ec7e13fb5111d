#pragma once
// How loud the player is, for the voice-controlled games. Each voice game's scene holds one, calls
// Init when voice play starts (after the game has been given the recording permission; without it
// nothing is captured and the loudness reads 0) and reads
// GetCurrentMicVolume every frame: the size of the newest captured sample, 0 to 1, with no averaging.
//
// The capture is a looping 5-second clip at 44100 Hz. It is never played back: the loudness is read
// from the clip, and playing it would feed the room back through the speaker.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "platform/microphone/MicrophoneDevice.h"

class MicrophoneInput : public engine::Behaviour {
public:
    static constexpr int kClipSeconds = 5;
    static constexpr int kFrequency = 44100;
    // Longest wait for the capture's first sample; the frame runs on meanwhile and the loudness reads 0.
    static constexpr double kFirstSampleTimeoutSeconds = 2;

    engine::Ref<engine::AudioSource> audioSource;  // the scene's source; it does not play the capture
    std::string microphoneName;
    float volumeLevel = 0;  // nothing reads or writes it
    int sampleWindow = 10;

    void Init();
    float GetCurrentMicVolume();
    // The root mean square of the first sampleWindow samples of the clip, wherever the capture is.
    float GetMicVolume();
    void NeverSleep();
    void SettingSleep();
    void OnDestroy() override;

    // The capture has delivered its first sample (tests and the debug meter).
    bool IsCapturing() const { return capturing_; }
    const std::shared_ptr<platform::CaptureClip>& clip() const { return clip_; }

private:
    engine::Routine WaitForFirstSample(std::shared_ptr<platform::CaptureClip> clip);

    std::shared_ptr<platform::CaptureClip> clip_;
    std::string recordingDevice_;  // the device this component started, to be stopped by it
    bool capturing_ = false;
};

namespace microphone {
// |newest sample| of a recording: the sample just before the capture position, wrapping to the clip's
// last sample at position 0; clamped to 0..1. 0 without a clip.
float NewestSampleLoudness(const platform::CaptureClip* clip, int position);
}  // namespace microphone
