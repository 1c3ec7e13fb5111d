#pragma once
// The block puzzle's sound player: its click, win and lose sounds, the effects the rules ask for, and
// its two music loops, under three settings stored inverted ("isSoundEnabled" 0 means on). It lives
// with the block puzzle's scene, so its music never plays on over the lobby's, and it also obeys the
// app's own sound and music settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class AudioManager : public engine::Behaviour {
public:
    enum class MusicType { Lobby = 0, Gameplay = 1 };
    using StatusHandler = std::function<void(bool)>;

    static inline engine::Ref<AudioManager> Instance;
    static inline const char* kSoundKey = "isSoundEnabled";
    static inline const char* kMusicKey = "isMusicEnabled";
    static inline const char* kVibrationKey = "isVibrationEnabled";
    static inline const std::string kButtonClick = "button_click";
    static inline const std::string kGameOver = "game_over";
    static inline const std::string kGameWin = "game_win";
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kMusicDelaySeconds = 1;

    MusicType currentType = MusicType::Lobby;
    bool isSoundEnabled = true, isMusicEnabled = true, isVibrationEnabled = true;
    engine::Ref<engine::AudioSource> soundMusic;
    engine::Ref<engine::AudioSource> soundAudio;
    std::string clickSound = kButtonClick, gameOverSound = kGameOver, gameWinSound = kGameWin;
    std::string BGMusicMain = "music_block_lobby", BgGameplay = "music_block_gameplay";
    // Every clip played one-shot, in order.
    std::vector<std::string> played;

    // The three events, raised with the new state.
    static int OnSoundStatusChanged(StatusHandler handler) {
        return Add(soundHandlers(), std::move(handler));
    }
    static int OnMusicStatusChanged(StatusHandler handler) {
        return Add(musicHandlers(), std::move(handler));
    }
    static int OnVibrationStatusChanged(StatusHandler handler) {
        return Add(vibrationHandlers(), std::move(handler));
    }
    static void RemoveStatusHandler(int id);

    void Awake() override;
    void OnEnable() override { initAudioStatus(); }
    void Start() override;
    void OnDestroy() override;

    void initAudioStatus();
    void StartBGMusic();
    void ChangeMusicType(MusicType type);
    void PauseBGMusic();
    void ResumeBGMusic();
    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void ToggleVibrationStatus();
    void PlayButtonClickSound();
    void PlayGameOverSound();
    void PlayGameWinSound();
    void PlaySound(const std::string& clip);

    // The player's own setting and the app's together.
    bool SoundOn() const;
    bool MusicOn() const;

private:
    struct Handler {
        int id;
        StatusHandler call;
    };
    static std::vector<Handler>& soundHandlers();
    static std::vector<Handler>& musicHandlers();
    static std::vector<Handler>& vibrationHandlers();
    static int Add(std::vector<Handler>& list, StatusHandler handler);
    static void Raise(std::vector<Handler>& list, bool state);
    void PlayMusic(const std::string& clip);
};
