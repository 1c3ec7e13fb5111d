#pragma once
// One Line's sound player: named clips played once on the sound source, every source muted with the
// player's sound setting, and the scene's own volume toggle kept under "soundVolume".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlaySound(AudioClipType type);
    // The scene's sound button: volume 1 or 0 on the sound and music sources, stored.
    void ChangeSoundStatus();
    void ChangeMusicStatus() { ChangeSoundStatus(); }
};

}  // namespace OnelineGame
