/*
 * Formats timer text, runs callbacks after a delay on a behaviour's routine, and keeps integer
 * levels in the preferences, where a missing level reads as 0.
 */
#include "core/helpers/PavlekStringHelper.h"

#include <cmath>

#include "core/helpers/StringFormat.h"
#include "core/helpers/Yielders.h"
#include "engine/prefs/Prefs.h"

namespace {
// Both parameters are taken by value so they live in the routine's frame while it waits. The wait
// is the shared one for the delay rounded to hundredths, so 0.126 waits 0.13 seconds.
engine::Routine DelayedCall(float delayTime, std::function<void()> callBack) {
    const engine::WaitForSeconds& wait = Yielders::Get(delayTime);
    co_await wait;
    if (callBack) callBack();
}

std::string LevelKey(const std::string& minigameName) {
    return "_" + minigameName + "_DISPLAY_LEVEL";
}
}  // namespace

std::string PavlekStringHelper::UpdateTimerDisplay(float timeToDisplay) {
    // Minutes are not wrapped into hours: 6000 seconds gives "100:00".
    double minutes = std::floor(timeToDisplay / 60.0);
    double seconds = std::floor(std::fmod(static_cast<double>(timeToDisplay), 60.0));
    return StringFormat::Format("{0:00}:{1:00}", minutes, seconds);
}

engine::RoutineHandle PavlekStringHelper::CoroutineDelayedCall(engine::Behaviour* entity, float delayTime,
                                                               std::function<void()> callBack) {
    if (!entity) return {};
    return entity->StartRoutine(DelayedCall(delayTime, std::move(callBack)));
}

int PavlekDataManager::GetLevel(const std::string& minigameName) {
    return engine::Prefs::GetInt(LevelKey(minigameName), 0);
}
void PavlekDataManager::SetLevel(const std::string& minigameName, int level) {
    engine::Prefs::SetInt(LevelKey(minigameName), level);
}
