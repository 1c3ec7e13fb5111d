#pragma once
// A debug meter: shows the microphone's loudness (the newest sample's size) times 10000 as a whole
// number, with a capture of its own (a looping 10-second clip of the first microphone). Nothing in the
// game places it; a developer drops it into a scene to see what the voice games hear.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/microphone/MicrophoneDevice.h"

class MicrophoneVolume : public engine::Behaviour {
public:
    static constexpr int kClipSeconds = 10;
    static constexpr int kFrequency = 44100;

    engine::Ref<engine::AudioSource> audioSource;  // the scene's source; it does not play the capture
    engine::Ref<engine::Text> text;                // where the number is shown

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float loudness() const { return loudness_; }
    // loudness x 10000 to the nearest whole number, halves to the even neighbour.
    static long long MeterValue(float loudness);
    static long long RoundHalfToEven(float value);

private:
    std::shared_ptr<platform::CaptureClip> clip_;
    std::string device_;
    float loudness_ = 0;
    bool firstSampleArrived_ = false;
};
