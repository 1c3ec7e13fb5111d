/*
 * Runs the bomb round: numTapBomb names the live point, Update passes a tap to that point, and
 * TapTrue or BoomLose moves the round on. Two flags gate this flow: isStopGame shuts off taps, and
 * isGameDone marks a round already won or blown up. In a challenge an ending leads to a win or
 * lose screen after a delay; otherwise DelayResetGame waits and ResetGame brings the same bomb
 * back with its first point live. Start checks the scene's parts once, and the later methods rely
 * on that check.
 */
#include "games/arcade/tap_correct/TapCorrectBombManager.h"

#include <algorithm>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundAll.h"
#include "engine/driver/Probes.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {
constexpr float kLobbyCameraSize = 14;
}  // namespace

void TapCorrectBombManager::Awake() {
    Ins = this;
    // The live point is judged; once the chain is through, its last point stays on show.
    auto live = [this]() -> TapBomb* {
        if (tapBombs.empty()) return nullptr;
        // With three points, a counter of 3 gives index 2. The inner max turns a negative counter
        // into 0 before the cast, which would otherwise make it a huge size_t.
        const size_t at = std::min(static_cast<size_t>(std::max(numTapBomb, 0)), tapBombs.size() - 1);
        return tapBombs[at].get();
    };
    tap_correct::PublishAimProbes(
        *this, {.judged = [live]() -> const engine::Transform* {
                    TapBomb* point = live();
                    engine::GameObject* pointer = point ? point->Pointer() : nullptr;
                    return pointer ? pointer->transform() : nullptr;
                },
                .target = [live]() -> const engine::Transform* {
                    TapBomb* point = live();
                    return point ? point->pointCheck.get() : nullptr;
                },
                .radius = [live] { return live() ? live()->numCheck : 1.f; },
                .state =
                    [this] {
                        // An empty chain counts as done too, since 0 >= 0.
                        const bool chainDone = numTapBomb >= static_cast<int>(tapBombs.size());
                        return tap_correct::PlayState(isStopGame || chainDone, isGameDone);
                    }});
    engine::Probes::Publish(*this, "defused",
                            [this] { return engine::ProbeValue{static_cast<double>(numTapBomb)}; });
}

// Lists the parts that are used later without a null test. soundAll and vfxBomb are left out
// because BoomLose tests them itself.
bool TapCorrectBombManager::HasItsParts() const {
    if (!objBomb || tapBombs.empty() || !missionTime || !uIGameWin || !uIGameLose) return false;
    for (const auto& point : tapBombs)
        if (!point) return false;
    return true;
}

void TapCorrectBombManager::InitPoint(int index) {
    tapBombs[static_cast<size_t>(index)]->Init();
}

void TapCorrectBombManager::Start() {
    if (engine::Camera* camera = tap_correct::MainCamera())
        camera->projection = engine::CameraProjection::Perspective;
    if (!HasItsParts()) {
        engine::Log::Error("TapCorrectBombManager '{}': the scene lacks its bomb, points or widgets",
                           gameObject()->name);
        // Keeps Update from passing a tap to a point that may be null.
        isStopGame = true;
        return;
    }
    numTapBomb = 0;
    InitPoint(0);
    missionTime->Init();
    GameManager* controller = tap_correct::Controller();
    if (!controller) {
        missionTime->SetOnlyCout();
        return;
    }
    if (controller->typeLevelPlay == TypeLevelPlay::CHALLENGE) {
        isChallenge = true;
        // Captured instead of a bare this, so the callback can test that the manager is still
        // there before it calls BoomLose.
        engine::Ref<TapCorrectBombManager> self(this);
        missionTime->ActionLoseGame.Subscribe([self] {
            if (self) self->BoomLose();
        });
        return;
    }
    missionTime->SetOnlyCout();
    // Reached just in normal play with a controller, whereas OnDestroy calls LogOnLeaving in
    // either mode.
    endlessLog_.Begin(*controller);
}

