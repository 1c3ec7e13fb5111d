#pragma once
// A level's countdown, driven by its owner once a frame: seconds left and seconds counted, paused and
// resumed, topped up, and one OnTimesUp when the time passes 0. Toilet picking, the crazy toilet and
// the levelled tap game keep their level clocks with it.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class LevelTimer : public engine::Behaviour {
public:
    engine::Event<> OnTimesUp;

    // Called by the owner every frame: while counting, the frame time comes off the time left and goes
    // onto the time counted; reaching 0 stops the count at 0 and raises OnTimesUp once.
    void UpdateTimer();
    void UpdateTimer(float deltaTime);

    // Counts from `maxTime`, elapsed 0.
    void StartCounting(float maxTime);
    // 0 left, counting off (no OnTimesUp).
    void StopCounting();
    void PauseCounting() { isCounting = false; }
    void ResumeCounting() { isCounting = true; }
    void AddTime(float amount) { countTime += amount; }

    float CountTime() const { return countTime; }
    float ElapsedTime() const { return elapsedTime; }
    bool IsCounting() const { return isCounting; }

private:
    float countTime = 0;
    float elapsedTime = 0;
    bool isCounting = false;
};
