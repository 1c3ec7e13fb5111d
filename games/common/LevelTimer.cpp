/*
 * Runs a countdown on frame time, settling its own state before it tells the listeners.
 */
#include "games/common/LevelTimer.h"

#include "engine/core/Time.h"

void LevelTimer::UpdateTimer() {
    UpdateTimer(engine::Time::deltaTime);
}

void LevelTimer::UpdateTimer(float deltaTime) {
    if (!isCounting) return;
    countTime -= deltaTime;
    elapsedTime += deltaTime;
    if (countTime > 0) return;
    // Cleared before the event, so a listener that calls StartCounting keeps its new count.
    isCounting = false;
    countTime = 0;
    OnTimesUp.Invoke();
}

void LevelTimer::StartCounting(float maxTime) {
    countTime = maxTime;
    elapsedTime = 0;
    isCounting = true;
}

void LevelTimer::StopCounting() {
    countTime = 0;
    isCounting = false;
}
