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

bool FailDevice(const char* what) {
    Log::Warn("audio: {} failed ({}); playing on the recording back end", what, SDL_GetError());
    CloseDevice();
    Mixer().backend = AudioBackend::RECORDING;
    return false;
}

}  // namespace

bool Audio::InitDevice() {
    auto& mixer = Mixer();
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

void Audio::Shutdown() {
    CloseDevice();
    auto& mixer = Mixer();
    mixer.voices.clear();
    mixer.events.clear();
    mixer.groupVolumes.clear();
    mixer.dataDirectory.clear();
    mixer.backend = AudioBackend::RECORDING;
    mixer.silenced = false;
    Runtime::RemoveSystem(mixer.frameSystemId);
    mixer.frameSystemId = 0;
    audio_detail::ClearClipCache();
}

void Audio::SetDataDirectory(const std::string& dir) {
    Mixer().dataDirectory = dir;
    audio_detail::ClearClipCache();
}

std::string Audio::DataDirectory() {
    const auto& dir = Mixer().dataDirectory;
    return dir.empty() ? engine::DataDirectory() : dir;
}

void Audio::SetGroupVolume(const std::string& group, float volume) {
    if (group.empty()) {
        Log::Error("audio: a group volume needs a group name");
        return;
    }
    if (!std::isfinite(volume)) {
        Log::Error("audio: group \"{}\" volume must be a number", group);
        return;
    }
    Mixer().groupVolumes[group] = std::clamp(volume, 0.0f, 1.0f);
    audio_detail::SyncAllVoices();
}

float Audio::GroupVolume(const std::string& group) {
    const auto& volumes = Mixer().groupVolumes;
    auto found = volumes.find(group);
    return found == volumes.end() ? 1.0f : found->second;
}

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
        state.time = static_cast<float>(voice.position / AudioClip::kSampleRate);
        state.oneShot = voice.oneShot;
        state.loop = voice.loop;
        state.paused = voice.paused;
        recording.voices.push_back(std::move(state));
    }
    return recording;
}

void Audio::ClearRecorded() {
    Mixer().events.clear();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kAudioReset{ResetStage::Engine, "audio", [] { Audio::Shutdown(); }};
}  // namespace

}  // namespace engine
