/*
 * Plays the block puzzle's music and effects and tells listeners when one of its three settings
 * changes. Enabling the component reads the stored settings, Start schedules the first music, and
 * each toggle stores, flips and then announces its flag. The listener lists are static, so they
 * outlive the scene's manager and serve whichever instance comes next. The click, win and lose
 * sounds all go through PlaySound, where the settings are checked.
 */
#include "games/cards_blocks/block_puzzle/AudioManager.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

namespace {
// Ids count up from 1 across all three lists and are not reused, so 0 never names a listener.
int nextHandlerId = 1;
}

// A list inside a function is built on first use, so a listener can register even while other
// files' statics are still being set up.
std::vector<AudioManager::Handler>& AudioManager::soundHandlers() {
    static std::vector<Handler> list;
    return list;
}
std::vector<AudioManager::Handler>& AudioManager::musicHandlers() {
    static std::vector<Handler> list;
    return list;
}
std::vector<AudioManager::Handler>& AudioManager::vibrationHandlers() {
    static std::vector<Handler> list;
    return list;
}

int AudioManager::Add(std::vector<Handler>& list, StatusHandler handler) {
    list.push_back({nextHandlerId, std::move(handler)});
    return nextHandlerId++;
}

// Since an id is unique across the lists, the caller need not say which event it belonged to. An
// unknown id removes nothing.
void AudioManager::RemoveStatusHandler(int id) {
    for (auto* list : {&soundHandlers(), &musicHandlers(), &vibrationHandlers()})
        std::erase_if(*list, [id](const Handler& h) { return h.id == id; });
}

// Because the calls run over a copy, a handler removed during the round is still called in it, and
// one added waits for the next.
void AudioManager::Raise(std::vector<Handler>& list, bool state) {
    const auto handlers = list;  // a handler may remove itself
    for (const auto& handler : handlers) handler.call(state);
}

void AudioManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AudioManager::Start() {
    // StartBGMusic checks again when the delay ends, so music already started by then, such as by
    // choosing a mode, is not cut off.
    Invoke(kMusicDelaySeconds, [this] { StartBGMusic(); });
}

void AudioManager::OnDestroy() {
    // A duplicate rejected in Awake is destroyed too, and it must not clear the reference to the
    // one that stays.
    if (Instance.get() == this) Instance = nullptr;
}

bool AudioManager::SoundOn() const {
    // Without player data, the puzzle's own flag decides alone.
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return isSoundEnabled && (!data || data->GetSoundSetting());
}

bool AudioManager::MusicOn() const {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return isMusicEnabled && (!data || data->GetMusicSetting());
}

void AudioManager::initAudioStatus() {
    // Stored 0 means on: a fresh install has everything on.
    isSoundEnabled = engine::Prefs::GetInt(kSoundKey, 0) == 0;
    isMusicEnabled = engine::Prefs::GetInt(kMusicKey, 0) == 0;
    isVibrationEnabled = engine::Prefs::GetInt(kVibrationKey, 0) == 0;
    // Only settings that are off are announced; listeners are expected to start from on.
    if (!isSoundEnabled) Raise(soundHandlers(), false);
    if (!isMusicEnabled) Raise(musicHandlers(), false);
    if (!isVibrationEnabled) Raise(vibrationHandlers(), false);
}

void AudioManager::PlayMusic(const std::string& clip) {
    if (!soundMusic) return;
    soundMusic->SetVolume(0);
    soundMusic->SetClip(engine::AudioClip::Load(clip));
    soundMusic->SetLoop(true);
    soundMusic->Play();
    soundMusic->FadeVolume(kMusicVolume, kFadeSeconds);
}

void AudioManager::StartBGMusic() {
    if (!MusicOn() || !soundMusic || soundMusic->isPlaying()) return;
    PlayMusic(BGMusicMain);
}

void AudioManager::ChangeMusicType(MusicType type) {
    currentType = type;
    PlayMusic(type == MusicType::Gameplay ? BgGameplay : BGMusicMain);
}

void AudioManager::PauseBGMusic() {
    if (soundMusic && soundMusic->isPlaying()) soundMusic->Pause();
}

void AudioManager::ResumeBGMusic() {
    if (soundMusic && !soundMusic->isPlaying()) soundMusic->UnPause();
}

void AudioManager::ToggleSoundStatus() {
    // Stores before flipping: with sound on it writes 1, which initAudioStatus reads back as off.
    // Written after the flip, the stored value would be inverted.
    engine::Prefs::SetInt(kSoundKey, isSoundEnabled ? 1 : 0);
    isSoundEnabled = !isSoundEnabled;
    Raise(soundHandlers(), isSoundEnabled);
}

void AudioManager::ToggleVibrationStatus() {
    engine::Prefs::SetInt(kVibrationKey, isVibrationEnabled ? 1 : 0);
    isVibrationEnabled = !isVibrationEnabled;
    Raise(vibrationHandlers(), isVibrationEnabled);
}

void AudioManager::ToggleMusicStatus() {
    engine::Prefs::SetInt(kMusicKey, isMusicEnabled ? 1 : 0);
    isMusicEnabled = !isMusicEnabled;
    Raise(musicHandlers(), isMusicEnabled);
    if (isMusicEnabled)
        ChangeMusicType(currentType);
    else
        PauseBGMusic();
}

void AudioManager::PlaySound(const std::string& clip) {
    if (!SoundOn() || clip.empty()) return;
    // Sounds that are muted or have no name are not recorded, but one is recorded even without an
    // audio source.
    played.push_back(clip);
    if (soundAudio) soundAudio->PlayOneShot(engine::AudioClip::Load(clip));
}

void AudioManager::PlayButtonClickSound() {
    PlaySound(clickSound);
}
void AudioManager::PlayGameOverSound() {
    PlaySound(gameOverSound);
}
void AudioManager::PlayGameWinSound() {
    PlaySound(gameWinSound);
}

namespace {
// A fresh process has no listeners.
const engine::ResetHook kAudioManagerReset{engine::ResetStage::Game, "block puzzle sound listeners", [] {
                                               // With three listeners ever added, nextHandlerId is
                                               // 4 and ids 1 to 3 are removed.
                                               for (int id = 1; id < nextHandlerId; ++id)
                                                   AudioManager::RemoveStatusHandler(id);
                                           }};
}  // namespace
