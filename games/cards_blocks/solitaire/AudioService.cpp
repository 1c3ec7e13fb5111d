#include "games/cards_blocks/solitaire/AudioService.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"

AudioService::AudioService(const Audio::Config& config) {
    for (const std::string& name : config.AudioClips)
        if (auto clip = engine::AudioClip::Load(name)) _audioMap[name] = std::move(clip);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    isNotSound = data && !data->GetSoundSetting();
}

AudioService::~AudioService() {
    if (engine::AudioSource* effects = _effects.get()) engine::Destroy(effects->gameObject());
    if (engine::AudioSource* music = _music.get()) engine::Destroy(music->gameObject());
}

std::shared_ptr<engine::AudioClip> AudioService::Find(const std::string& key) const {
    const auto found = _audioMap.find(key);
    if (found != _audioMap.end()) return found->second;
    engine::Log::Warn("Couldn't find '{}' AudioClip.", key);
    return nullptr;
}

void AudioService::SetVolume(float volume) {
    _volumeMusic = volume;
    _volumeSfx = volume;
}

void AudioService::PlaySfx(const std::string& key, float volume) {
    if (isNotSound) return;
    std::shared_ptr<engine::AudioClip> clip = Find(key);
    if (!clip) return;
    if (!_camTransform) {
        if (engine::Camera* camera = engine::Camera::main()) _camTransform = camera->transform();
    }
    if (!_effects) {
        engine::GameObject* holder = engine::GameObject::Create("SolitaireSfx");
        _effects = holder->AddComponent<engine::AudioSource>();
        _effects->playOnAwake = false;
    }
    if (engine::Transform* camera = _camTransform.get())
        _effects->transform()->SetPosition(camera->position());
    _effects->PlayOneShot(clip, volume * _volumeSfx);
}

void AudioService::PlayMusic(const std::string& key, float volume) {
    std::shared_ptr<engine::AudioClip> clip = Find(key);
    if (!clip || _volumeMusic * volume <= 0) return;
    if (!_music) {
        // Created silent: the table fades it in when play begins.
        engine::GameObject* holder = engine::GameObject::Create("Music");
        _music = holder->AddComponent<engine::AudioSource>();
        _music->playOnAwake = false;
        _music->SetLoop(true);
        _music->SetVolume(0);
        _music->SetClip(clip);
        _music->Play();
        return;
    }
    _music->SetClip(clip);
}

void AudioService::StopMusic() {
    if (engine::AudioSource* music = _music.get()) music->FadeVolume(0, FadeDuration);
}
