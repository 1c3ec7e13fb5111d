#pragma once
// The block puzzle's sound player. For now it keeps the clips it is asked to play, in order; the
// mixer, the settings and the music come with the scene.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> Instance;
    static inline const std::string kButtonClick = "button_click";
    static inline const std::string kGameOver = "game_over";
    static inline const std::string kGameWin = "game_win";

    std::vector<std::string> played;

    void PlayButtonClickSound() { PlaySound(kButtonClick); }
    void PlayGameOverSound() { PlaySound(kGameOver); }
    void PlayGameWinSound() { PlaySound(kGameWin); }
    void PlaySound(const std::string& clip) { played.push_back(clip); }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }
};
