#include "app/test_scenes/TestMiniGame.h"

#include "core/game_manager/GameManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UIInGame.h"
#include "ui/UiController.h"

namespace {
GameManager* Controller() {
    return GameManager::Instance.get();
}
}  // namespace

// ---------------- TestResultScreen ----------------

void TestResultScreen::Show(bool _isShown, bool isShowAni) {
    bool opening = _isShown && !IsShow();
    UICanvas::Show(_isShown, isShowAni);
    if (!opening) return;
    ++openCount;
    DoChallengeBookkeeping();
}

// What the shared end screens do when they open in challenge mode: the clock stops, the result is
// logged with the campaign number, and a win moves the campaign on (a lose leaves it, for the replay).
void TestResultScreen::DoChallengeBookkeeping() {
    GameManager* controller = Controller();
    if (!controller || controller->typeLevelPlay != TypeLevelPlay::CHALLENGE) return;
    controller->StopStartCountTime();
    const int campaignLevel = controller->LevelDisplay;
    if (isWin) {
        Analytics::LogEventLevelWin(campaignLevel, controller->TimePlay, "CHALLENGE");
        controller->SetDataLevelNew();
    } else {
        Analytics::LogEventLevelLose(campaignLevel, controller->TimePlay, "CHALLENGE");
    }
}

void TestResultScreen::OnClickHome() {
    if (GameManager* controller = Controller()) {
        controller->isPlaying = 0;
        controller->LoadHome();
    }
}

void TestResultScreen::OnClickReplay() {
    if (GameManager* controller = Controller()) controller->LoadLevelReplay();
}

void TestResultScreen::OnClickNext() {
    GameManager* controller = Controller();
    if (!controller) return;
    if (controller->typeLevelPlay == TypeLevelPlay::CHALLENGE)
        controller->LoadLevelRandom();
    else
        controller->LoadHome();
}

// ---------------- TestMiniGame ----------------

void TestMiniGame::Start() {
    LevelManager::Start();
    GameManager* controller = Controller();
    if (!controller || !IsNormalMode()) return;
    // In normal mode a mini-game starts its clock and logs its start itself.
    controller->SetupStartCountTime();
    Analytics::LogEventLevelStart(controller->GetValueLevel(), "NORMAL");
}

bool TestMiniGame::IsNormalMode() const {
    GameManager* controller = Controller();
    return !controller || controller->typeLevelPlay == TypeLevelPlay::NORMAL;
}

void TestMiniGame::StopClockAndLog(bool isWin) {
    GameManager* controller = Controller();
    if (!controller || !IsNormalMode()) return;
    controller->StopStartCountTime();
    if (isWin)
        Analytics::LogEventLevelWin(controller->GetValueLevel(), controller->TimePlay, "NORMAL");
    else
        Analytics::LogEventLevelLose(controller->GetValueLevel(), controller->TimePlay, "NORMAL");
}

void TestMiniGame::OnClickWin() {
    if (isEnded_) return;
    isEnded_ = true;
    StopClockAndLog(true);
    StartRoutine(WinSequence());
}

engine::Routine TestMiniGame::WinSequence() {
    GameManager* controller = Controller();
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->TurnOnEmoji();
    auto beforeScreen = engine::WaitForSeconds(1.5f);
    co_await beforeScreen;
    if (uiGameWin) uiGameWin->Show(true, true);
}

void TestMiniGame::OnClickLose() {
    if (isEnded_) return;
    isEnded_ = true;
    StopClockAndLog(false);
    if (uiGameLose) uiGameLose->Show(true, true);
}
