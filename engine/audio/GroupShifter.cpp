/*
 * Renders one output group's voices through a pair of SoundTouch processors, changing their pitch
 * while keeping them in time with what is heard. For each chunk, Plan must run first: it picks a
 * mode from the factor, the live processor and the voices, and Run then carries that mode out.
 * Start primes the processor that isn't live and crossfades to it, Steady keeps feeding it, Stop
 * fades back to the plain mix and Drain plays out what is left. A voice belongs to the live
 * processor's stream when its alignedTo equals liveSerial_; its devicePosition then runs
 * liveDelay_ output frames ahead of the heard position.
 */
#include "engine/audio/GroupShifter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Mixer.h"

namespace engine::audio_detail {

namespace {

constexpr int kStereo = AudioClip::kChannels;

void Zero(std::vector<float>& buffer, int frames) {
    std::fill(buffer.begin(), buffer.begin() + frames * kStereo, 0.0f);
}

}  // namespace

// The delay measurement and the callback must use the same settings: a change here changes the
// delay, and Start places the voices by the measured one.
void ConfigureShifter(soundtouch::SoundTouch& processor, float factor) {
    processor.setSampleRate(AudioClip::kSampleRate);
    processor.setChannels(kStereo);
    // Short fixed sequences keep the delay small and the same for every factor's buffers.
    processor.setSetting(SETTING_USE_QUICKSEEK, 1);
    processor.setSetting(SETTING_SEQUENCE_MS, 20);
    processor.setSetting(SETTING_SEEKWINDOW_MS, 10);
    processor.setSetting(SETTING_OVERLAP_MS, 6);
    processor.setPitch(factor);
}

int MeasureShifterDelay(float factor) {
    // A tone burst right after the priming silence: the output frame where it is first heard is the
    // delay to compensate.
    soundtouch::SoundTouch processor;
    ConfigureShifter(processor, factor);
    std::vector<float> buffer(static_cast<size_t>(GroupShifter::kPrimeFrames) * kStereo, 0.0f);
    processor.putSamples(buffer.data(), GroupShifter::kPrimeFrames);
    constexpr int kChunk = GroupShifter::kChunk;
    std::vector<float> in(kChunk * kStereo), out(kChunk * kStereo);
    int64_t fed = 0, heard = 0;
    for (int chunk = 0; chunk < 16; ++chunk) {
        for (int i = 0; i < kChunk; ++i, ++fed) {
            const double t = static_cast<double>(fed) / AudioClip::kSampleRate;
            in[i * 2] = in[i * 2 + 1] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 300.0 * t));
        }
        processor.putSamples(in.data(), kChunk);
        const auto got = static_cast<int>(processor.receiveSamples(out.data(), kChunk));
        // The sine starts at zero and, unshifted, first passes 0.05 at its frame 3, so the result
        // includes that short rise.
        for (int i = 0; i < got; ++i)
            if (std::abs(out[i * 2]) > 0.05f) return static_cast<int>(heard + i);
        heard += got;
    }
    // If nothing rose above the threshold, the prime length serves as the delay, which makes the
    // offset in Start 0.
    return GroupShifter::kPrimeFrames;
}

// The buffers get their full size here and aren't resized later, so a chunk passed to Run must not
// exceed kChunk frames.
GroupShifter::GroupShifter()
    : input_(kChunk * kStereo),
      shifted_(kChunk * kStereo),
      other_(kChunk * kStereo),
      prime_(kPrimeFrames * kStereo),
      zeros_(std::max(kChunk, kPrimeFrames) * kStereo, 0.0f) {
    for (auto& processor : processors_) {
        processor = std::make_unique<soundtouch::SoundTouch>();
        ConfigureShifter(*processor, 1.0f);
    }
}

bool GroupShifter::Belongs(const Voice& voice) const {
    return voice.shifter == this && !voice.paused;
}

void GroupShifter::Plan(const std::vector<Voice>& voices) {
    bool hasVoices = false, unaligned = false;
    for (const auto& voice : voices) {
        if (!Belongs(voice)) continue;
        hasVoices = true;
        // Serial 0 means no processor is live, so a voice that carries 0 must not count as
        // aligned.
        unaligned = unaligned || voice.alignedTo != liveSerial_ || liveSerial_ == 0;
    }
    // Going from factor 1 to 1.5 with voices playing gives Start, then Steady; going back to 1
    // gives Stop for one chunk, then Plain. One unaligned voice is enough for Start, which primes
    // the whole group again.
    const bool wanted = factor != 1.0f;
    if (hasVoices) {
        if (!wanted)
            mode_ = live_ >= 0 ? Mode::Stop : Mode::Plain;
        else
            mode_ = live_ < 0 || liveFactor_ != factor || unaligned ? Mode::Start : Mode::Steady;
    } else {
        if (live_ >= 0 && drainLeft_ <= 0) live_ = -1;
        mode_ = live_ >= 0 ? Mode::Drain : Mode::Idle;
    }
}

// Valid only after Plan. Stop counts as well, because it mixes the plain voices into its own
// crossfade; the plain mix would otherwise add them a second time.
bool GroupShifter::TakesVoices() const {
    return mode_ == Mode::Start || mode_ == Mode::Steady || mode_ == Mode::Stop;
}

void GroupShifter::Run(std::vector<Voice>& voices, float* out, int frames, uint64_t& serials) {
    switch (mode_) {
        case Mode::Plain:
        case Mode::Idle:
            return;
        case Mode::Start:
            Start(voices, out, frames, serials);
            break;
        case Mode::Stop:
            Stop(voices, out, frames);
            break;
        case Mode::Steady:
            Steady(voices, out, frames);
            break;
        case Mode::Drain:
            Drain(out, frames);
            break;
    }
    // Counted after rendering, so Start sees how much each voice had played before this chunk.
    for (auto& voice : voices)
        if (Belongs(voice)) voice.playedFrames += frames;
}

