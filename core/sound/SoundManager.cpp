/*
 * Routes sound requests to four audio sources: music, two for one-shot effects and one for a
 * continuous loop. Ids are mapped to clips of the shared bank, and OneShot plays them on the
 * chosen channel, or does nothing when clip or channel is null. Start applies the player's
 * settings to volume and mute; music then fades between zero and bgVol.
 * RegisterSoundManagerTemplate builds the object with its bank and channels, and must have run
 * before the manager is created from that template.
 */
#include "core/sound/SoundManager.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/AudioTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {
constexpr float kMusicFadeSeconds = 1.f;
constexpr float kChickenFxVolume = 0.5f;

// Off sets both zero volume and mute; on undoes both, so a channel comes back at onVolume whatever
// its volume was before.
void ApplyFxSetting(engine::AudioSource* channel, bool isOn, float onVolume) {
    if (!channel) return;
    channel->SetVolume(isOn ? onVolume : 0.f);
    channel->SetMute(!isOn);
}
}  // namespace

std::string ToString(SoundManager::GameSound sound) {
    using S = SoundManager::GameSound;
    switch (sound) {
        case S::BGM:
            return "BGM";
        case S::Footstep:
            return "Footstep";
        case S::Spin:
            return "Spin";
        case S::Lobby:
            return "Lobby";
        case S::RewardClick:
            return "RewardClick";
        case S::Stamp_Acquired:
            return "Stamp_Acquired";
        case S::Stamp_Flying:
            return "Stamp_Flying";
        case S::Firework:
            return "Firework";
        case S::Story_Object_Appear:
            return "Story_Object_Appear";
        case S::Story_Open_Gift:
            return "Story_Open_Gift";
        case S::Bubble_Pop:
            return "Bubble_Pop";
    }
    // Reached just for a value outside the enumeration, such as one cast from an integer: 42 gives
    // "42".
    return std::to_string(static_cast<int>(sound));
}

void SoundManager::Start() {
    // Before the master scene exists there is no store object; the settings' defaults are on.
    PlayerDataManager* playerData = PlayerDataManager::Instance.get();
    SettingFxSound(playerData ? playerData->GetSoundSetting() : true);
    SettingMusic(playerData ? playerData->GetMusicSetting() : true);
    isPlayFootStep = false;
}

void SoundManager::SettingFxSound(bool isOn) {
    ApplyFxSetting(fxSound.get(), isOn, 1.f);
    ApplyFxSetting(fxSound2.get(), isOn, 1.f);
    ApplyFxSetting(fxSoundFootStep.get(), isOn, 1.f);
}

// Sets the same three channels as SettingFxSound, at half volume when on. Whichever of the two ran
// last wins, so a later SettingFxSound(true) brings them back to full volume.
void SoundManager::SetUpChickenSound(bool isOn) {
    ApplyFxSetting(fxSound.get(), isOn, kChickenFxVolume);
    ApplyFxSetting(fxSound2.get(), isOn, kChickenFxVolume);
    ApplyFxSetting(fxSoundFootStep.get(), isOn, kChickenFxVolume);
}

void SoundManager::SettingMusic(bool isOn) {
    // Kept as the target for later fades: music started while the setting is off fades from 0 to 0
    // and stays silent.
    bgVol = isOn ? 1.f : 0.f;
    // A fade-in still running would drag the volume back to the value it started for.
    musicFadeIn_.Kill();
    if (!bgMusic) return;
    bgMusic->SetVolume(bgVol);
    bgMusic->SetMute(!isOn);
}

// Starts a looping track from silence and fades it up to bgVol over one second. A null clip leaves
// the current music untouched.
void SoundManager::PlayBGM(const AudioClipRef& audioClip) {
    if (!bgMusic || !audioClip) return;
    bgMusic->SetLoop(true);
    bgMusic->SetClip(audioClip);
    bgMusic->SetVolume(0);
    // A pending fade-out dies here without stopping the channel.
    engine::Tweens::Kill(bgMusic.get());
    // Unscaled: the lobby music comes up even while an ad countdown holds the game at time scale 0.
    musicFadeIn_ = engine::DOFade(bgMusic.get(), bgVol, kMusicFadeSeconds).SetUpdate(true);
    bgMusic->Play();
}

