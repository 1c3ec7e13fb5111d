#pragma once
// The solitaire's effects and music by clip name, on sources of the solitaire scene.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "games/cards_blocks/solitaire/IAudioService.h"

class SolitaireMusic;

class AudioService : public IAudioService {
public:
    static constexpr float FadeDuration = 2.0f;

    // Effects stay off for the whole scene when the player's sound setting is off as it loads. The
    // sources are made under `sceneRoot`, so they go with the solitaire scene.
    explicit AudioService(const Audio::Config& config, engine::Transform* sceneRoot = nullptr);
    ~AudioService() override;

    bool isNotSound = false;

    void SetVolume(float volume) override;
    void PlaySfx(const std::string& key, float volume) override;
    // Fades the music in to the channel volume x `volume` over FadeDuration, while the app's music
    // setting is on.
    void PlayMusic(const std::string& key, float volume) override;
    // Fades the music out over FadeDuration and stops it.
    void StopMusic() override;

    float volumeSfx() const { return _volumeSfx; }
    float volumeMusic() const { return _volumeMusic; }
    engine::AudioSource* music() const { return _music.get(); }

private:
    std::shared_ptr<engine::AudioClip> Find(const std::string& key) const;

    std::map<std::string, std::shared_ptr<engine::AudioClip>> _audioMap;
    engine::Ref<engine::Transform> _sceneRoot;
    engine::Ref<engine::Transform> _camTransform;
    engine::Ref<engine::AudioSource> _effects;  // one-shots, placed at the main camera
    engine::Ref<engine::AudioSource> _music;
    engine::Ref<SolitaireMusic> _musicFades;
    float _volumeMusic = 1;
    float _volumeSfx = 1;
};
