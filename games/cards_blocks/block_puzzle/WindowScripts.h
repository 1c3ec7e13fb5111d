#pragma once
// The block puzzle scene's own windows: the help popup, the game-over, win and lose windows and the
// pause window. The live game opens only the help popup of these; the scene carries the others.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HelpPopup : public engine::Behaviour {
public:
    void OnCloseButtonPressed();
    // Closed, it starts the board's basic help.
    void OnDisable() override;
};

class GameOver : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtScore, txtBestScore, txtCoinReward;
    int coinReward = 0;

    // The best of the mode, the score taking its place when it reaches it.
    void SetLevelScore(int score, int reward);
    void OnEnable() override;
    void OnHomeButtonPressed();
    void OnReplayButtonPressed();
    void ResetGame();
    void ShowInterstitial() {}
    static constexpr float kResetSeconds = 0.1f;
};

class WinPopup : public engine::Behaviour {
public:
    static constexpr float kTickSeconds = 0.15f;
    static constexpr float kRateDelaySeconds = 0.5f;
    static inline const char* kShowRateKey = "showRate";

    engine::Ref<engine::Button> btnHome, btnNext;
    engine::Ref<engine::GameObject> slider1, slider2, slider3;
    engine::Ref<engine::Text> txtLevel, txtScore;
    engine::Ref<engine::GameObject> targetScoreBox, targetBlockBox;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Ref<engine::GameObject>>
        targetBlocks;  // goal slots; the first child's image is the icon
    std::vector<engine::Ref<engine::GameObject>> tickBlocks;

    // The next level unlocked (never past the one after the level won), then Init.
    void OnEnable() override;
    void Init();
    void OnClickBtnHome();
    void OnClickBtnNext();

private:
    engine::Routine ShowTicks(int count);
};

class LosePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Button> btnHome, btnRestar;

    void OnEnable() override;
    void OnDisable() override;
    void OnHomeButtonPressed();
    void OnRestartButtonPressed();
    void Show(bool isShow) { gameObject()->SetActive(isShow); }

private:
    int homeListener_ = -1, restartListener_ = -1;
};

class PausePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Button> exitButton, soundButton, musicButton, vibrationButton;
    // Index 0 on, 1 off.
    std::array<std::string, 2> soundSprites{"block_puzzle/sound_on", "block_puzzle/sound_off"};
    std::array<std::string, 2> musicSprites{"block_puzzle/music_on", "block_puzzle/music_off"};
    std::array<std::string, 2> vibrationSprites{"block_puzzle/vibration_on", "block_puzzle/vibration_off"};
    bool isMusicEnabled = true, isSoundEnabled = true, isVibrationEnabled = true;

    void OnEnable() override;
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnVibrationButtonPressed();
    void OnExitButtonPressed();
};
