/*
 * Supplies the small services a tap game leans on: reading a tap, finding the camera, measuring a
 * strike, pulsing the device, counting plays and logging endless play. Calls that need the master
 * scene fetch the controller afresh through Controller() and have a fallback or return quietly
 * when it is null. EndlessPlayLog is the one piece with its own state: Begin must run before
 * LogOnLeaving has anything to report.
 */
#include "games/arcade/tap_correct/TapCorrectShared.h"

#include <cmath>
#include <limits>

#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/driver/Probes.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "platform/device/Device.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"

namespace tap_correct {

GameManager* Controller() {
    return GameManager::Instance.get();
}

bool IsTap() {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    // With a controller its own UI test decides alone. The event system is asked only when there
    // is none.
    if (GameManager* controller = Controller()) return controller->CheckNoTouchUI();
    return !engine::EventSystem::IsPointerOverUI();
}

engine::Camera* MainCamera() {
    GameManager* controller = Controller();
    // A controller whose camera link is not filled counts as having none, and the main camera is
    // used.
    if (controller && controller->mainCamera && controller->mainCamera->GetCamera())
        return controller->mainCamera->GetCamera();
    return engine::Camera::main();
}

float PlanarDistance(const engine::Transform& a, const engine::Transform& b) {
    engine::Vector3 p = a.position(), q = b.position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

void HapticPulse(int milliseconds) {
    GameManager* controller = Controller();
    // The setting lives on the controller, so without one the pulse goes ahead.
    if (controller && !controller->isVibration) return;
    platform::Device::Vibration().Vibrate(milliseconds);
}

void CountFirstPlay() {
    GameManager* controller = Controller();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!controller || !data) return;
    // The flag is read before counting and set after it, so a second call for the same mini-game
    // changes nothing.
    if (data->IsFireEventPlayedMinigames(controller->CurrentMinigamePlaying)) return;
    data->SetNumberGamesPlayed();
    data->SetFireEventPlayedMinigames(controller->CurrentMinigamePlaying);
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

void PublishAimProbes(const engine::Object& owner, AimReaders readers) {
    // The four probes share one copy of the readers, which lives as long as any probe lambda holds
    // it.
    auto shared = std::make_shared<AimReaders>(std::move(readers));
    auto distance = [shared]() -> double {
        const engine::Transform *judged = shared->judged(), *target = shared->target();
        if (!judged || !target) return std::numeric_limits<double>::infinity();
        return PlanarDistance(*judged, *target);
    };
    engine::Probes::Publish(owner, "distance", [distance] { return engine::ProbeValue{distance()}; });
    engine::Probes::Publish(owner, "hit_radius",
                            [shared] { return engine::ProbeValue{static_cast<double>(shared->radius())}; });
    // At a distance of 0.25 and a radius of 0.5 this reads 0.5, a hit. The radius is read again at
    // each query, so a changed one takes effect.
    engine::Probes::Publish(owner, "aim", [shared, distance] {
        return engine::ProbeValue{distance() / static_cast<double>(shared->radius())};
    });
    engine::Probes::Publish(owner, "state",
                            [shared] { return engine::ProbeValue{std::string(shared->state())}; });
}

const char* PlayState(bool isStopGame, bool isGameDone) {
    // Done is tested first, because a finished game also has its taps stopped and would otherwise
    // read "busy".
    if (isGameDone) return "over";
    return isStopGame ? "busy" : "aiming";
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
    // The clock is stopped before TimePlay is read for the log.
    controller->StopStartCountTime();
    Analytics::LogEventLevelWin(0, controller->TimePlay, modeName_);
}

}  // namespace tap_correct
