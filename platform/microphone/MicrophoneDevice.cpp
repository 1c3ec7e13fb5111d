/*
 * Records from an SDL capture device or a simulated source into clips that callers share. Start
 * creates a clip and an entry in recordings_ under the device's name, and CatchUp later moves new
 * samples into it. SDL samples arrive on the audio thread and wait in a locked buffer, while
 * simulated ones are computed from the time elapsed since the start. The written count of a
 * recording runs on past the clip's end, and the place in the clip is derived from it. Clips
 * change only on the thread that calls CatchUp, so a caller must get there, for instance through
 * GetPosition, to see new sound.
 */
#include "platform/microphone/MicrophoneDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/util/Log.h"

namespace platform {

// ---- the clip ----

CaptureClip::CaptureClip(int lengthSamples, int frequency)
    : data_(static_cast<size_t>(std::max(1, lengthSamples)), 0.f), frequency_(std::max(1, frequency)) {}

float CaptureClip::Sample(int index) const {
    if (index < 0 || index >= samples()) return 0;
    return data_[static_cast<size_t>(index)];
}

bool CaptureClip::GetData(std::vector<float>& out, int offset) const {
    if (data_.empty()) return false;
    const int n = samples();
    // Brings any offset into the clip, negative ones included: with 10 samples, -3 gives (-3 + 10)
    // % 10 = 7. Reading wraps at the end, so an output longer than the clip repeats it.
    int at = ((offset % n) + n) % n;
    for (float& sample : out) {
        sample = data_[static_cast<size_t>(at)];
        at = (at + 1) % n;
    }
    return true;
}

// ---- sources ----

namespace {

class LevelSource : public SampleSource {
public:
    explicit LevelSource(float level) : level_(std::clamp(level, 0.f, 1.f)) {}
    // Alternating signs: a square wave at half the sample rate whose every sample has the level's size.
    void Fill(int64_t firstIndex, float* out, size_t count) override {
        // The sign follows the absolute index, so consecutive blocks join without a break wherever
        // one ends.
        for (size_t i = 0; i < count; ++i)
            out[i] = ((firstIndex + static_cast<int64_t>(i)) % 2 == 0) ? level_ : -level_;
    }

private:
    float level_;
};

// Plays the samples in an endless loop: with 100 samples, index 250 reads sample 50. The list must
// not be empty, or the remainder would divide by zero; MakeWavSource makes sure of that.
class WavSource : public SampleSource {
public:
    explicit WavSource(std::vector<float> samples) : samples_(std::move(samples)) {}
    void Fill(int64_t firstIndex, float* out, size_t count) override {
        const int64_t n = static_cast<int64_t>(samples_.size());
        for (size_t i = 0; i < count; ++i)
            out[i] = samples_[static_cast<size_t>((firstIndex + static_cast<int64_t>(i)) % n)];
    }

private:
    std::vector<float> samples_;
};

}  // namespace

std::unique_ptr<SampleSource> MakeLevelSource(float level) {
    return std::make_unique<LevelSource>(level);
}

// Loads a WAV file and converts it to mono floats at the given rate. On failure it returns null
// and puts the cause in error.
std::unique_ptr<SampleSource> MakeWavSource(const std::string& path, int frequency, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, frequency) < 0) {
        error = path + ": " + SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and may need more room than the input takes, by up to len_mult times.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    // len_cvt is the size actually produced; the work buffer can be larger, and its tail is not
    // sound.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    if (samples.empty()) {
        error = path + ": no samples";
        return nullptr;
    }
    // Float files and resampling can go beyond full scale.
    for (float& s : samples) s = std::clamp(s, -1.f, 1.f);
    return std::make_unique<WavSource>(std::move(samples));
}

// ---- the SDL capture device ----

// The audio thread appends; the main thread takes everything in CatchUp.
struct MicrophoneDevice::SdlCapture {
    SDL_AudioDeviceID id = 0;
    std::mutex mutex;
    std::vector<float> fifo;
    std::string device;

    // Runs on SDL's audio thread, so it touches nothing but the locked buffer.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* capture = static_cast<SdlCapture*>(self);
        const auto* samples = reinterpret_cast<const float*>(stream);
        const size_t count = static_cast<size_t>(bytes) / sizeof(float);
        std::lock_guard lock(capture->mutex);
        // A stalled main thread must not grow this without bound: a few seconds is plenty.
        constexpr size_t kMaxBuffered = 44100 * 4;
        // The whole backlog is dropped and only the newest block kept. The limit of 176400 samples
        // is 4 s at 44100 Hz but less than 1 s at 192000 Hz.
        if (capture->fifo.size() + count > kMaxBuffered) capture->fifo.clear();
        capture->fifo.insert(capture->fifo.end(), samples, samples + count);
    }
};

namespace {
bool AudioSubsystemUp() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warn("microphone: no SDL audio: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> SdlCaptureDevices() {
    std::vector<std::string> names;
    if (!AudioSubsystemUp()) return names;
    // SDL may answer -1 when it can't list devices; the loop then doesn't run and the list stays
    // empty.
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    return names;
}
}  // namespace

