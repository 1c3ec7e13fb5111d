#pragma once
// One Line's sound player: named clips played once on the sound source, every source muted with the
// player's sound setting, the scene's own volume toggle kept under "soundVolume", and the notes of the
// stroke on the stick bridge's note player: every change of the stroke plays the next note of a scale.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/voice/stick_bridge/SBridge_SoundController.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

enum class AudioClipType : int {
    LevelStart = 0,
    LevelSuccess = 1,
    LevelUp = 2,
    LightsOff = 3,
    LightsOn = 4,
    PlacePipe = 5
};

namespace OnelineGame {

struct AudioStruct {
    AudioClipType type = AudioClipType::LevelStart;
    std::string clip;  // clip id
};

class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> instance;
    static inline const std::string kVolumeKey = "soundVolume";

    engine::Ref<engine::AudioSource> AS_SOUND, AS_MUSIC;
    std::vector<engine::Ref<engine::AudioSource>> listAudioSourcePlacePipe;
    std::vector<AudioStruct> listAudioStruct;
    std::map<AudioClipType, std::shared_ptr<engine::AudioClip>> audioDic;
    float soundVolume = 1;
    engine::Ref<SBridge_SoundController> sBridge_SoundController;
    int indexSound = 0;  // the next note
    int dir = 1;         // 1 rising, -1 falling

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlaySound(AudioClipType type);
    // A level's notes: from the first, rising or falling at even odds, on one of the five instruments.
    void SetupSound();
    // The next note of the stroke; past the instrument's last note the scale starts again.
    void PlaySoundPipe();
    // The scene's sound button: volume 1 or 0 on the sound and music sources, stored.
    void ChangeSoundStatus();
    void ChangeMusicStatus() { ChangeSoundStatus(); }
};

}  // namespace OnelineGame
