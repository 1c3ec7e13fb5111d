#pragma once
// The per-scene effect player of a mini-game that brings its own clips: one source, a clip list
// addressed by index, silent while the player's sound effects are off (read once, when the scene
// starts). Its fades run on game time.
#include <vector>

#include "core/sound/SoundData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class SoundAll : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> fxSound;
    std::vector<AudioClipRef> audioClips;
    bool isNotSound = false;
    engine::Ref<engine::GameObject> objAudio;  // switched on when the scene runs without the master scene
    // The loop may start; authored true so the first PlaySoundLoop starts rather than stops.
    bool isPlayLoop = false;

    void Start() override;

    void PlayFxSound(int numAudio);
    void PlayFxSound(const AudioClipRef& audioclip);
    // A new clip cuts the one playing.
    void PlayFxSoundNext(int numAudio);
    // Plays only on an idle source: a clip is never cut.
    void PlayFxSoundContinues(int numAudio);
    // -1 fades the loop out, any other index starts it; starts and stops alternate.
    void PlaySoundLoop(int numAudio);
    // The same without alternation: every call acts.
    void PlaySoundLoop2(int numAudio);
    void StopFxSound();
    void PauseFxSound();
    void ResumeFxSound();

private:
    // Clip n, or null (with nothing played) for an index outside the list.
    AudioClipRef ClipAt(int numAudio) const;
    void FadeTo(float volume, float seconds);
};
