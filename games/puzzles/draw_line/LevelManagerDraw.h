#pragma once
// Draw line's scene controller: it loads the level to play next (the same number in both modes), runs
// the countdown in both modes, and ends the level once its bar has drained: a win moves the level on
// (the last wraps to the first), a loss keeps it. A countdown that runs out first leaves its own lose
// screen, and the game logs nothing then.
#include <string>
#include <vector>

#include "core/level/LevelManager.h"
#include "engine/core/Routine.h"
#include "games/common/MiniGame.h"

class MissionTime;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
namespace DrawLine {
class LevelController;
}

class LevelManagerDraw : public LevelManager {
public:
    static constexpr const char* kLevelKey = "currentLevelDraw";
    static constexpr float kEndWaitSeconds = 1;
    static constexpr float kWinScreenSeconds = 1.5f;

    static LevelManagerDraw* Ins() { return dynamic_cast<LevelManagerDraw*>(LevelManager::Instance()); }

    std::vector<std::string> listLevels;  // the level templates, in play order
    int levelMax = 12;                    // the templates' count
    int currentLvl = 1;                   // from 1
    engine::Ref<DrawLine::LevelController> currentLevel;
    bool isChallenge = false;
    bool isTimeOut = false;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameWin> uiWin;
    engine::Ref<UIGameLose> uiLose;
    engine::Ref<UILoseNormal> uILoseNormal;

    void Awake() override;
    void Start() override;
    void StartLevel() override {}

    // The stored level; one outside the templates (a damaged store, an update with fewer levels) plays
    // the first, and the first is stored back.
    int LoadCurrentLevel() const;
    void SaveLevel(int lvl) const;
    void OnDrawDone();
    void OnTimeOut();

private:
    engine::Routine EndLevel();
    minigame::EndlessPlayLog playLog_;
};
