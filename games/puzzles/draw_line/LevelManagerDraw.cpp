/*
 * Plays one stored level per visit. Start makes the level from its template, hands it the
 * countdown and listens for the end of its drawing; EndLevel then waits, reads the result and
 * shows the matching screen. currentLvl is the number that the store, the template index and the
 * log all work from. OnTimeOut only raises isTimeOut, which keeps a later OnDrawDone from starting
 * a second ending.
 */
#include "games/puzzles/draw_line/LevelManagerDraw.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "games/common/Counters.h"
#include "games/puzzles/draw_line/DrawLineLevel.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

void LevelManagerDraw::Awake() {
    LevelManager::Awake();
    engine::Probes::Publish(*this, "state", [this] {
        return engine::ProbeValue{std::string(currentLevel ? DrawLine::ToString(currentLevel->gameState) : "")};
    });
    engine::Probes::Publish(*this, "bar_percent",
                            [this] { return engine::ProbeValue{currentLevel ? currentLevel->BarPercent() : 0.0}; });
    engine::Probes::Publish(*this, "percent", [this] {
        return engine::ProbeValue{currentLevel ? currentLevel->ShownPercent() : 0.0};
    });
    engine::Probes::Publish(*this, "level", [this] { return engine::ProbeValue{static_cast<double>(currentLvl)}; });
}

void LevelManagerDraw::Start() {
    LevelManager::Start();
    levelMax = static_cast<int>(listLevels.size());
    currentLvl = LoadCurrentLevel();
    isTimeOut = false;
    if (levelMax > 0) {
        // Levels count from 1 and the list from 0, so level 3 is made from listLevels[2].
        // LoadCurrentLevel has already kept the number within the list.
        engine::GameObject* level =
            engine::Templates::Instantiate(listLevels[static_cast<size_t>(currentLvl - 1)], transform());
        currentLevel = level ? level->GetComponent<DrawLine::LevelController>() : nullptr;
    }
    if (currentLevel) {
        currentLevel->missionTime = missionTime;
        currentLevel->ActDrawDone.AddListener(this, [this] { OnDrawDone(); });
    } else {
        engine::Log::Error("LevelManagerDraw: no level template for level {}", currentLvl);
    }
    const minigame::PlayMode mode =
        minigame::StartMode({missionTime.get(), nullptr}, playLog_,
                            {.level = currentLvl,
                             .countdownInNormal = true,
                             .finiteNormal = true,
                             .onTimeUp = minigame::Bound(*this, &LevelManagerDraw::OnTimeOut)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
}

int LevelManagerDraw::LoadCurrentLevel() const {
    if (listLevels.empty()) return 1;
    const minigame::LevelCounter counter(kLevelKey, static_cast<int>(listLevels.size()), 1);
    const int level = counter.Get();
    // Compares with the raw stored number, so the store is written only when the counter had to
    // change it.
    if (level != engine::Prefs::GetInt(kLevelKey, 1)) SaveLevel(level);
    return level;
}

void LevelManagerDraw::SaveLevel(int lvl) const {
    engine::Prefs::SetInt(kLevelKey, lvl);
}

void LevelManagerDraw::OnTimeOut() {
    isTimeOut = true;
}

void LevelManagerDraw::OnDrawDone() {
    if (isTimeOut) return;  // the countdown's own lose screen stands
    if (missionTime) missionTime->SetStopTime();
    StartRoutine(EndLevel());
}

engine::Routine LevelManagerDraw::EndLevel() {
    auto& wait = Yielders::Get(kEndWaitSeconds);
    co_await wait;
    if (currentLevel && currentLevel->isWin) {
        // The finished number is kept for the log, because currentLvl moves on first. With 12
        // levels, 5 leads to 6, while 12 gives 13, which is above levelMax and goes back to 1.
        const int won = currentLvl;
        currentLvl = won + 1 > levelMax ? 1 : won + 1;
        // Stored before the win screen's wait, so leaving the scene during that wait doesn't lose
        // the step.
        SaveLevel(currentLvl);
        minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
        auto& beat = Yielders::Get(kWinScreenSeconds);
        co_await beat;
        if (uiWin) uiWin->Show(true, true);
        if (!isChallenge) playLog_.LogEnd(won);
        co_return;
    }
    // A challenge loss ends with its screen; only a normal loss goes on to stop the controller's
    // clock and log the level with its TimePlay.
    if (isChallenge) {
        if (uiLose) uiLose->Show(true);
        co_return;
    }
    if (uILoseNormal) uILoseNormal->Show(true);
    if (GameManager* controller = minigame::Controller()) {
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(currentLvl, controller->TimePlay, minigame::ModeName());
    }
}
