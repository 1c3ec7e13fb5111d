/*
 * Keeps the table of playing voices and mixes them for the device. Each voice has two cursors: the
 * main thread moves `position` once a frame and uses it to decide when a clip ends, while the SDL
 * callback moves `devicePosition` as it reads samples and pulls it back when the two drift apart.
 * Voices enter through StartVoice and leave through RemoveVoices, which record the start and stop
 * events. Changes to the table are made under MixerLock, because the callback walks the same
 * vector.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::audio_detail {

namespace {

// A long headless run must not grow the log without bound; tests clear it long before this.
constexpr size_t kMaxEvents = 20000;
// How far the device cursor may stray from the frame clock before it is pulled back (seconds).
constexpr double kMaxDriftSeconds = 0.1;

void Record(const AudioEvent& event) {
    auto& mixer = Mixer();
    if (mixer.backend != AudioBackend::RECORDING) return;
    // Dropping the oldest tenth (2000 events) in one go means the costly shift of the vector
    // happens once per 2000 records, not on each one.
    if (mixer.events.size() >= kMaxEvents)
        mixer.events.erase(mixer.events.begin(), mixer.events.begin() + kMaxEvents / 10);
    mixer.events.push_back(event);
}

AudioEvent EventFor(const Voice& voice, AudioEventKind kind) {
    AudioEvent event;
    event.time = Time::unscaledTime;
    event.kind = kind;
    event.source = voice.sourceName;
    event.clip = voice.clip->id();
    event.volume = voice.gain;
    event.pitch = voice.pitch;
    event.oneShot = voice.oneShot;
    return event;
}

// Call under MixerLock.
void ApplySource(Voice& voice, const AudioSource& source) {
    if (voice.group != source.outputGroup()) voice.group = source.outputGroup();
    // A muted voice gets gain 0 but stays in the table. MixVoice still steps its cursor, so
    // unmuting picks the sound up where it would have been.
    voice.gain = source.mute() ? 0.0f : source.volume() * voice.volumeScale * Audio::GroupVolume(voice.group);
    voice.pitch = source.pitch();
    // A one-shot ignores the source's loop flag; otherwise it would never reach an end and be
    // removed.
    voice.loop = !voice.oneShot && source.loop();
    voice.groupShift = Audio::GroupPitchShift(voice.group);
    const auto& shifters = Mixer().shifters;
    const auto found = voice.group.empty() ? shifters.end() : shifters.find(voice.group);
    GroupShifter* shifter = found == shifters.end() ? nullptr : found->second.get();
    if (shifter != voice.shifter) {
        Unalign(voice);  // leaving a shifted group: the cursor comes back to what is heard
        voice.shifter = shifter;
    }
}

Voice* FindMutable(uint64_t id) {
    for (auto& voice : Mixer().voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

// Removes each voice the predicate picks and keeps the order of the rest. The stop events are
// built while the voice still exists, but recorded after the lock is released, so growing the log
// does not hold up the audio thread.
template <class Predicate>
void RemoveVoices(Predicate&& doomed) {
    std::vector<AudioEvent> stopped;
    {
        MixerLock lock;
        auto& voices = Mixer().voices;
        for (auto it = voices.begin(); it != voices.end();) {
            if (doomed(*it)) {
                stopped.push_back(EventFor(*it, AudioEventKind::STOPPED));
                it = voices.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& event : stopped) Record(event);
}

bool BelongsTo(const Voice& voice, const AudioSource& source) {
    return voice.source.get() == &source;
}

// Pulls the device cursor back to the frame clock once it has strayed (a stall, a seek, a resume).
void Resync(Voice& voice) {
    const double frames = static_cast<double>(voice.clip->frames());
    // Read-ahead is taken off first, so a shifted voice is judged by what is heard and not by how
    // far it has read.
    double drift = voice.devicePosition - voice.ahead - voice.position;
    if (voice.loop && frames > 0) {
        // In a loop the shorter way round counts. With 1000 frames, a device cursor at 10 and a
        // position of 990, the drift of -980 becomes 20, so passing the seam at slightly different
        // times does not cause a jump.
        drift = std::fmod(drift, frames);
        if (drift > frames / 2) drift -= frames;
        if (drift < -frames / 2) drift += frames;
    }
    // The allowance grows with pitches above 1, since more clip frames then pass in the same time;
    // slower voices keep the basic allowance.
    if (std::abs(drift) > kMaxDriftSeconds * AudioClip::kSampleRate * std::max(1.0f, voice.pitch)) {
        voice.devicePosition = voice.position;
        voice.ahead = 0;
        voice.alignedTo = 0;
    }
}

}  // namespace

MixerState& Mixer() {
    // Never destroyed: sources may be torn down after static destruction begins.
    static auto* state = new MixerState();
    return *state;
}

// The device id is copied, so the destructor unlocks the device that was locked even if the
// mixer's field changes in between.
MixerLock::MixerLock() : device_(Mixer().device) {
    if (device_) SDL_LockAudioDevice(device_);
}

MixerLock::~MixerLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

uint64_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                    float volumeScale, double startFrame) {
    EnsureFrameSystem();
    if (clip) clip->MakeSamples();  // here, not on the audio thread
    auto& mixer = Mixer();
    Voice voice;
    // Ids start at 1, which leaves 0 free to mean "no voice" in FindVoice.
    voice.id = mixer.nextVoiceId++;
    voice.clip = std::move(clip);
    voice.source = &source;
    voice.sourceName = source.gameObject() ? source.gameObject()->name : source.name;
    voice.oneShot = oneShot;
    voice.volumeScale = volumeScale;
    voice.position = voice.devicePosition = startFrame;
    // The voice is not in the table yet, so the callback cannot see it half filled in.
    ApplySource(voice, source);
    // The event and the id are taken before the voice is moved into the table, which leaves the
    // local one emptied.
    const AudioEvent started = EventFor(voice, AudioEventKind::STARTED);
    const uint64_t id = voice.id;
    {
        MixerLock lock;
        // The push may reallocate the vector, which must not happen while the callback is
        // iterating over it.
        mixer.voices.push_back(std::move(voice));
    }
    Record(started);
    return id;
}

void StopVoice(uint64_t id) {
    RemoveVoices([id](const Voice& voice) { return voice.id == id; });
}

void StopVoices(const AudioSource& source) {
    RemoveVoices([&source](const Voice& voice) { return BelongsTo(voice, source); });
}

// Paused voices stay in the table with both cursors standing still, so resuming carries on from
// the same place.
void PauseVoices(const AudioSource& source, bool paused) {
    MixerLock lock;
    for (auto& voice : Mixer().voices)
        if (BelongsTo(voice, source)) voice.paused = paused;
}

void SyncVoices(const AudioSource& source) {
    MixerLock lock;
    for (auto& voice : Mixer().voices)
        if (BelongsTo(voice, source)) ApplySource(voice, source);
}

void SyncAllVoices() {
    MixerLock lock;
    for (auto& voice : Mixer().voices)
        if (const AudioSource* source = voice.source.get()) ApplySource(voice, *source);
}

// The pointer leads into the voices vector, so it holds only until a voice is next started or
// removed.
const Voice* FindVoice(uint64_t id) {
    return id ? FindMutable(id) : nullptr;
}

void SeekVoice(uint64_t id, double frame) {
    MixerLock lock;
    if (Voice* voice = FindMutable(id)) {
        // Both cursors move together; with only one changed, the next Resync would see the seek as
        // drift.
        voice->position = voice->devicePosition = frame;
        voice->ahead = 0;  // a shifted group primes again from here
        voice->alignedTo = 0;
    }
}

bool AnyVoicePlaying(const AudioSource& source) {
    for (const auto& voice : Mixer().voices)
        if (BelongsTo(voice, source) && !voice.paused) return true;
    return false;
}

void AdvanceFrame() {
    auto& mixer = Mixer();
    const bool suspended = Runtime::IsSuspended();
    {
        MixerLock lock;
        mixer.silenced = suspended;
    }
    if (suspended) return;  // like a phone's: nothing plays or moves under a full-screen cover
    const double advance = static_cast<double>(Time::unscaledDeltaTime) * AudioClip::kSampleRate;
    std::vector<uint64_t> ended;
    {
        MixerLock lock;
        for (auto& voice : mixer.voices) {
            const AudioSource* source = voice.source.get();
            // This test comes before the pause test, so a paused voice also ends once its source
            // is gone or disabled.
            if (!source || !source->isActiveAndEnabled()) {
                ended.push_back(voice.id);
                continue;
            }
            ApplySource(voice, *source);
            if (voice.paused) continue;
            voice.position += advance * voice.pitch;
            const auto frames = static_cast<double>(voice.clip->frames());
            // With 1000 frames, a position of 1015 wraps to 15 in a loop and ends the voice
            // otherwise. An empty clip ends even when looping, because the modulo needs a length
            // above 0.
            if (voice.position < frames) continue;
            if (voice.loop && frames > 0)
                voice.position = std::fmod(voice.position, frames);
            else
                ended.push_back(voice.id);
        }
    }
    if (ended.empty()) return;
    // Removal waits until the loop above is done, since erasing there would upset its iteration
    // and RemoveVoices takes the lock itself.
    RemoveVoices([&ended](const Voice& voice) {
        return std::find(ended.begin(), ended.end(), voice.id) != ended.end();
    });
}

void EnsureFrameSystem() {
    auto& mixer = Mixer();
    // StartVoice calls this for every voice, so a step that is still registered must not be added
    // twice.
    if (Runtime::HasSystem(mixer.frameSystemId)) return;
    // The Overlay phase runs even while the app is suspended, which is how the device learns to go quiet.
    mixer.frameSystemId = Runtime::AddSystem(Phase::Overlay, [] { AdvanceFrame(); });
}

double MixVoice(const Voice& voice, double cursor, float* dst, int frames, bool countPastEnd) {
    const AudioClip& clip = *voice.clip;
    const auto clipFrames = static_cast<double>(clip.frames());
    for (int i = 0; i < frames; ++i) {
        if (cursor >= clipFrames) {
            if (!voice.loop || clipFrames <= 0) {
                // Counts the unread frames at the voice's pitch: with 10 frames left at pitch 1.5,
                // the cursor moves on by 15.
                if (countPastEnd) cursor += voice.pitch * (frames - i);
                break;
            }
            cursor = std::fmod(cursor, clipFrames);
        }
        if (voice.gain > 0) {
            dst[i * 2] += voice.gain * clip.SampleAt(cursor, 0, voice.loop);
            dst[i * 2 + 1] += voice.gain * clip.SampleAt(cursor, 1, voice.loop);
        }
        cursor += voice.pitch;
    }
    return cursor;
}

double WrapPosition(const Voice& voice, double cursor) {
    const auto frames = static_cast<double>(voice.clip->frames());
    if (!voice.loop || frames <= 0) return cursor;
    cursor = std::fmod(cursor, frames);
    // fmod keeps the sign of its input, so a cursor at -30 in a 1000-frame loop becomes 970.
    return cursor < 0 ? cursor + frames : cursor;
}

double HeardPosition(const Voice& voice) {
    if (voice.ahead == 0) return voice.devicePosition;
    return WrapPosition(voice, voice.devicePosition - voice.ahead);
}

void Unalign(Voice& voice) {
    // Must come before `ahead` is cleared, because HeardPosition subtracts it.
    voice.devicePosition = HeardPosition(voice);
    voice.ahead = 0;
    voice.alignedTo = 0;
}

void SDLCALL MixCallback(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels);
    // Voices add to the buffer, so it has to start at zero; this also gives silence when the
    // callback returns early.
    std::fill(out, out + frames * AudioClip::kChannels, 0.0f);
    auto& mixer = Mixer();
    if (mixer.silenced) return;
    for (auto& voice : mixer.voices)
        if (!voice.paused) Resync(voice);
    // In chunks a shifter can take; a voice's own samples come out the same whatever the chunking.
    for (int start = 0; start < frames; start += GroupShifter::kChunk) {
        const int count = std::min(GroupShifter::kChunk, frames - start);
        float* chunk = out + start * AudioClip::kChannels;
        for (auto& [group, shifter] : mixer.shifters) shifter->Plan(mixer.voices);
        for (auto& voice : mixer.voices) {
            // A voice whose shifter takes it is left out here, so it is not also mixed directly.
            if (voice.paused || (voice.shifter && voice.shifter->TakesVoices())) continue;
            if (voice.ahead != 0) Unalign(voice);  // back from a shifter that wound down while it was paused
            voice.devicePosition = MixVoice(voice, voice.devicePosition, chunk, count, false);
            voice.playedFrames += count;
        }
        for (auto& [group, shifter] : mixer.shifters)
            shifter->Run(mixer.voices, chunk, count, mixer.shifterSerials);
    }
    // Clamped once, after everything is summed: voices at 0.8 and 0.6 reach 1.4 and are cut to 1,
    // while a later negative sample could still have brought the sum back into range.
    for (int i = 0; i < frames * AudioClip::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::audio_detail
