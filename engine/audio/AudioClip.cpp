#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <numbers>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/audio/NoteTones.h"
#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"

namespace engine {

AudioClip::AudioClip(std::string id, std::vector<float> interleavedStereo, bool generated)
    : id_(std::move(id)), samples_(std::move(interleavedStereo)), generated_(generated) {
    if (samples_.size() % kChannels != 0) samples_.push_back(0.0f);  // never read half a frame
    frames_ = static_cast<int64_t>(samples_.size() / kChannels);
}

AudioClip::AudioClip(std::string id, int64_t frames, std::function<std::vector<float>()> make, bool generated)
    : id_(std::move(id)),
      madeOnFirstUse_(true),
      make_(std::move(make)),
      frames_(std::max<int64_t>(frames, 0)),
      generated_(generated) {}

void AudioClip::MakeSamples() const {
    if (!madeOnFirstUse_) return;
    std::call_once(made_, [this] {
        if (make_) samples_ = make_();
        // Exactly the promised length: a reader sized by frames() never runs past the samples.
        samples_.resize(static_cast<size_t>(frames_) * kChannels, 0.0f);
        make_ = nullptr;
    });
}

float AudioClip::SampleAt(double frame, int channel, bool loop) const {
    if (frames_ == 0 || frame < 0) return 0.0f;
    MakeSamples();
    auto index = static_cast<int64_t>(frame);
    if (index >= frames_) {
        if (!loop) return 0.0f;
        index %= frames_;
    }
    const float fraction = static_cast<float>(frame - std::floor(frame));
    int64_t next = index + 1;
    float nextSample = 0.0f;
    if (next < frames_)
        nextSample = samples_[next * kChannels + channel];
    else if (loop)
        nextSample = samples_[channel];
    const float here = samples_[index * kChannels + channel];
    return here + (nextSample - here) * fraction;
}

namespace audio_detail {
namespace {

uint32_t HashId(const std::string& id) {
    uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and platforms
    for (unsigned char c : id) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// A linear attack and release keeps the start and end of a generated note free of clicks.
float Envelope(double t, double length, double attack, double release) {
    if (t < attack) return static_cast<float>(t / attack);
    if (t > length - release) return static_cast<float>(std::max(0.0, (length - t) / release));
    return 1.0f;
}

void AddNote(std::vector<float>& stereo, int64_t firstFrame, double seconds, double frequency,
             float amplitude) {
    const auto frames = static_cast<int64_t>(seconds * AudioClip::kSampleRate);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / AudioClip::kSampleRate;
        const double phase = 2.0 * std::numbers::pi * frequency * t;
        // A soft second harmonic makes the blip brighter without adding zero crossings.
        const float wave = static_cast<float>(std::sin(phase) + 0.25 * std::sin(2.0 * phase));
        const float value = amplitude * Envelope(t, seconds, 0.01, 0.05) * wave;
        const int64_t frame = firstFrame + i;
        stereo[frame * 2] += value;
        stereo[frame * 2 + 1] += value;
    }
}

// Beats of the name's own tone, evenly spread over exactly the asked number of frames. Every beat
// fades in and out inside its slot, so the seam lands in silence and the loop has no click.
std::shared_ptr<AudioClip> MakeBeatLoop(const std::string& id, const LoopRequest& loop) {
    constexpr double kBeatSeconds = 0.4;
    const double seconds = static_cast<double>(loop.frames) / AudioClip::kSampleRate;
    const auto beats = std::max<int64_t>(1, std::llround(seconds / kBeatSeconds));
    const float frequency = ToneFrequency(loop.name);
    return std::make_shared<AudioClip>(
        id, loop.frames,
        [frames = loop.frames, beats, frequency] {
            std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
            for (int64_t beat = 0; beat < beats; ++beat) {
                const int64_t first = beat * frames / beats, next = (beat + 1) * frames / beats;
                const double slot = static_cast<double>(next - first) / AudioClip::kSampleRate;
                // The first beat is louder, so a listener hears where the loop starts.
                AddNote(stereo, first, std::min(slot * 0.75, 0.3), frequency, beat == 0 ? 0.5f : 0.3f);
            }
            return stereo;
        },
        true);
}

}  // namespace

std::optional<LoopRequest> ParseLoopLength(const std::string& id) {
    const auto at = id.rfind('@');
    if (at == std::string::npos || at == 0 || !id.ends_with('s') || id.size() < at + 3) return std::nullopt;
    const std::string number = id.substr(at + 1, id.size() - at - 2);
    if (number.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(seconds)) return std::nullopt;
    const auto frames = static_cast<int64_t>(std::llround(seconds * AudioClip::kSampleRate));
    if (frames <= 0 || seconds > kMaxLoopSeconds) return std::nullopt;
    return LoopRequest{id.substr(0, at), frames};
}

bool IsMusicId(const std::string& id) {
    return id.starts_with("music_") || id.starts_with("music/");
}

float ToneFrequency(const std::string& id) {
    return 300.0f + static_cast<float>(HashId(id) % 901u);
}

std::shared_ptr<AudioClip> MakeTone(const std::string& id) {
    constexpr double kBlipSeconds = 0.25;
    constexpr double kNoteSeconds = 0.4;
    constexpr int kNotes = 8;
    // The samples are made when the clip is first played, not when the clip bank loads.
    if (const auto loop = ParseLoopLength(id)) return MakeBeatLoop(id, *loop);
    if (!IsMusicId(id)) {
        const auto frames = static_cast<int64_t>(kBlipSeconds * AudioClip::kSampleRate);
        const float frequency = ToneFrequency(id);
        return std::make_shared<AudioClip>(
            id, frames,
            [frames, frequency] {
                std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
                AddNote(stereo, 0, kBlipSeconds, frequency, 0.5f);
                return stereo;
            },
            true);
    }
    // A pentatonic tune a few seconds long, picked by the id, so each piece of music is recognisable.
    const uint32_t hash = HashId(id);
    const auto noteFrames = static_cast<int64_t>(kNoteSeconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>(
        id, noteFrames * kNotes,
        [hash, noteFrames] {
            static constexpr int kScale[] = {0, 2, 4, 7, 9, 12};
            const double root = 220.0 + (hash % 160u);
            std::vector<float> stereo(static_cast<size_t>(noteFrames * kNotes) * 2, 0.0f);
            uint32_t pattern = hash;
            for (int note = 0; note < kNotes; ++note) {
                const int step = kScale[pattern % 6u];
                pattern = pattern / 6u + hash * (note + 1);
                const double frequency = root * std::pow(2.0, step / 12.0);
                AddNote(stereo, note * noteFrames, kNoteSeconds, frequency, 0.3f);
            }
            return stereo;
        },
        true);
}

std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, const std::string& id) {
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 wavBytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &wav, &wavBytes)) {
        Log::Error("audio: cannot read {}: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, AudioClip::kChannels,
                          AudioClip::kSampleRate) < 0) {
        Log::Error("audio: cannot convert {}: {}", path, SDL_GetError());
        SDL_FreeWAV(wav);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(wavBytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    if (wavBytes > 0) std::memcpy(buffer.data(), wav, wavBytes);
    SDL_FreeWAV(wav);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wavBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("audio: cannot convert {}: {}", path, SDL_GetError());
        return nullptr;
    }
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : wavBytes;
    std::vector<float> stereo(bytes / sizeof(float));
    std::memcpy(stereo.data(), buffer.data(), stereo.size() * sizeof(float));
    return std::make_shared<AudioClip>(id, std::move(stereo), false);
}

namespace {
// Makes generated tones on a thread of its own as soon as their clips exist, so the frame that
// first plays one (the lobby opening) finds it made. A clip played before its turn is made by the
// player right then, exactly as without this; the samples are the same either way.
class ToneMaker {
public:
    static ToneMaker& Get() {
        static ToneMaker maker;
        return maker;
    }
    void Add(const std::shared_ptr<AudioClip>& clip) {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        queue_.push_back(clip);
        wake_.notify_one();
    }
    ~ToneMaker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_one();
        if (worker_.joinable()) worker_.join();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            std::weak_ptr<AudioClip> next = queue_.front();
            queue_.pop_front();
            lock.unlock();
            if (auto clip = next.lock()) clip->MakeSamples();  // a clip dropped meanwhile is skipped
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<AudioClip>> queue_;
    bool stop_ = false;
    std::thread worker_;
};

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();
    return *cache;
}
}  // namespace

