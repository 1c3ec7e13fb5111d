#pragma once
// The offline guard: every `interval` seconds of real time (every second while offline) it checks the
// network; offline, it shows its overlay (its first child) and holds the game's shared pause; back
// online, it lets go of its hold and hides the overlay. Its hold is its own: a pause someone else
// holds (a tea break, a paused game) stays.
#include "engine/core/GameObject.h"
#include "engine/core/PauseHold.h"
#include "engine/ui/Button.h"

class PopupNoInternet : public engine::Behaviour {
public:
    static constexpr float kOfflinePeriod = 1;

    engine::Ref<engine::Button> btnOpenSetting;
    float interval = 10;
    float timeCheckInternet = 0;
    float timeToCheckInternet = 0;
    bool isStopGame = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { hold_.Release(); }
    void OpenWiFiSettings();

private:
    void ShowOverlay(bool shown);
    engine::PauseHold hold_;
};
