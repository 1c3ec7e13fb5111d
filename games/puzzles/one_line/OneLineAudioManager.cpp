/*
 * Loads one clip for each sound type, mutes the sources by the player's setting and plays clips
 * and stroke notes on request. Start fills the clip map that PlaySound looks in. The notes share
 * indexSound and dir, so SetupSound has to run at the start of a level for PlaySoundPipe to count
 * from the first note again.
 */
#include "games/puzzles/one_line/OneLineAudioManager.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"

namespace OnelineGame {

void AudioManager::Awake() {
    instance = this;
    soundVolume = engine::Prefs::GetFloat(kVolumeKey, 1.0f);
}

void AudioManager::Start() {
    // The first entry of a type wins; a later duplicate is not loaded.
    for (const AudioStruct& entry : listAudioStruct)
        if (!audioDic.contains(entry.type)) audioDic[entry.type] = engine::AudioClip::Load(entry.clip);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    const bool mute = data && !data->GetSoundSetting();
    for (const auto& source : {AS_SOUND, AS_MUSIC})
        if (source) source->SetMute(mute);
    for (const auto& source : listAudioSourcePlacePipe)
        if (source) source->SetMute(mute);
}

void AudioManager::OnDestroy() {
    // If another instance has taken the slot meanwhile, it stays.
    if (instance.get() == this) instance = nullptr;
}

void AudioManager::PlaySound(AudioClipType type) {
    const auto found = audioDic.find(type);
    if (found != audioDic.end() && found->second && AS_SOUND) AS_SOUND->PlayOneShot(found->second);
}

void AudioManager::SetupSound() {
    indexSound = 0;
    dir = engine::Random::Range(0.f, 1.f) > 0.5f ? 1 : -1;
    const auto instrument = static_cast<TypeInstrument>(engine::Random::Range(0, kTypeInstrumentCount));
    if (sBridge_SoundController) sBridge_SoundController->SetInstrument(instrument);
}

void AudioManager::PlaySoundPipe() {
    if (sBridge_SoundController) sBridge_SoundController->PlayNote(indexSound, dir);
    // The count goes on even with no note player attached, and it is not wrapped here.
    ++indexSound;
}

void AudioManager::ChangeSoundStatus() {
    // Anything above 0 counts as on: a stored 0.4 goes to 0, and the next press gives 1, not 0.4.
    soundVolume = soundVolume > 0 ? 0.f : 1.f;
    for (const auto& source : {AS_SOUND, AS_MUSIC})
        if (source) source->SetVolume(soundVolume);
    engine::Prefs::SetFloat(kVolumeKey, soundVolume);
}

}  // namespace OnelineGame