void TapCorrectBombManager::Update() {
    if (isStopGame || !tap_correct::IsTap()) return;
    if (numTapBomb < 0 || numTapBomb >= static_cast<int>(tapBombs.size())) return;
    tapBombs[static_cast<size_t>(numTapBomb)]->CheckTap();
}

// Moves the chain on after a hit. With three points the third call makes the counter 3, so no
// point is left to start and the round ends: a win in a challenge, otherwise a fresh bomb after
// the delay.
void TapCorrectBombManager::TapTrue() {
    ++numTapBomb;
    if (numTapBomb < static_cast<int>(tapBombs.size())) {
        InitPoint(numTapBomb);  // the next pointer is live at once
        return;
    }
    if (isChallenge) {
        WinGame();
        return;
    }
    isStopGame = true;
    StartRoutine(DelayResetGame());
}

void TapCorrectBombManager::BoomLose() {
    // A miss and the countdown can both end a round. The first one sets the flag and a later call
    // stops here, so a second delay routine is not started.
    if (isGameDone) return;
    isGameDone = true;
    if (soundAll) soundAll->PlayFxSound(1);
    isStopGame = true;
    if (vfxBomb) vfxBomb->Emit();
    objBomb->SetActive(false);
    for (const auto& point : tapBombs) point->gameObject()->SetActive(false);
    if (isChallenge)
        StartRoutine(DelayLoseGame());
    else
        StartRoutine(DelayResetGame());
    tap_correct::HapticPulse(kBoomPulseMs);
}

engine::Routine TapCorrectBombManager::DelayLoseGame() {
    auto& wait = Yielders::Get(kLoseScreenSeconds);
    co_await wait;
    LoseGame();
}

void TapCorrectBombManager::LoseGame() {
    uIGameLose->Show(true);
}

// Follows both an explosion and a defused bomb in normal play. The reset comes before the ad call,
// so the fresh bomb is already in place by then.
engine::Routine TapCorrectBombManager::DelayResetGame() {
    auto& wait = Yielders::Get(kFreshBombSeconds);
    co_await wait;
    ResetGame();
    TalmorAdManager::ShowInterstitialInGame("inter_ingame");
    tap_correct::CountFirstPlay();
}

void TapCorrectBombManager::ResetGame() {
    engine::Transform* bomb = objBomb->transform();
    // Starts from nothing so the tween to 1 shows the bomb growing; taps count again while it
    // still grows.
    bomb->SetLocalScale({0, 0, 0});
    engine::DOScale(bomb, 1.f, kBombPopSeconds).SetEase(engine::Ease::InCubic);
    isStopGame = false;
    isGameDone = false;
    // The points are reset before InitPoint(0); in the other order ResetTap would run on the point
    // just made live.
    for (const auto& point : tapBombs) {
        point->gameObject()->SetActive(true);
        point->ResetTap();
    }
    objBomb->SetActive(true);
    missionTime->Init();
    numTapBomb = 0;
    InitPoint(0);
}

// Sets isGameDone before the wait, so a countdown ending in those 1.5 seconds finds BoomLose
// closed and cannot follow a win with a loss.
void TapCorrectBombManager::WinGame() {
    if (isGameDone) return;
    isGameDone = true;
    isStopGame = true;
    missionTime->SetStopTime();
    tap_correct::CheerWin();
    StartRoutine(DelayWinGame());
}

engine::Routine TapCorrectBombManager::DelayWinGame() {
    auto& beforeScreen = Yielders::Get(kWinScreenSeconds);
    co_await beforeScreen;
    uIGameWin->Show(true, true);
}

void TapCorrectBombManager::OnDestroy() {
    // Another manager may have put itself into Ins since, and its entry must stay.
    if (Ins.get() == this) Ins = nullptr;
    if (engine::Camera* camera = tap_correct::MainCamera()) {
        // Undoes the switch to perspective made in Start, because the main camera is not this
        // object's own.
        camera->projection = engine::CameraProjection::Orthographic;
        camera->orthographicSize = kLobbyCameraSize;
    }
    endlessLog_.LogOnLeaving();
}