// An index outside the list, or a missing bank, is ignored and the current track plays on.
void SoundManager::PlayBGM(int index) {
    if (!soundData || index < 0 || index >= static_cast<int>(soundData->AudioBgs.size())) return;
    PlayBGM(soundData->AudioBgs[static_cast<size_t>(index)]);
}

// The channel is stopped when the fade completes and not before, so the music is heard until it
// has faded out.
void SoundManager::FadeOutMusic() {
    if (!bgMusic) return;
    engine::AudioSource* music = bgMusic.get();
    // One writer at a time: a fade-in left running would fight the fade-out for the volume.
    engine::Tweens::Kill(music);
    // Game time: an interstitial countdown at time scale 0 holds the fade where it stands.
    engine::DOFade(music, 0.f, kMusicFadeSeconds).OnComplete([music] { music->Stop(); });
}

void SoundManager::PlayFxSound(GameSound soundEnum) {
    if (soundEnum == GameSound::BGM) return StopSound(GameSound::BGM);
    if (soundEnum == GameSound::Lobby) {
        if (!soundData || soundData->AudiosLobby.empty()) return;
        // Lobby is music, so it goes to the looping channel with a fade-in, and each call picks a
        // track at random. If the slot picked is empty, PlayBGM ignores it.
        return PlayBGM(engine::Random::Pick(soundData->AudiosLobby));
    }
    if (!soundData) return;
    switch (soundEnum) {
        case GameSound::Stamp_Acquired:
            return OneShot(fxSound, soundData->stampAcquired);
        case GameSound::Stamp_Flying:
            return OneShot(fxSound, soundData->stampFly);
        case GameSound::Firework:
            return OneShot(fxSound, soundData->firework);
        case GameSound::Story_Object_Appear:
            return OneShot(fxSound, soundData->storyObjectAppear);
        case GameSound::Story_Open_Gift:
            return OneShot(fxSound, soundData->storyOpenGift);
        case GameSound::Bubble_Pop:
            return OneShot(fxSound, soundData->bubblePop);
        default:
            return;  // Footstep, Spin and RewardClick have no clip
    }
}

// A result other than Win or Lose plays nothing.
void SoundManager::PlayFxSound(LevelResult soundEnum) {
    if (soundEnum == LevelResult::Win) PlaySoundWin();
    if (soundEnum == LevelResult::Lose) PlaySoundLose();
}

void SoundManager::PlayFxSound(const AudioClipRef& clip) {
    OneShot(fxSound, clip);
}

// Effects share a channel, so stopping Spin or RewardClick stops whatever fxSound is playing, not
// one clip. Ids that fall to the default, such as Firework, are left to play out.
void SoundManager::StopSound(GameSound soundEnum) {
    switch (soundEnum) {
        case GameSound::BGM:
        case GameSound::Lobby:
            return FadeOutMusic();
        case GameSound::Footstep:
            return StopFootStep();
        case GameSound::Spin:
        case GameSound::RewardClick:
            return StopFxSound();
        default:
            return;
    }
}

// The value is not looked at: this stops fxSound, while the win and lose jingles play on fxSound2
// and are stopped by StopFxSound2.
void SoundManager::StopSound(LevelResult) {
    StopFxSound();
}

void SoundManager::StopSound(TypeSoundIngame) {
    StopFxSound();
}

void SoundManager::RejectUnsupported(const std::string& valueName) {
    engine::Log::Error("{} is not supported", valueName);
}

void SoundManager::OneShot(const engine::Ref<engine::AudioSource>& channel, const AudioClipRef& clip) {
    if (!channel || !clip) return;
    channel->PlayOneShot(clip);
}

