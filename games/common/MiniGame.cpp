#include "games/common/MiniGame.h"

#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "platform/device/Device.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/end_screens/EndScreenCommon.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace minigame {

GameManager* Controller() {
    return GameManager::Instance.get();
}

bool IsTap() {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    if (GameManager* controller = Controller()) return controller->CheckNoTouchUI();
    return !engine::EventSystem::IsPointerOverUI();
}

engine::Camera* MainCamera() {
    GameManager* controller = Controller();
    if (controller && controller->mainCamera && controller->mainCamera->GetCamera())
        return controller->mainCamera->GetCamera();
    return engine::Camera::main();
}

void HapticPulse(int milliseconds) {
    GameManager* controller = Controller();
    if (controller && !controller->isVibration) return;
    platform::Device::Vibration().Vibrate(milliseconds);
}

void CountFirstPlay() {
    EndScreen::CountFirstPlay();  // the end screens count the same way: one count wherever the end comes
}

std::string ModeName() {
    GameManager* controller = Controller();
    return controller ? ToString(controller->CurrentMinigamePlaying) : std::string{};
}

void CheerWin() {
    GameManager* controller = Controller();
    if (!controller || !controller->uiController) return;
    UiController* ui = controller->uiController.get();
    if (ui->UIEmoji) ui->UIEmoji->TurnOnEmoji();
    if (ui->UIInGameChallenge) ui->UIInGameChallenge->Show(false, true);
}

void EndlessPlayLog::Begin(GameManager& controller) {
    controller.SetupStartCountTime();
    modeName_ = ModeName();
    Analytics::LogEventLevelStart(0, modeName_);
    begun_ = true;
}

void EndlessPlayLog::LogOnLeaving() const {
    GameManager* controller = Controller();
    if (!begun_ || !controller) return;
    controller->StopStartCountTime();
    Analytics::LogEventLevelWin(0, controller->TimePlay, modeName_);
}

PlayMode ModePlayed() {
    GameManager* controller = Controller();
    if (!controller) return PlayMode::ALONE;
    return controller->typeLevelPlay == TypeLevelPlay::CHALLENGE ? PlayMode::CHALLENGE : PlayMode::NORMAL;
}

PlayMode StartMode(const MissionWidgets& widgets, EndlessPlayLog& log, std::function<void()> onTimeUp) {
    const PlayMode mode = ModePlayed();
    MissionTime* time = widgets.missionTime;
    MissionCount* count = widgets.missionCount;
    if (mode == PlayMode::CHALLENGE) {
        if (time) {
            time->Init();
            if (onTimeUp) time->ActionLoseGame.AddListener(std::move(onTimeUp));
        }
        if (count) count->gameObject()->SetActive(false);
        return mode;
    }
    if (count) {
        if (time) time->gameObject()->SetActive(false);
        count->OnlyCount();
    } else if (time) {
        time->Init();
        time->SetOnlyCout();
    }
    if (mode == PlayMode::NORMAL) log.Begin(*Controller());
    return mode;
}

}  // namespace minigame
