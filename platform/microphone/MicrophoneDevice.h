#pragma once
// The microphone: a list of capture devices and, per device, one recording into a looping clip of
// mono float samples. The position of a recording is the index of the next sample the device will
// write; it wraps from the clip's last sample to 0.
//
// Samples come from the SDL capture device, a WAV file, a generated level (every sample of the same
// magnitude, alternating in sign) or a source a test supplies (MicrophoneStandIn). The simulated
// sources write as the monotonic clock advances, so a headless run captures exactly as much as the
// time that passed; SDL writes from its audio thread and the clip takes the samples in on the main
// thread. Nothing captured is ever played back.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/DeviceStandInSettings.h"

namespace platform {

// A recording's clip: mono, samples in -1..1. The device takes new samples in whenever the position of
// its recording is read (GetPosition, CatchUp), so read the position before the samples.
class CaptureClip {
public:
    CaptureClip(int lengthSamples, int frequency);
    int samples() const { return static_cast<int>(data_.size()); }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // One sample; an index outside the clip reads 0.
    float Sample(int index) const;
    // Fills `out` from `offset` on, wrapping at the end (the clip's own GetData); false on an empty clip.
    bool GetData(std::vector<float>& out, int offset) const;

private:
    friend class MicrophoneDevice;
    std::vector<float> data_;
    int frequency_;
};

// Samples by their index since the start of a recording.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    virtual void Fill(int64_t firstIndex, float* out, size_t count) = 0;
};

std::unique_ptr<SampleSource> MakeLevelSource(float level);
// The file's samples mixed to mono at `frequency`, in a loop; null (and why) when it cannot be read.
std::unique_ptr<SampleSource> MakeWavSource(const std::string& path, int frequency, std::string& error);

class MicrophoneDevice {
public:
    // `window`: the app has a window, where the automatic choice takes the SDL capture device.
    MicrophoneDevice(MicrophoneStandIn settings, bool window);
    ~MicrophoneDevice();
    MicrophoneDevice(const MicrophoneDevice&) = delete;
    MicrophoneDevice& operator=(const MicrophoneDevice&) = delete;

    std::vector<std::string> devices() const;
    // Starts recording on a device (an empty name: the first), replacing a recording already running
    // there. Null when there is no such device.
    std::shared_ptr<CaptureClip> Start(const std::string& deviceName, bool loop, int lengthSeconds,
                                       int frequency);
    void End(const std::string& deviceName);  // an empty name: the first device
    // Ends the device's recording only while it still writes into `clip` (the caller's own capture).
    void End(const std::string& deviceName, const CaptureClip* clip);
    bool IsRecording(const std::string& deviceName) const;
    // 0 when the device is not recording.
    int GetPosition(const std::string& deviceName);
    int StartCount() const { return starts_; }

    // The driver's `mic LEVEL`: one simulated device at a generated level from now on.
    void UseLevel(float level);
    // Tests: one simulated device fed by `source`; null leaves no device at all.
    void UseSource(std::unique_ptr<SampleSource> source, double firstSampleSeconds = 0);

    // Takes in what the device has captured up to now (reads do this themselves).
    void CatchUp();

private:
    struct Recording {
        std::shared_ptr<CaptureClip> clip;
        bool loop = true;
        double startedAt = 0;
        int64_t written = 0;  // samples written since the start
        bool full = false;    // a clip without loop stops when it is full
    };
    struct SdlCapture;

    std::string Resolve(const std::string& deviceName) const;
    void Write(Recording& recording, const float* samples, size_t count, int64_t firstIndex);
    void WriteSimulated(Recording& recording);
    void CloseCapture();

    MicrophoneStandIn settings_;
    MicrophoneSource source_;
    std::unique_ptr<SampleSource> simulated_;
    double firstSampleSeconds_;
    std::string simulatedName_;
    std::map<std::string, Recording> recordings_;
    std::unique_ptr<SdlCapture> capture_;
    int starts_ = 0;
};

}  // namespace platform
