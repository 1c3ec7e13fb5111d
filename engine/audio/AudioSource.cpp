/*
 * Turns play, pause, seek and fade calls on a scene object into operations on the mixer's voices.
 * The source keeps its own settings and passes them on with SyncVoices after each change, so
 * voices already sounding follow. The main clip's voice is remembered by id in mainVoice_;
 * one-shots keep no id here and are reached only through calls that take the whole source. While
 * no main voice exists, startTime_ holds the position for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
std::string OwnerName(const AudioSource& source) {
    return source.gameObject() ? source.gameObject()->name : std::string("?");
}
}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (mainVoice_) {
        audio_detail::StopVoice(mainVoice_);
        mainVoice_ = 0;
    }
    // A start time chosen for the old clip means nothing in the new one, so the next Play begins
    // at 0.
    startTime_ = 0;
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Error("audio: {} volume must be a number", OwnerName(*this));
        return;
    }
    fading_ = false;  // a volume set by hand wins over a fade in progress
    ApplyVolume(volume);
}

// Shared by SetVolume and the fade in Update. It leaves fading_ alone, so a fade step doesn't
// cancel its own fade.
void AudioSource::ApplyVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    audio_detail::SyncVoices(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    audio_detail::SyncVoices(*this);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::Error("audio: {} pitch must be a number", OwnerName(*this));
        return;
    }
    pitch_ = std::max(pitch, 0.0f);
    audio_detail::SyncVoices(*this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    audio_detail::SyncVoices(*this);
}

void AudioSource::SetOutputGroup(std::string group) {
    outputGroup_ = std::move(group);
    audio_detail::SyncVoices(*this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("audio: {} on {} ignored: the source is disabled or its object inactive", what,
              OwnerName(*this));
    return false;
}

void AudioSource::Play() {
    // mainVoice_ can still hold the id of a voice that has ended, so only one the mixer still
    // finds is resumed; otherwise Play goes on to a fresh start.
    if (paused_ && audio_detail::FindVoice(mainVoice_)) {
        UnPause();
        return;
    }
    if (!clip_) {
        Log::Warn("audio: {} has no clip to play", OwnerName(*this));
        return;
    }
    if (!CanPlay("Play")) return;
    if (paused_) UnPause();  // one-shots held by the pause go on with the new start
    if (mainVoice_) audio_detail::StopVoice(mainVoice_);
    // Seconds become clip frames: SetTime(1.5) while stopped starts the voice at frame 72000. The
    // start time serves once and is then cleared.
    mainVoice_ = audio_detail::StartVoice(*this, clip_, false, 1.0f,
                                          static_cast<double>(startTime_) * AudioClip::kSampleRate);
    startTime_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warn("audio: PlayOneShot on {} without a clip", OwnerName(*this));
        return;
    }
    if (!std::isfinite(volumeScale)) {
        Log::Error("audio: PlayOneShot on {}: volume scale must be a number", OwnerName(*this));
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    audio_detail::StartVoice(*this, std::move(clip), true, std::max(volumeScale, 0.0f), 0.0);
}

void AudioSource::Stop() {
    audio_detail::StopVoices(*this);
    mainVoice_ = 0;
    paused_ = false;
    startTime_ = 0;
}

void AudioSource::Pause() {
    paused_ = true;
    audio_detail::PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    audio_detail::PauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
    return audio_detail::AnyVoicePlaying(*this);
}

float AudioSource::time() const {
    if (const auto* voice = audio_detail::FindVoice(mainVoice_))
        return static_cast<float>(voice->position / AudioClip::kSampleRate);
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error("audio: {} time must be a number of seconds from 0", OwnerName(*this));
        return;
    }
    if (clip_ && seconds > clip_->length()) {
        Log::Warn("audio: {} time {} is past the end of \"{}\" ({} s)", OwnerName(*this), seconds,
                  clip_->id(), clip_->length());
        seconds = clip_->length();
    }
    if (audio_detail::FindVoice(mainVoice_))
        audio_detail::SeekVoice(mainVoice_, static_cast<double>(seconds) * AudioClip::kSampleRate);
    else
        startTime_ = seconds;
}

void AudioSource::FadeVolume(float to, float seconds, bool unscaled) {
    if (!std::isfinite(to) || !std::isfinite(seconds)) {
        Log::Error("audio: {} fade needs a target volume and a duration", OwnerName(*this));
        return;
    }
    // Handling a zero or negative duration here also keeps Update from dividing by zero.
    if (seconds <= 0) {
        SetVolume(to);
        return;
    }
    fading_ = true;
    fadeUnscaled_ = unscaled;
    // Starting from the present volume lets a new fade take over from a running one without a
    // jump.
    fadeFrom_ = volume_;
    fadeTo_ = std::clamp(to, 0.0f, 1.0f);
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

// Stop also clears the pause and the start time, so enabling again with playOnAwake plays from the
// beginning.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!fading_) return;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime : Time::deltaTime;
    // The cap keeps a long frame from overshooting. Fading from 1 to 0.2 over 2 seconds, 0.5
    // seconds in gives progress 0.25 and volume 0.8.
    const float progress = std::min(fadeElapsed_ / fadeSeconds_, 1.0f);
    ApplyVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * progress);
    if (progress >= 1.0f) fading_ = false;
}

}  // namespace engine
