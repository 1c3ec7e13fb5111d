#pragma once
// A test mini-game: a title and the buttons "btnWin" and "btnLose", which end the game the way a real
// one does in the mode it runs in. In normal mode the game stops the clock and logs the result itself;
// in challenge mode the end screens do that bookkeeping. The end screens here stand in for the shared
// win and lose screens until those exist.
#include "core/LevelName.h"
#include "core/level/LevelManager.h"
#include "ui/UICanvas.h"

class TestResultScreen : public UICanvas {
public:
    bool isWin = false;
    int openCount = 0;

    void Show(bool _isShown, bool isShowAni) override;
    void OnClickHome();
    void OnClickReplay();
    void OnClickNext();

private:
    void DoChallengeBookkeeping();
};

class TestMiniGame : public LevelManager {
public:
    LEVEL_NAME levelName = LEVEL_NAME::NONE;
    engine::Ref<TestResultScreen> uiGameWin;
    engine::Ref<TestResultScreen> uiGameLose;
    int startLevelCount = 0;

    void Start() override;
    void StartLevel() override { ++startLevelCount; }

    void OnClickWin();
    void OnClickLose();

private:
    bool IsNormalMode() const;
    void StopClockAndLog(bool isWin);
    engine::Routine WinSequence();
    bool isEnded_ = false;
};
