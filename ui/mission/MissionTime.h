#pragma once
// The challenge countdown: minutes and seconds ("01:15"), a warning sound and red text in the last five
// seconds, and at expiry the game's lose action and, a second later, the lose screen of the mode.
//
// It runs from Init until expiry or SetStopTime (stopped before the first Init). Switches for the games
// that use it otherwise: SetOnlyCout (expiry only stops it), SetNotOnly5s (no warning and no lose
// screen; the lose action still runs).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

class UIGameLose;
class UILoseNormal;

class MissionTime : public engine::Behaviour {
public:
    static constexpr float kWarningBelow = 6.0f;     // seconds left: the display reads 00:05
    static constexpr float kLoseScreenDelay = 1.0f;  // seconds after expiry
    static constexpr engine::Color kWarningColor = Theme::kWarning;

    float numTime = 60;  // the limit in seconds, authored
    engine::Ref<engine::Text> txtTime;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UILoseNormal> uILoseNormal;
    bool isGameLose = true;  // stopped, by expiry or by the game; Init starts it
    bool isOnlyCount = false;
    bool isOnly5s = false;  // the warning has been given since the last Init
    float numTimeNow = 0;   // seconds left
    bool isNotOnly5s = false;
    bool isNoLoseScreen = false;  // the game opens its own lose screen; the warning still plays
    engine::Event<> ActionLoseGame;

    // Full time on display, the warning and its red reset, the countdown running.
    void Init();
    void SetStopTime();
    // Stops and leaves the screen at a game's end. A countdown that ran out opens the mode's lose
    // screen itself a second later, so its object stays awake for that and only what it shows goes.
    void StopAndHide();
    void SetResumeTime();
    void SetNotOnly5s();
    void SetNoLoseScreen() { isNoLoseScreen = true; }
    void SetOnlyCout();
    void ShowUILose();
    void NoAction();
    float GetTimeRemaining() const { return numTimeNow; }

    // "mm:ss" of the whole seconds (truncated); minutes keep at least two digits.
    static std::string FormatTime(float seconds);

    void Awake() override;
    void Update() override;

private:
    void RememberAuthoredColor();
    void ShowTime(float seconds);
    void Expire();
    engine::Routine OpenLoseScreenAfterDelay();

    engine::Color authoredColor_ = engine::Color::white();
    bool colorRead_ = false;
    engine::RoutineHandle pendingLoseScreen_;
};
