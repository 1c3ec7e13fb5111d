#pragma once
// Internal to engine/audio: the tone-preserving pitch shift of one output group, run by the device
// callback on the group's own mix.
//
// The shifter delays what passes through it, so a shifted group reads its voices that far ahead of
// what is heard: the output stays on the frame clock and in step with every other group. Changing
// the factor, a voice joining, a seek or a return to factor 1 switches to the other processor (or to
// the plain mix) with a crossfade over one chunk, so nothing drops out.
#include <SoundTouch.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio_detail {

struct Voice;

class GroupShifter {
public:
    static constexpr int kChunk = 1024;        // frames the callback hands over at most
    static constexpr int kPrimeFrames = 3072;  // fed before the first output: never runs dry after

    GroupShifter();

    // Set by the main thread under MixerLock.
    float factor = 1;
    int delayFrames = 0;  // how far ahead of the heard position the input runs at `factor`

    // The callback, per chunk: first decide whether this group's voices go through the shifter
    // (then the plain mix skips them), then render.
    void Plan(const std::vector<Voice>& voices);
    bool TakesVoices() const;
    void Run(std::vector<Voice>& voices, float* out, int frames, uint64_t& serials);

    // For tests: frames fed through a processor, and chunks it could not fill.
    int64_t framesProcessed() const { return framesProcessed_; }
    int64_t underruns() const { return underruns_; }
    bool running() const { return live_ >= 0; }

private:
    enum class Mode { Plain, Idle, Steady, Start, Stop, Drain };

    void Start(std::vector<Voice>& voices, float* out, int frames, uint64_t& serials);
    void Stop(std::vector<Voice>& voices, float* out, int frames);
    void Steady(std::vector<Voice>& voices, float* out, int frames);
    void Drain(float* out, int frames);
    // Feeds `input` (zeros when null) to processor `index` and reads `frames` frames into `into`.
    void Process(int index, const float* input, int frames, float* into);
    bool Belongs(const Voice& voice) const;

    std::array<std::unique_ptr<soundtouch::SoundTouch>, 2> processors_;
    Mode mode_ = Mode::Idle;
    int live_ = -1;  // the processor that feeds the output, -1: none
    float liveFactor_ = 1;
    int liveDelay_ = 0;
    uint64_t liveSerial_ = 0;  // voices primed into the live processor carry it
    int64_t drainLeft_ = 0;
    int64_t framesProcessed_ = 0;
    int64_t underruns_ = 0;
    std::vector<float> input_, shifted_, other_, prime_, zeros_;
};

// Configures a processor for `factor` (shared by the callback and the delay measurement).
void ConfigureShifter(soundtouch::SoundTouch& processor, float factor);
// The delay, in output frames, of a processor primed with kPrimeFrames at `factor` (main thread).
int MeasureShifterDelay(float factor);

}  // namespace engine::audio_detail
