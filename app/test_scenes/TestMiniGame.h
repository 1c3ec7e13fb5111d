#pragma once
// A test mini-game: a title and the buttons "btnWin" and "btnLose", which end the game the way a real
// one does in the mode it runs in. In normal mode the game stops the clock and logs the result itself;
// in challenge mode the shared end screens do that bookkeeping. Its end screens are the shared ones
// every mini-game scene carries (ui/end_screens).
#include "core/LevelName.h"
#include "core/level/LevelManager.h"

class UIGameWin;
class UIGameLose;
class UILoseNormal;

class TestMiniGame : public LevelManager {
public:
    LEVEL_NAME levelName = LEVEL_NAME::NONE;
    engine::Ref<UIGameWin> uiGameWin;
    engine::Ref<UIGameLose> uiGameLose;      // challenge mode
    engine::Ref<UILoseNormal> uiLoseNormal;  // normal mode
    int startLevelCount = 0;

    void Start() override;
    void StartLevel() override { ++startLevelCount; }

    void OnClickWin();
    void OnClickLose();

private:
    bool IsNormalMode() const;
    void StopClockAndLog(bool isWin);
    void CloseHuds();
    engine::Routine WinSequence();
    bool isEnded_ = false;
};
