/*
 * Controls sound output through one shared mixer state, which the SDL callback also uses while a
 * device is open. InitDevice moves from the recording back end to a real device, and a failure
 * falls back to recording. Group settings are checked, clamped and stored, then pushed to the
 * playing voices. Named parameters are a layer above group pitch shifts, and Recorded copies the
 * current state out for inspection.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace engine {

using audio_detail::Mixer;

namespace {

constexpr float kMinPitchShift = 0.25f;
constexpr float kMaxPitchShift = 4.0f;
constexpr size_t kMaxMeasuredFactors = 256;

// Does nothing when no device is open, so it can be called repeatedly. The SDL audio subsystem is
// shut down only if InitDevice started it; one started elsewhere is left running.
void CloseDevice() {
    auto& mixer = Mixer();
    if (mixer.device) {
        // Closing waits for a running callback, so no voice is read after this.
        SDL_CloseAudioDevice(mixer.device);
        mixer.device = 0;
    }
    if (mixer.openedAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer.openedAudioSubsystem = false;
    }
}

// The SDL error is logged before closing, since further SDL calls could replace it. The result is
// false in every case, so InitDevice can return it directly.
bool FailDevice(const char* what) {
    Log::Warn("audio: {} failed ({}); playing on the recording back end", what, SDL_GetError());
    CloseDevice();
    Mixer().backend = AudioBackend::RECORDING;
    return false;
}

}  // namespace

bool Audio::InitDevice() {
    auto& mixer = Mixer();
    // A second call keeps the open device and reports success.
    if (mixer.device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return FailDevice("starting SDL audio");
        mixer.openedAudioSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioClip::kChannels;
    wanted.samples = 1024;  // about 21 ms: short enough for taps, long enough not to starve
    wanted.callback = &audio_detail::MixCallback;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants, the callback always sees our format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) return FailDevice("opening the audio device");
    {
        SDL_LockAudioDevice(device);
        mixer.device = device;
        mixer.backend = AudioBackend::DEVICE;
        SDL_UnlockAudioDevice(device);
    }
    audio_detail::EnsureFrameSystem();
    // SDL opens a device paused, so the callback starts only here, after the mixer fields are set.
    SDL_PauseAudioDevice(device, 0);
    Log::Info("audio: playing on {}",
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "SDL audio");
    return true;
}

void Audio::InitRecording() {
    CloseDevice();
    Mixer().backend = AudioBackend::RECORDING;
}

AudioBackend Audio::Backend() {
    return Mixer().backend;
}

// The device goes first, so the callback cannot be reading voices or shifters while they are
// cleared.
void Audio::Shutdown() {
    CloseDevice();
    auto& mixer = Mixer();
    mixer.voices.clear();
    mixer.events.clear();
    mixer.groupVolumes.clear();
    mixer.groupPitchShifts.clear();
    mixer.shifters.clear();
    mixer.parameters.clear();
    mixer.unknownParametersLogged.clear();
    mixer.dataDirectory.clear();
    mixer.backend = AudioBackend::RECORDING;
    mixer.silenced = false;
    Runtime::RemoveSystem(mixer.frameSystemId);
    mixer.frameSystemId = 0;
    audio_detail::ClearClipCache();
}

void Audio::SetDataDirectory(const std::string& dir) {
    Mixer().dataDirectory = dir;
    // Cached clips are keyed by id alone, and the same id may name a different file in the new
    // folder.
    audio_detail::ClearClipCache();
}

std::string Audio::DataDirectory() {
    const auto& dir = Mixer().dataDirectory;
    // An empty setting means none was chosen. The engine:: prefix is needed because this method's
    // own name hides the free function.
    return dir.empty() ? engine::DataDirectory() : dir;
}

namespace {
// A group setting needs a group and a number; what is refused is said.
bool AcceptGroupValue(const std::string& group, float value, const char* what) {
    if (group.empty()) {
        Log::Error("audio: a group {} needs a group name", what);
        return false;
    }
    // Clamping would not catch NaN: its comparisons are all false, so NaN would pass through and
    // be stored.
    if (!std::isfinite(value)) {
        Log::Error("audio: group \"{}\" {} must be a number", group, what);
        return false;
    }
    return true;
}
}  // namespace

void Audio::SetGroupVolume(const std::string& group, float volume) {
    if (!AcceptGroupValue(group, volume, "volume")) return;
    // A volume of 1.5 is stored as 1, and -0.2 as 0.
    Mixer().groupVolumes[group] = std::clamp(volume, 0.0f, 1.0f);
    audio_detail::SyncAllVoices();
}

float Audio::GroupVolume(const std::string& group) {
    const auto& volumes = Mixer().groupVolumes;
    auto found = volumes.find(group);
    return found == volumes.end() ? 1.0f : found->second;
}

// Stores the clamped factor, then prepares the group's shifter outside the lock and publishes it
// inside. A factor of 8 becomes 4. Setting 1 removes the stored factor, but a shifter that already
// exists is kept and set to 1.
void Audio::SetGroupPitchShift(const std::string& group, float factor) {
    if (!AcceptGroupValue(group, factor, "pitch shift")) return;
    factor = std::clamp(factor, kMinPitchShift, kMaxPitchShift);
    auto& mixer = Mixer();
    if (factor == 1.0f)
        mixer.groupPitchShifts.erase(group);
    else
        mixer.groupPitchShifts[group] = factor;
    auto found = mixer.shifters.find(group);
    if (found == mixer.shifters.end() && factor == 1.0f) return;
    // Made here, not on the audio thread: the processors allocate, and measuring the delay takes a
    // millisecond or so the first time a factor is used.
    std::unique_ptr<audio_detail::GroupShifter> made;
    if (found == mixer.shifters.end()) made = std::make_unique<audio_detail::GroupShifter>();
    // Delays are shared by all groups and looked up by exact factor, so a repeated factor costs no
    // new measurement. A new factor arriving when 256 are held empties the whole table first.
    auto delay = mixer.shifterDelays.find(factor);
    if (delay == mixer.shifterDelays.end() && mixer.shifterDelays.size() >= kMaxMeasuredFactors)
        mixer.shifterDelays.clear();  // a factor swept by the frame should not grow this for ever
    if (delay == mixer.shifterDelays.end())
        delay = mixer.shifterDelays.emplace(factor, audio_detail::MeasureShifterDelay(factor)).first;
    {
        // Factor and delay change together under the lock, so the mixing thread never pairs a new
        // factor with the old delay.
        audio_detail::MixerLock lock;
        if (made) found = mixer.shifters.emplace(group, std::move(made)).first;
        found->second->factor = factor;
        found->second->delayFrames = delay->second;
    }
    audio_detail::SyncAllVoices();
}

float Audio::GroupPitchShift(const std::string& group) {
    const auto& shifts = Mixer().groupPitchShifts;
    auto found = shifts.find(group);
    return found == shifts.end() ? 1.0f : found->second;
}

void Audio::ExposeGroupParameter(const std::string& group, const std::string& name) {
    if (group.empty() || name.empty()) {
        Log::Error("audio: an exposed parameter needs a group and a name (got \"{}\", \"{}\")", group, name);
        return;
    }
    // Exposing a name again moves it to the new group; several names may share one group.
    Mixer().parameters[name] = group;
}

namespace {
const std::string* ParameterGroup(const std::string& name) {
    auto& mixer = Mixer();
    auto found = mixer.parameters.find(name);
    if (found != mixer.parameters.end()) return &found->second;
    // insert reports true only the first time a name is added, which limits the error to one per
    // name until Shutdown. A name exposed later is found above and works normally.
    if (mixer.unknownParametersLogged.insert(name).second)
        Log::Error("audio: no group exposes a parameter named \"{}\"", name);
    return nullptr;
}
}  // namespace

bool Audio::SetFloat(const std::string& name, float value) {
    const std::string* group = ParameterGroup(name);
    if (!group) return false;
    // Checked here as well because SetGroupPitchShift returns nothing, so its refusal could not
    // reach the caller.
    if (!std::isfinite(value)) {
        Log::Error("audio: parameter \"{}\" must be a number", name);
        return false;
    }
    SetGroupPitchShift(*group, value);
    return true;
}

bool Audio::GetFloat(const std::string& name, float& value) {
    const std::string* group = ParameterGroup(name);
    if (!group) return false;
    // Reads the stored, clamped factor: after SetFloat with 10 this gives 4. For an unknown name
    // the caller's value is left untouched.
    value = GroupPitchShift(*group);
    return true;
}

// The result is a copy, so later mixer changes do not alter it.
AudioRecording Audio::Recorded() {
    const auto& mixer = Mixer();
    AudioRecording recording;
    recording.events = mixer.events;
    for (const auto& voice : mixer.voices) {
        AudioVoiceState state;
        state.source = voice.sourceName;
        state.clip = voice.clip->id();
        state.group = voice.group;
        state.volume = voice.gain;
        state.pitch = voice.pitch;
        state.groupShift = voice.groupShift;
        // Position counts frames, so 96000 at 48 kHz reads as 2 seconds.
        state.time = static_cast<float>(voice.position / AudioClip::kSampleRate);
        state.oneShot = voice.oneShot;
        state.loop = voice.loop;
        state.paused = voice.paused;
        recording.voices.push_back(std::move(state));
    }
    return recording;
}

// Empties only the event log; playing voices still appear in the next Recorded call.
void Audio::ClearRecorded() {
    Mixer().events.clear();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kAudioReset{ResetStage::Engine, "audio", [] { Audio::Shutdown(); }};
}  // namespace

}  // namespace engine
