#pragma once
// A timer text, a delayed call, and the live event's rewarded-video placement names.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class PavlekStringHelper {
public:
    static inline const std::string VIDEO_REWARD_PLAY_LIVE_OPS = "vr_play_lo";
    static inline const std::string VIDEO_REWARD_CLAIM_TASK_LIVE_OPS = "vr_claim_taskx2_lo";

    // Seconds as "mm:ss" from whole minutes and whole seconds: 75.9 gives "01:15".
    static std::string UpdateTimerDisplay(float timeToDisplay);
    // Calls back after `delayTime` seconds of game time; ends unrun if the entity is deactivated or
    // destroyed.
    static engine::RoutineHandle CoroutineDelayedCall(engine::Behaviour* entity, float delayTime,
                                                      std::function<void()> callBack);
};

// A mini-game's level counter, kept under "_" + name + "_DISPLAY_LEVEL".
class PavlekDataManager {
public:
    static int GetLevel(const std::string& minigameName);
    static void SetLevel(const std::string& minigameName, int level);
};
