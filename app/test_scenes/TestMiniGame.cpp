/*
 * Runs a mini-game whose only play is a win or a lose click. Start begins the clock in normal
 * mode; the first click then sets isEnded_, stops the clock and logs the result in that mode,
 * closes the HUDs and opens an end screen, at once for a loss and after a pause for a win. The
 * GameManager is looked up afresh in each step and may be absent.
 */
#include "app/test_scenes/TestMiniGame.h"

#include "core/game_manager/GameManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"

namespace {
GameManager* Controller() {
    return GameManager::Instance.get();
}
}  // namespace

void TestMiniGame::Start() {
    LevelManager::Start();
    GameManager* controller = Controller();
    if (!controller || !IsNormalMode()) return;
    // In normal mode a mini-game starts its clock and logs its start itself.
    controller->SetupStartCountTime();
    Analytics::LogEventLevelStart(controller->GetValueLevel(), "NORMAL");
}

// Without a controller this answers true, so a loss then opens uiLoseNormal; callers that use the
// controller still check it for null.
bool TestMiniGame::IsNormalMode() const {
    GameManager* controller = Controller();
    return !controller || controller->typeLevelPlay == TypeLevelPlay::NORMAL;
}

void TestMiniGame::StopClockAndLog(bool isWin) {
    GameManager* controller = Controller();
    if (!controller || !IsNormalMode()) return;
    // The clock stops before TimePlay is read for the log.
    controller->StopStartCountTime();
    if (isWin)
        Analytics::LogEventLevelWin(controller->GetValueLevel(), controller->TimePlay, "NORMAL");
    else
        Analytics::LogEventLevelLose(controller->GetValueLevel(), controller->TimePlay, "NORMAL");
}

// A finished game closes both HUDs, as every mini-game does.
void TestMiniGame::CloseHuds() {
    GameManager* controller = Controller();
    UiController* ui = controller ? controller->uiController.get() : nullptr;
    if (!ui) return;
    if (ui->UIInGameChallenge) ui->UIInGameChallenge->Show(false, true);
    if (ui->UIInGameNormal) ui->UIInGameNormal->Show(false, true);
}

void TestMiniGame::OnClickWin() {
    // Whichever button comes first decides the result; later clicks on either do nothing, so no
    // result is logged twice.
    if (isEnded_) return;
    isEnded_ = true;
    StopClockAndLog(true);
    CloseHuds();
    StartRoutine(WinSequence());
}

engine::Routine TestMiniGame::WinSequence() {
    GameManager* controller = Controller();
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->TurnOnEmoji();
    auto beforeScreen = engine::WaitForSeconds(1.5f);
    co_await beforeScreen;
    // Checked after the wait, since the screen may have gone in those 1.5 seconds.
    if (uiGameWin) uiGameWin->Show(true, true);
}

void TestMiniGame::OnClickLose() {
    if (isEnded_) return;
    isEnded_ = true;
    StopClockAndLog(false);
    CloseHuds();
    if (IsNormalMode()) {
        if (uiLoseNormal) uiLoseNormal->Show(true);
    } else if (uiGameLose) {
        uiGameLose->Show(true);
    }
}