void SoundManager::PlayFxSound2(const AudioClipRef& clip) {
    OneShot(fxSound2, clip);
}

void SoundManager::PlaySoundWin() {
    if (soundData) OneShot(fxSound2, soundData->AudioWin);
}

void SoundManager::PlaySoundLose() {
    if (soundData) OneShot(fxSound2, soundData->AudioLose);
}

void SoundManager::PlaySoundButton() {
    if (soundData) OneShot(fxSound, soundData->AudioClickBtn);
}

void SoundManager::PlaySoundBubble() {
    if (soundData) OneShot(fxSound, soundData->AudioBubble);
}

void SoundManager::PlaySoundReward() {
    if (soundData) OneShot(fxSound, soundData->AudioReward);
}

void SoundManager::PlaySoundCamThan(int numCamThan) {
    if (!soundData || numCamThan < 0 || numCamThan >= static_cast<int>(soundData->AudioCamThans.size()))
        return;
    OneShot(fxSound, soundData->AudioCamThans[static_cast<size_t>(numCamThan)]);
}

void SoundManager::PlaySound5sOnly() {
    if (soundData) OneShot(fxSound2, soundData->Audio5sOnly);
}

void SoundManager::PlaySoundStampIn() {
    if (soundData) OneShot(fxSound, soundData->stampAcquired);
}

void SoundManager::PlaySoundStampFly() {
    if (soundData) OneShot(fxSound, soundData->stampFly);
}

void SoundManager::PlaySoundLoop(const AudioClipRef& audioClip) {
    // While the flag is set, further calls are ignored, even with another clip. To change loops,
    // call StopFootStep first.
    if (isPlayFootStep || !fxSoundFootStep || !audioClip) return;
    fxSoundFootStep->SetClip(audioClip);
    fxSoundFootStep->Play();
    isPlayFootStep = true;
}

void SoundManager::StopFootStep() {
    if (fxSoundFootStep) fxSoundFootStep->Stop();
    // Cleared even when there is no channel, so that the next PlaySoundLoop is not blocked.
    isPlayFootStep = false;
}

void SoundManager::StopFxSound() {
    if (fxSound && fxSound->isPlaying()) fxSound->Stop();
}

void SoundManager::StopFxSound2() {
    if (fxSound2 && fxSound2->isPlaying()) fxSound2->Stop();
}

// Vibration is on until the preference has been stored, as the default is 1; a stored value other
// than 1 reads as off.
bool SoundManager::IsOnVibration() const {
    return engine::Prefs::GetInt("OnVibration", 1) == 1;
}

namespace {
// Each channel gets its own child object under the root, so its volume, mute and clip are set
// apart from the others.
engine::AudioSource* MakeChannel(engine::GameObject& root, const char* name, const char* group, bool loop) {
    auto* object = engine::GameObject::Create(name, root.transform());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetLoop(loop);
    source->SetOutputGroup(group);
    return source;
}
}  // namespace

void RegisterSoundManagerTemplate() {
    engine::Templates::Register("SoundManager", [](engine::GameObject& root) {
        auto* data = root.AddComponent<SoundData>();
        // The result is not checked: with a faulty sound file the manager is still built, and the
        // clips that failed stay silent.
        LoadSoundData(*data);
        auto* manager = root.AddComponent<SoundManager>();
        manager->soundData = data;
        manager->audioMixer = "MainMixer";
        // The loop flag is true for music and footsteps, which run until stopped, and false for
        // the two effect channels.
        manager->bgMusic = MakeChannel(root, "bgMusic", "Music", true);
        manager->fxSound = MakeChannel(root, "fxSound", "SFX", false);
        manager->fxSound2 = MakeChannel(root, "fxSound2", "SFX", false);
        manager->fxSoundFootStep = MakeChannel(root, "fxSoundFootStep", "SFX", true);
    });
}
