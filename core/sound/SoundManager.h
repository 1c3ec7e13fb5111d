#pragma once
// The app-wide audio player: one looping music channel with fades, two one-shot effect channels and
// one loop channel, the shared clip bank, and the id table the lobby and the controller play by.
// Created on first use from the template "SoundManager" and kept across scene loads.
#include <string>
#include <type_traits>

#include "core/game_manager/GameTypes.h"
#include "core/helpers/Singleton.h"
#include "core/sound/SoundData.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

enum class TypeSoundIngame : int { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

class SoundManager : public Singleton<SoundManager> {
public:
    static inline const SingletonAttribute singletonAttribute{"SoundManager", true};

    enum class GameSound : int {
        BGM = 0,
        Footstep = 1,
        Spin = 2,
        Lobby = 3,
        RewardClick = 4,
        Stamp_Acquired = 5,
        Stamp_Flying = 6,
        Firework = 7,
        Story_Object_Appear = 8,
        Story_Open_Gift = 9,
        Bubble_Pop = 10,
    };

    engine::Ref<SoundData> soundData;
    std::string audioMixer;  // the authored mixer's name; nothing routes through it
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> fxSound;          // clicks, rewards, stamps, praise, game clips
    engine::Ref<engine::AudioSource> fxSound2;         // jingles, the 5-second warning, decoration
    engine::Ref<engine::AudioSource> fxSoundFootStep;  // one continuous loop at a time
    float bgVol = 0;  // 1 with music on, 0 with music off; 0 until the settings are applied
    bool isPlayFootStep = false;

    void Start() override;

    void SettingFxSound(bool isOn);
    void SettingMusic(bool isOn);
    void SetUpChickenSound(bool isOn);

    void PlayBGM(const AudioClipRef& audioClip);
    void PlayBGM(int index);
    void PlayBGMDecor(const AudioClipRef& audioClip) { PlayBGM(audioClip); }
    void PlayBGMIng(const AudioClipRef& audioClip) { PlayBGM(audioClip); }

    void PlayFxSound(GameSound soundEnum);
    void PlayFxSound(LevelResult soundEnum);
    void PlayFxSound(const AudioClipRef& clip);
    void StopSound(GameSound soundEnum);
    void StopSound(LevelResult soundEnum);
    void StopSound(TypeSoundIngame soundEnum);
    // Ids of any other enumeration are refused with "<value> is not supported"; nothing plays.
    template <class E>
    requires std::is_enum_v<E>
    void PlayFxSound(E soundEnum) { RejectUnsupported(ForeignEnumName(soundEnum)); }
    template <class E>
    requires std::is_enum_v<E>
    void StopSound(E soundEnum) { RejectUnsupported(ForeignEnumName(soundEnum)); }

    void PlayFxSound2(const AudioClipRef& clip);
    void PlayFxSoundDecor(const AudioClipRef& clip) { PlayFxSound2(clip); }
    void PlaySoundWin();
    void PlaySoundLose();
    void PlaySoundButton();
    void PlaySoundBubble();
    void PlaySoundReward();
    void PlaySoundCamThan(int numCamThan);
    void PlaySound5sOnly();
    void PlaySoundStampIn();
    void PlaySoundStampFly();
    void PlaySoundSpin() {}
    void PlaySoundLoop(const AudioClipRef& audioClip);
    void StopFootStep();
    void StopFxSound();
    void StopFxSound2();

    bool IsOnVibration() const;

private:
    template <class E>
    static std::string ForeignEnumName(E value) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
    }
    static void RejectUnsupported(const std::string& valueName);
    void OneShot(const engine::Ref<engine::AudioSource>& channel, const AudioClipRef& clip);
    void FadeOutMusic();
    engine::Tween musicFadeIn_;
};

std::string ToString(SoundManager::GameSound sound);

// Registers the template the sound manager creates itself from (its four channels and the clip bank).
void RegisterSoundManagerTemplate();