// ---- the device ----

MicrophoneDevice::MicrophoneDevice(MicrophoneStandIn settings, bool window)
    : settings_(std::move(settings)),
      source_(settings_.source),
      firstSampleSeconds_(settings_.firstSampleSeconds),
      simulatedName_(settings_.deviceName) {
    // Without a window the device list isn't even asked for, so a headless run doesn't start SDL
    // audio here.
    if (source_ == MicrophoneSource::Auto)
        source_ =
            window && !SdlCaptureDevices().empty() ? MicrophoneSource::Capture : MicrophoneSource::Level;
    if (source_ == MicrophoneSource::Wav) {
        std::string error;
        simulated_ = MakeWavSource(settings_.wavFile, 44100, error);
        if (!simulated_) {
            engine::Log::Warn("microphone: {}; the microphone hears silence", error);
            // A silent source instead of none keeps the device listed and recordings advancing.
            simulated_ = MakeLevelSource(0);
        }
    } else if (source_ == MicrophoneSource::Level) {
        simulated_ = MakeLevelSource(settings_.level);
    }
}

MicrophoneDevice::~MicrophoneDevice() {
    CloseCapture();
}

void MicrophoneDevice::CloseCapture() {
    if (!capture_) return;
    SDL_CloseAudioDevice(capture_->id);  // returns once the callback can no longer run
    capture_.reset();
}

std::vector<std::string> MicrophoneDevice::devices() const {
    switch (source_) {
        case MicrophoneSource::Capture:
            return SdlCaptureDevices();
        case MicrophoneSource::None:
            return {};
        default:
            return simulated_ ? std::vector<std::string>{simulatedName_} : std::vector<std::string>{};
    }
}

// An empty name picks the first device. An empty result means there is no such device.
std::string MicrophoneDevice::Resolve(const std::string& deviceName) const {
    const auto names = devices();
    if (deviceName.empty()) return names.empty() ? std::string() : names.front();
    return std::find(names.begin(), names.end(), deviceName) != names.end() ? deviceName : std::string();
}

std::shared_ptr<CaptureClip> MicrophoneDevice::Start(const std::string& deviceName, bool loop,
                                                     int lengthSeconds, int frequency) {
    const std::string device = Resolve(deviceName);
    if (device.empty()) {
        engine::Log::Warn("microphone: no device \"{}\"", deviceName);
        return nullptr;
    }
    // The limits also keep the clip size within an int: 3600 s at 192000 Hz is 691200000 samples.
    lengthSeconds = std::clamp(lengthSeconds, 1, 3600);
    frequency = std::clamp(frequency, 8000, 192000);
    // A second start on the same device replaces the first. Holders of the old clip keep it, but
    // it gets no more samples.
    End(device);
    Recording recording;
    recording.clip = std::make_shared<CaptureClip>(lengthSeconds * frequency, frequency);
    recording.loop = loop;
    recording.startedAt = engine::Clock::Monotonic();
    if (source_ == MicrophoneSource::Capture) {
        CloseCapture();
        auto capture = std::make_unique<SdlCapture>();
        capture->device = device;
        SDL_AudioSpec want{}, have{};
        want.freq = frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlCapture::Callback;
        // The callback keeps this raw pointer. Moving the unique_ptr into capture_ later doesn't
        // move the object, so the pointer stays valid.
        want.userdata = capture.get();
        // The final 0 allows no format changes, so SDL converts if it must and the callback gets
        // mono floats at the requested rate.
        capture->id = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
        if (capture->id == 0) {
            // The recording exists but never receives a sample, as with a device that does not start.
            engine::Log::Warn("microphone: cannot open \"{}\": {}", device, SDL_GetError());
        } else {
            // SDL opens devices paused; without this no sample would arrive.
            SDL_PauseAudioDevice(capture->id, 0);
            capture_ = std::move(capture);
        }
    }
    ++starts_;
    auto clip = recording.clip;
    recordings_[device] = std::move(recording);
    return clip;
}

void MicrophoneDevice::End(const std::string& deviceName) {
    const std::string device = deviceName.empty() ? Resolve("") : deviceName;
    // The SDL device is closed only if it serves the recording that was just removed.
    if (recordings_.erase(device) && capture_ && capture_->device == device) CloseCapture();
}

void MicrophoneDevice::End(const std::string& deviceName, const CaptureClip* clip) {
    const std::string device = deviceName.empty() ? Resolve("") : deviceName;
    auto it = recordings_.find(device);
    // Ends the recording only if it still fills this clip, so the holder of an older clip can't
    // stop a newer recording.
    if (it != recordings_.end() && it->second.clip.get() == clip) End(device);
}

bool MicrophoneDevice::IsRecording(const std::string& deviceName) const {
    const std::string device = deviceName.empty() ? Resolve("") : deviceName;
    auto it = recordings_.find(device);
    // A full recording stays in the map but no longer counts as recording. The flag is as of the
    // last CatchUp, as this query fetches nothing.
    return it != recordings_.end() && !it->second.full;
}

