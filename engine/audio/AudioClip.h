#pragma once
// A sound by id: decoded once into the mixer's format (float, stereo, 48 kHz) and shared by every
// source that plays it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // The clip `id` from "<data>/audio/<id>.wav", converted to the mixer format; cached per id. Where
    // the file is missing or unreadable, a generated tone with a pitch of its own (derived from the id),
    // so every sound stays audible and distinct. Ids that start with "music_" or "music/" get a short
    // melody loop instead of a blip. An id that ends in "@<seconds>s" ("drum@2.5s") asks for a
    // seamless loop of beats in its name's tone, exactly that long to the frame. An empty id gives null.
    static std::shared_ptr<AudioClip> Load(const std::string& id);

    // A clip from samples already in the mixer format: interleaved left/right at kSampleRate.
    AudioClip(std::string id, std::vector<float> interleavedStereo, bool generated = false);
    // A clip of a known length whose samples are made the first time anything reads them (generated
    // tones: making them all at once when the clip bank loads stalls that frame). `make` must give
    // `frames` frames.
    AudioClip(std::string id, int64_t frames, std::function<std::vector<float>()> make, bool generated);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& id() const { return id_; }
    float length() const { return static_cast<float>(frames_) / kSampleRate; }  // seconds
    int64_t frames() const { return frames_; }
    const std::vector<float>& samples() const {
        MakeSamples();
        return samples_;
    }
    // Makes the samples now if they are made on first use (any thread; the mixer asks when a voice
    // starts, so the audio thread never has to).
    void MakeSamples() const;
    // True when the clip is a stand-in tone rather than a file.
    bool generated() const { return generated_; }

    // One channel at a fractional frame, linearly interpolated. Past the end reads silence, or wraps
    // to the start for a looping voice so the seam has no click.
    float SampleAt(double frame, int channel, bool loop) const;

private:
    std::string id_;
    bool madeOnFirstUse_ = false;  // fixed at construction, so any thread may read it
    mutable std::once_flag made_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::vector<float> samples_;
    int64_t frames_ = 0;
    bool generated_ = false;
};

namespace audio_detail {
// Decoding and tone making, apart from the cache (tests and the loader use them).
std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, const std::string& id);
std::shared_ptr<AudioClip> MakeTone(const std::string& id);
bool IsMusicId(const std::string& id);
// "name@2.5s": the name and the length asked for (whole frames, up to kMaxLoopSeconds).
struct LoopRequest {
    std::string name;
    int64_t frames = 0;
};
constexpr double kMaxLoopSeconds = 600;
std::optional<LoopRequest> ParseLoopLength(const std::string& id);
float ToneFrequency(const std::string& id);  // Hz, 300..1200
void ClearClipCache();
}  // namespace audio_detail

}  // namespace engine
