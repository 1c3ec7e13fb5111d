/*
 * Loads the solitaire table's clips by name and plays them as effects or looping music. The audio
 * sources are created on first use under the scene root and destroyed with the service. Music is
 * not started or stopped directly: PlayMusic and StopMusic record what is wanted in
 * SolitaireMusic, which compares that with the app's setting on every update. Music asked for
 * while the setting is off therefore starts once it is turned on.
 */
#include "games/cards_blocks/solitaire/AudioService.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"

namespace {
bool MusicSettingOn() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // Without player data the music counts as switched on.
    return !data || data->GetMusicSetting();
}
}  // namespace

// Keeps the music source where the table wants it: fading in to the asked volume while wanted and the
// app's music setting is on, fading out and stopping when no longer wanted, silent at once when the
// setting goes off.
class SolitaireMusic : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;

    void Want(float volume) {
        wanted_ = true;
        target_ = volume;
        // Clearing both flags makes Apply begin a new fade, even when music is already playing at
        // another volume.
        fadingIn_ = fadingOut_ = false;
        Apply();
    }
    void Release() {
        wanted_ = false;
        Apply();
    }
    void Update() override { Apply(); }

private:
    void Apply() {
        engine::AudioSource* music = source.get();
        if (!music) return;
        if (!MusicSettingOn()) {
            if (music->isPlaying()) music->Stop();
            // The wish and its volume are kept, so the music fades in again from silence when the
            // setting returns.
            fadingIn_ = fadingOut_ = false;
            return;
        }
        if (wanted_) {
            if (!music->isPlaying()) {
                music->SetVolume(0);
                music->Play();
                fadingIn_ = false;
            }
            // Apply runs on every update; the flag keeps it from restarting the same fade each
            // time.
            if (!fadingIn_) {
                music->FadeVolume(target_, AudioService::FadeDuration);
                fadingIn_ = true;
            }
            return;
        }
        fadingIn_ = false;
        if (!music->isPlaying()) return;
        // The first pass after a release starts the fade, and later passes wait for the volume to
        // reach 0 before stopping the source.
        if (!fadingOut_) {
            music->FadeVolume(0, AudioService::FadeDuration);
            fadingOut_ = true;
        } else if (music->volume() <= 0) {
            music->Stop();
            fadingOut_ = false;
        }
    }

    bool wanted_ = false;
    bool fadingIn_ = false;
    bool fadingOut_ = false;
    float target_ = 0;
};

AudioService::AudioService(const Audio::Config& config, engine::Transform* sceneRoot)
    : _sceneRoot(sceneRoot) {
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

// The new volumes apply from the next play call; music already running keeps its present target.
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
        engine::GameObject* holder = engine::GameObject::Create("SolitaireSfx", _sceneRoot.get());
        _effects = holder->AddComponent<engine::AudioSource>();
        _effects->playOnAwake = false;
    }
    // The shared source is moved to the camera before each effect, since the camera may have moved
    // since the last one.
    if (engine::Transform* camera = _camTransform.get())
        _effects->transform()->SetPosition(camera->position());
    _effects->PlayOneShot(clip, volume * _volumeSfx);
}

void AudioService::PlayMusic(const std::string& key, float volume) {
    std::shared_ptr<engine::AudioClip> clip = Find(key);
    // A product of 0 or less starts nothing and leaves any current music as it is.
    if (!clip || _volumeMusic * volume <= 0) return;
    if (!_music) {
        engine::GameObject* holder = engine::GameObject::Create("Music", _sceneRoot.get());
        _music = holder->AddComponent<engine::AudioSource>();
        _music->playOnAwake = false;
        _music->SetLoop(true);
        _music->SetVolume(0);
        _musicFades = holder->AddComponent<SolitaireMusic>();
        _musicFades->source = _music;
    }
    // Asking for the same clip again does not set it anew; only the target volume changes, through
    // a fade.
    if (_music->clip() != clip) _music->SetClip(clip);
    if (SolitaireMusic* fades = _musicFades.get()) fades->Want(_volumeMusic * volume);
}

void AudioService::StopMusic() {
    // Before the first PlayMusic there is no fader, and the call does nothing.
    if (SolitaireMusic* fades = _musicFades.get()) fades->Release();
}