int MicrophoneDevice::GetPosition(const std::string& deviceName) {
    CatchUp();
    const std::string device = deviceName.empty() ? Resolve("") : deviceName;
    auto it = recordings_.find(device);
    if (it == recordings_.end()) return 0;
    const auto& r = it->second;
    // A full clip reports its length, where the remainder below could give 0. A looping clip of
    // 44100 samples with 50000 written is at 5900.
    if (r.full) return r.clip->samples();
    return static_cast<int>(r.written % r.clip->samples());
}

// firstIndex counts from the start of the recording, not of the clip. The caller must advance
// r.written itself.
void MicrophoneDevice::Write(Recording& r, const float* samples, size_t count, int64_t firstIndex) {
    auto& data = r.clip->data_;
    const int64_t n = static_cast<int64_t>(data.size());
    for (size_t i = 0; i < count && !r.full; ++i) {
        const int64_t index = firstIndex + static_cast<int64_t>(i);
        if (!r.loop && index >= n) {
            r.full = true;
            break;
        }
        data[static_cast<size_t>(index % n)] = samples[i];
    }
}

void MicrophoneDevice::WriteSimulated(Recording& r) {
    if (!simulated_ || r.full) return;
    // Time before the first sample gives a negative value and writes nothing. After that, 0.5 s at
    // 44100 Hz means 22050 samples should exist.
    const double elapsed = engine::Clock::Monotonic() - r.startedAt - firstSampleSeconds_;
    if (elapsed < 0) return;
    // Rounded, not truncated: the headless clock sums 1/60 s steps, which may fall a hair short.
    const int64_t target = std::llround(elapsed * r.clip->frequency());
    if (target <= r.written) return;
    const int64_t n = r.clip->samples();
    // After a long gap only the newest clip's worth can still be in the clip.
    int64_t from = std::max(r.written, target - n);
    // A clip that doesn't loop has to be filled from where it stopped, or a gap would stay silent.
    // A loop may skip: with 44100 samples, 1000 written and a target of 100000, it starts at
    // 55900.
    if (!r.loop) from = r.written;
    std::vector<float> buffer(static_cast<size_t>(std::min<int64_t>(target - from, n)));
    simulated_->Fill(from, buffer.data(), buffer.size());
    Write(r, buffer.data(), buffer.size(), from);
    // Set to the target even if samples were skipped, so the position keeps to the clock.
    r.written = target;
    if (!r.loop && r.written >= n) r.full = true;
}

void MicrophoneDevice::CatchUp() {
    if (source_ == MicrophoneSource::Capture) {
        if (!capture_) return;
        std::vector<float> taken;
        {
            std::lock_guard lock(capture_->mutex);
            // Swapping keeps the lock short, so the audio thread hardly waits while the clip is
            // written.
            taken.swap(capture_->fifo);
        }
        auto it = recordings_.find(capture_->device);
        if (it == recordings_.end() || taken.empty()) return;
        Write(it->second, taken.data(), taken.size(), it->second.written);
        it->second.written += static_cast<int64_t>(taken.size());
        return;
    }
    for (auto& [device, recording] : recordings_) WriteSimulated(recording);
}

void MicrophoneDevice::UseLevel(float level) {
    UseSource(MakeLevelSource(level), firstSampleSeconds_);
}

void MicrophoneDevice::UseSource(std::unique_ptr<SampleSource> source, double firstSampleSeconds) {
    // Time up to now belongs to the old source, so its samples are fetched before the source is
    // replaced and the SDL buffer closed.
    CatchUp();
    // The device keeps its name, so a recording running on it goes on with the same clip and position.
    if (!recordings_.empty())
        simulatedName_ = recordings_.begin()->first;
    else if (const auto names = devices(); !names.empty())
        simulatedName_ = names.front();
    // A simulated source stands for a single device name, so only the first recording can go on.
    if (recordings_.size() > 1) recordings_.erase(std::next(recordings_.begin()), recordings_.end());
    if (!source) recordings_.clear();
    CloseCapture();
    // Read before source_ changes. SDL recordings count samples, while simulated ones work from
    // startedAt, so that is set back to match: with 22050 samples written at 44100 Hz and a delay
    // of 0.1 s it becomes 0.6 s ago, and the next sample due is the one after those.
    const bool wasSimulated = source_ != MicrophoneSource::Capture;
    // Level here stands for any simulated source, whatever kind was passed in.
    source_ = source ? MicrophoneSource::Level : MicrophoneSource::None;
    simulated_ = std::move(source);
    firstSampleSeconds_ = firstSampleSeconds;
    // A recording taken over from the SDL device continues from now on the simulated clock.
    if (!wasSimulated)
        for (auto& [device, r] : recordings_)
            r.startedAt = engine::Clock::Monotonic() - firstSampleSeconds_ -
                          static_cast<double>(r.written) / r.clip->frequency();
}

}  // namespace platform
