#pragma once
// A sound emitter on a scene object: one main clip (Play, Stop, Pause, loop, seek) plus any number of
// overlapping one-shots. Volume, mute, pitch and the output group apply to both. A source whose object
// is deactivated or destroyed (or that is disabled) falls silent.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    // Plays the clip each time the source becomes enabled (first activation included).
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main clip (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; cancels a running fade
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Playback rate: 2 plays twice as fast and an octave higher. Never negative.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }  // the main clip only; one-shots never loop
    void SetLoop(bool loop);
    const std::string& outputGroup() const { return outputGroup_; }  // empty: no group
    void SetOutputGroup(std::string group);

    // Starts the main clip from the beginning (or from a time set while stopped), restarting it if it
    // plays. On a paused source it resumes instead, like UnPause.
    void Play();
    // Plays a clip once beside whatever already plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // True while the main clip or any one-shot is playing (not while paused).
    bool isPlaying() const;
    // The main clip's position in seconds of the clip (a pitch of 2 moves it twice as fast).
    float time() const;
    void SetTime(float seconds);

    // Moves the volume linearly to `to` over `seconds`. A scaled fade stands still at time scale 0;
    // an unscaled one runs on real frame time.
    void FadeVolume(float to, float seconds, bool unscaled = false);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyVolume(float volume);
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    bool loop_ = false;
    std::string outputGroup_;

    uint64_t mainVoice_ = 0;
    bool paused_ = false;
    float startTime_ = 0;  // where the next Play starts

    bool fading_ = false;
    bool fadeUnscaled_ = false;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeSeconds_ = 0, fadeElapsed_ = 0;
};

}  // namespace engine
