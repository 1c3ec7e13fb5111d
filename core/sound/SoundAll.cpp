/*
 * Plays clips by list index through one audio source, as one-shots or as a clip set on the source
 * and faded in and out. Start reads the sound setting into isNotSound, which then gates every play
 * and loop call, while stop, pause and resume ignore it. Volume changes go through FadeTo, so at
 * most one fade started here runs on the source.
 */
#include "core/sound/SoundAll.h"

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/tween/AudioTweens.h"

namespace {
constexpr int kStopLoop = -1;
constexpr float kLoopOutSeconds = 1.f;
constexpr float kLoopInSeconds = 0.5f;
}  // namespace

void SoundAll::Start() {
    if (!GameManager::Instance && objAudio) objAudio->SetActive(true);
    PlayerDataManager* playerData = PlayerDataManager::Instance.get();
    // The flag is the setting inverted; without player data, sound counts as on.
    isNotSound = playerData ? !playerData->GetSoundSetting() : false;
}

AudioClipRef SoundAll::ClipAt(int numAudio) const {
    if (numAudio < 0 || numAudio >= static_cast<int>(audioClips.size())) return nullptr;
    return audioClips[static_cast<size_t>(numAudio)];
}

// Kills the source's running tween first, so that two fades never pull the volume in different
// directions. Callers must have checked fxSound, as it is not checked here.
void SoundAll::FadeTo(float volume, float seconds) {
    engine::AudioSource* source = fxSound.get();
    engine::Tweens::Kill(source);
    engine::DOFade(source, volume, seconds);
}

void SoundAll::PlayFxSound(int numAudio) {
    if (isNotSound) return;
    PlayFxSound(ClipAt(numAudio));
}

void SoundAll::PlayFxSound(const AudioClipRef& audioclip) {
    if (isNotSound || !fxSound || !audioclip) return;
    fxSound->PlayOneShot(audioclip);
}

void SoundAll::PlayFxSoundNext(int numAudio) {
    AudioClipRef clip = ClipAt(numAudio);
    if (isNotSound || !fxSound || !clip) return;
    if (fxSound->isPlaying()) fxSound->Stop();
    fxSound->PlayOneShot(clip);
}

void SoundAll::PlayFxSoundContinues(int numAudio) {
    AudioClipRef clip = ClipAt(numAudio);
    if (isNotSound || !fxSound || !clip || fxSound->isPlaying()) return;
    fxSound->PlayOneShot(clip);
}

// isPlayLoop true means the loop is stopped and a start is allowed. After a start a second index
// is ignored until -1 comes, and a second -1 is ignored until the next start.
void SoundAll::PlaySoundLoop(int numAudio) {
    if (isNotSound || !fxSound) return;
    if (numAudio == kStopLoop) {
        if (isPlayLoop) return;
        isPlayLoop = true;
        FadeTo(0, kLoopOutSeconds);  // the source plays on, silent
        return;
    }
    AudioClipRef clip = ClipAt(numAudio);
    // An index without a clip returns before the flag changes, so a later valid index can still
    // start the loop.
    if (!isPlayLoop || !clip) return;
    fxSound->SetClip(clip);
    isPlayLoop = false;
    if (fxSound->volume() != 1.f) FadeTo(1, kLoopInSeconds);
    fxSound->Play();
}

void SoundAll::PlaySoundLoop2(int numAudio) {
    if (isNotSound || !fxSound) return;
    if (numAudio == kStopLoop) {
        FadeTo(0, kLoopOutSeconds);
        return;
    }
    AudioClipRef clip = ClipAt(numAudio);
    if (!clip) return;
    fxSound->SetClip(clip);
    if (fxSound->volume() != 1.f) FadeTo(1, kLoopInSeconds);
    fxSound->Play();
}

void SoundAll::StopFxSound() {
    if (fxSound) fxSound->Stop();
}

void SoundAll::PauseFxSound() {
    if (fxSound) fxSound->Pause();
}

void SoundAll::ResumeFxSound() {
    if (fxSound) fxSound->UnPause();
}