void ClearClipCache() {
    Cache().clear();
}

}  // namespace audio_detail

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& id) {
    if (id.empty()) {
        Log::Error("audio: a clip needs an id");
        return nullptr;
    }
    auto& cache = audio_detail::Cache();
    if (auto found = cache.find(id); found != cache.end()) return found->second;

    // An id names a file inside the audio folder; one that would leave it ("../../x") is refused.
    const auto fileName = NormalizeRelativePath(id.ends_with(".wav") ? id : id + ".wav");
    if (!fileName) {
        Log::Error("audio: the clip id \"{}\" is not a path inside the audio folder; refused", id);
        return nullptr;
    }
    const std::string path = Audio::DataDirectory() + "/audio/" + *fileName;
    std::shared_ptr<AudioClip> clip;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        clip = audio_detail::LoadWavFile(path, id);
    else if (audio_detail::IsNoteId(id))
        clip = audio_detail::MakeNoteTone(id);
    else if (audio_detail::IsMelodyId(id) && !id.ends_with(".wav"))
        clip = audio_detail::LoadMelody(path.substr(0, path.size() - 4) + ".json", id);
    else
        Log::Info("audio: no {}; \"{}\" plays a generated tone", path, id);
    if (clip && clip->generated()) audio_detail::ToneMaker::Get().Add(clip);
    if (!clip) {
        clip = audio_detail::MakeTone(id);
        audio_detail::ToneMaker::Get().Add(clip);
    }
    cache[id] = clip;
    return clip;
}

}  // namespace engine
