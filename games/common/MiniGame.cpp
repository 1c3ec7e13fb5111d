/*
 * Connects a mini-game scene to the game controller, with a fallback for a scene that has none.
 * StartMode reads the mode from the controller, sets up the countdown and the counter, and in
 * normal mode begins the play log. The log then writes at most one end event for each Begin,
 * either from the game's own end or from leaving the scene. The scene's camera is one shared
 * reference, which MainCamera tries before the controller's.
 */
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
#include "ui/hud/UIInGameNormal.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace minigame {

GameManager* Controller() {
    return GameManager::Instance.get();
}

bool IsTap() {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    // With a controller, its check alone decides; the event system is asked only when there is
    // none.
    if (GameManager* controller = Controller()) return controller->CheckNoTouchUI();
    return !engine::EventSystem::IsPointerOverUI();
}

namespace {
engine::Ref<engine::Camera>& SceneCamera() {
    static engine::Ref<engine::Camera> camera;
    return camera;
}
}  // namespace

void UseSceneCamera(engine::Camera* camera) {
    SceneCamera() = engine::Ref<engine::Camera>(camera);
}

engine::Camera* MainCamera() {
    // A scene camera that is inactive or disabled is passed over but stays registered, so it is
    // used again once enabled.
    if (engine::Camera* own = SceneCamera().get(); own && own->isActiveAndEnabled()) return own;
    GameManager* controller = Controller();
    if (controller && controller->mainCamera && controller->mainCamera->GetCamera())
        return controller->mainCamera->GetCamera();
    return engine::Camera::main();
}

void HapticPulse(int milliseconds) {
    GameManager* controller = Controller();
    // Without a controller there is no setting to read, and the pulse goes ahead.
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

void CheerWin(WinCheer form) {
    GameManager* controller = Controller();
    if (!controller || !controller->uiController) return;
    UiController* ui = controller->uiController.get();
    // EMOJI_BOTH_HUDS passes this test and the one below, so it closes both HUDs; each of the
    // other forms passes just one.
    if (form != WinCheer::NORMAL_HUD_ONLY) {
        if (ui->UIEmoji) ui->UIEmoji->TurnOnEmoji();
        if (ui->UIInGameChallenge) ui->UIInGameChallenge->Show(false, true);
    }
    if (form != WinCheer::EMOJI_CHALLENGE_HUD && ui->UIInGameNormal) ui->UIInGameNormal->Show(false, true);
}

void EndlessPlayLog::Begin(GameManager& controller, int level) {
    controller.SetupStartCountTime();
    modeName_ = ModeName();
    level_ = level;
    Analytics::LogEventLevelStart(level_, modeName_);
    begun_ = true;
    // Lets a log that has already ended record another play; finite_ is kept, so SetFinite may
    // come before Begin.
    ended_ = false;
}

void EndlessPlayLog::LogEnd() {
    LogEnd(level_);
}

void EndlessPlayLog::LogEnd(int level) {
    GameManager* controller = Controller();
    if (!begun_ || ended_ || !controller) return;
    // Set once the end is accepted, so a later LogEnd, such as the one on leaving, returns at the
    // check above.
    ended_ = true;
    controller->StopStartCountTime();
    Analytics::LogEventLevelWin(level, controller->TimePlay, modeName_);
}

void EndlessPlayLog::LogOnLeaving() {
    if (!finite_) LogEnd();
}

PlayMode ModePlayed() {
    GameManager* controller = Controller();
    if (!controller) return PlayMode::ALONE;
    return controller->typeLevelPlay == TypeLevelPlay::CHALLENGE ? PlayMode::CHALLENGE : PlayMode::NORMAL;
}

namespace {
void RunCountdown(MissionTime& time, StartOptions& options) {
    time.gameObject()->SetActive(true);
    time.Init();
    if (!options.countdownLoseScreen) time.SetNotOnly5s();
    // The callback can be moved out because the options are StartMode's own copy and a start runs
    // the countdown at most once.
    if (options.onTimeUp) time.ActionLoseGame.AddListener(std::move(options.onTimeUp));
}

void RunTarget(MissionCount& count, StartOptions& options) {
    count.gameObject()->SetActive(true);
    count.Init(options.customTarget);
    if (options.onMissionDone) count.ActionMissionDone.AddListener(std::move(options.onMissionDone));
}
}  // namespace

PlayMode StartMode(const MissionWidgets& widgets, EndlessPlayLog& log, StartOptions options) {
    const PlayMode mode = ModePlayed();
    MissionTime* time = widgets.missionTime;
    MissionCount* count = widgets.missionCount;
    if (mode == PlayMode::CHALLENGE) {
        if (time) RunCountdown(*time, options);
        if (count && options.challengeTarget) {
            RunTarget(*count, options);
        } else if (count) {
            count->gameObject()->SetActive(false);
        }
        return mode;
    }
    if (count && options.targetInNormal)
        RunTarget(*count, options);
    else if (count)
        count->OnlyCount();
    // From here the mode is NORMAL or ALONE. A counter hides the clock even if
    // hideCountdownInNormal is false, unless countdownInNormal asks for the full countdown.
    if (time) {
        if (options.countdownInNormal) {
            RunCountdown(*time, options);
        } else if (count || options.hideCountdownInNormal) {
            time->gameObject()->SetActive(false);
        } else {
            time->Init();
            time->SetOnlyCout();
        }
    }
    if (options.finiteNormal) log.SetFinite();
    // NORMAL is returned only when a controller exists, hence the dereference. ALONE leaves the
    // log unbegun, so its LogEnd does nothing.
    if (mode == PlayMode::NORMAL) log.Begin(*Controller(), options.level);
    return mode;
}

}  // namespace minigame
