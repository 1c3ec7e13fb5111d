#pragma once
// Internal to engine/audio: the voice table shared by the frame clock (main thread) and the SDL device
// callback (audio thread). The main thread changes voices only under MixerLock; the callback runs with
// the same lock held by SDL.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/GroupShifter.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;

namespace audio_detail {

struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    Ref<AudioSource> source;  // main thread only
    std::string sourceName;   // kept for the stop event after the source is gone
    std::string group;
    bool oneShot = false;
    float volumeScale = 1;
    // Read by the callback.
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    float groupShift = 1;             // the group's pitch shift, as the recording lists it
    GroupShifter* shifter = nullptr;  // the group's shifter, if it ever had one
    double position = 0;              // clip frames, on the frame clock: decides the end
    double devicePosition = 0;        // the callback's own cursor, pulled back to `position` if it strays
    // Callback only. A shifted group reads its voices `ahead` clip frames past what is heard.
    double ahead = 0;
    uint64_t alignedTo = 0;   // the shifter run its cursor was primed for
    double playedFrames = 0;  // output frames mixed so far
};

struct MixerState {
    std::vector<Voice> voices;
    uint64_t nextVoiceId = 1;
    AudioBackend backend = AudioBackend::RECORDING;
    SDL_AudioDeviceID device = 0;
    bool openedAudioSubsystem = false;
    bool silenced = false;  // the app is suspended: the device plays nothing
    std::vector<AudioEvent> events;
    std::unordered_map<std::string, float> groupVolumes;
    std::unordered_map<std::string, float> groupPitchShifts;  // only factors other than 1
    // A group keeps its shifter once made (voices point at it); the callback owns its state.
    std::unordered_map<std::string, std::unique_ptr<GroupShifter>> shifters;
    std::unordered_map<float, int> shifterDelays;             // measured once per factor
    uint64_t shifterSerials = 0;                              // callback only
    std::unordered_map<std::string, std::string> parameters;  // exposed name -> group
    std::unordered_set<std::string> unknownParametersLogged;
    std::string dataDirectory;  // empty: the default
    int frameSystemId = 0;      // Runtime::Reset drops it: checked with Runtime::HasSystem
};

MixerState& Mixer();

// Holds the device lock while open (a no-op on the recording back end).
class MixerLock {
public:
    MixerLock();
    ~MixerLock();
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

uint64_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                    float volumeScale, double startFrame);
void StopVoice(uint64_t id);
void StopVoices(const AudioSource& source);
void PauseVoices(const AudioSource& source, bool paused);
// Pushes the source's volume, mute, pitch, loop and group to its voices at once.
void SyncVoices(const AudioSource& source);
void SyncAllVoices();
const Voice* FindVoice(uint64_t id);
void SeekVoice(uint64_t id, double frame);
bool AnyVoicePlaying(const AudioSource& source);

// Adds `frames` frames of the voice read from clip frame `cursor` (stepping by its pitch) to `dst`,
// stereo interleaved, and returns where it stopped. Past the end of a clip that does not loop it
// stops there, or with `countPastEnd` keeps counting through the silence.
double MixVoice(const Voice& voice, double cursor, float* dst, int frames, bool countPastEnd);
// A cursor brought into the clip for a looping voice.
double WrapPosition(const Voice& voice, double cursor);
// Where the voice is heard now (the device cursor less any read-ahead).
double HeardPosition(const Voice& voice);
// Moves the cursor back to what is heard and forgets the shifter run it was primed for.
void Unalign(Voice& voice);

// The per-frame step (registered lazily with the runtime) and the device's fill callback.
void AdvanceFrame();
void EnsureFrameSystem();
void SDLCALL MixCallback(void* userdata, Uint8* stream, int bytes);

}  // namespace audio_detail
}  // namespace engine