void GroupShifter::Process(int index, const float* input, int frames, float* into) {
    auto& processor = *processors_[index];
    processor.putSamples(input ? input : zeros_.data(), static_cast<unsigned>(frames));
    const auto got = static_cast<int>(processor.receiveSamples(into, static_cast<unsigned>(frames)));
    // Filling the shortfall with silence keeps the output on the frame clock.
    if (got < frames) {
        std::fill(into + got * kStereo, into + frames * kStereo, 0.0f);
        ++underruns_;
    }
    framesProcessed_ += frames;
}

// Blends from `from` to `to` across the chunk and adds the result to the output.
static void AddCrossfade(float* out, const std::vector<float>& from, const std::vector<float>& to,
                         int frames) {
    for (int i = 0; i < frames; ++i) {
        const float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(frames);
        for (int c = 0; c < kStereo; ++c) {
            const int k = i * kStereo + c;
            out[k] += from[k] * (1.0f - w) + to[k] * w;
        }
    }
}

void GroupShifter::Start(std::vector<Voice>& voices, float* out, int frames, uint64_t& serials) {
    // What sounded so far: the processor that ran (fed silence: its backlog covers a chunk), or the
    // group's plain mix at the heard positions.
    Zero(other_, frames);
    if (live_ >= 0) {
        Process(live_, nullptr, frames, other_.data());
    } else {
        for (const auto& voice : voices)
            if (Belongs(voice)) MixVoice(voice, HeardPosition(voice), other_.data(), frames, true);
    }
    // The old processor has already given its chunk above, so the other one can be reset; with
    // none live this picks 0.
    const int next = live_ == 0 ? 1 : 0;
    auto& processor = *processors_[next];
    processor.clear();
    processor.setPitch(factor);
    liveFactor_ = factor;
    liveDelay_ = delayFrames;
    liveSerial_ = ++serials;
    live_ = next;

    // The prime starts where it comes out heard now; a delay shorter than the prime reaches back
    // into what the voice played (silence before its start).
    const int offset = liveDelay_ - kPrimeFrames;
    std::fill(prime_.begin(), prime_.end(), 0.0f);
    for (auto& voice : voices) {
        if (!Belongs(voice)) continue;
        Unalign(voice);
        int skip = 0;
        double back = offset;
        // With a delay of 2500 frames the offset is -572. A voice that has played only 200 frames
        // gets 372 frames of silence, then 2700 frames starting 200 before the heard position.
        if (offset < 0 && voice.playedFrames < -offset) {
            skip = static_cast<int>(-offset - voice.playedFrames);
            back = -voice.playedFrames;
        }
        // The step back is in output frames, so pitch turns it into clip frames: 572 at pitch 2 is
        // 1144.
        double cursor = WrapPosition(voice, voice.devicePosition + back * voice.pitch);
        cursor = MixVoice(voice, cursor, prime_.data() + skip * kStereo, kPrimeFrames - skip, true);
        voice.devicePosition = cursor;
        voice.ahead = liveDelay_ * static_cast<double>(voice.pitch);
        voice.alignedTo = liveSerial_;
    }
    processor.putSamples(prime_.data(), kPrimeFrames);
    framesProcessed_ += kPrimeFrames;

    Zero(input_, frames);
    for (auto& voice : voices)
        if (Belongs(voice))
            voice.devicePosition = MixVoice(voice, voice.devicePosition, input_.data(), frames, true);
    Process(live_, input_.data(), frames, shifted_.data());
    AddCrossfade(out, other_, shifted_, frames);
    // The time the last input needs to come out, plus one chunk. At a delay of 2500 that is 3524
    // frames, or four full chunks of Drain.
    drainLeft_ = liveDelay_ + kChunk;
}

void GroupShifter::Stop(std::vector<Voice>& voices, float* out, int frames) {
    Process(live_, nullptr, frames, other_.data());
    Zero(input_, frames);
    for (auto& voice : voices) {
        if (!Belongs(voice)) continue;
        // The plain mix has no delay to make up for, so the voice gives up its lead before it is
        // mixed.
        Unalign(voice);
        voice.devicePosition = MixVoice(voice, voice.devicePosition, input_.data(), frames, false);
    }
    AddCrossfade(out, other_, input_, frames);
    live_ = -1;
    liveSerial_ = 0;
}

void GroupShifter::Steady(std::vector<Voice>& voices, float* out, int frames) {
    Zero(input_, frames);
    for (auto& voice : voices)
        if (Belongs(voice))
            voice.devicePosition = MixVoice(voice, voice.devicePosition, input_.data(), frames, true);
    Process(live_, input_.data(), frames, shifted_.data());
    for (int k = 0; k < frames * kStereo; ++k) out[k] += shifted_[k];
    // Renewed each chunk, so the countdown starts in full whenever the last voice leaves.
    drainLeft_ = liveDelay_ + kChunk;
}

void GroupShifter::Drain(float* out, int frames) {
    // The last voice left: what it fed is still on its way out.
    Process(live_, nullptr, frames, shifted_.data());
    for (int k = 0; k < frames * kStereo; ++k) out[k] += shifted_[k];
    drainLeft_ -= frames;
    if (drainLeft_ <= 0) {
        live_ = -1;
        liveSerial_ = 0;
    }
}

}  // namespace engine::audio_detail
