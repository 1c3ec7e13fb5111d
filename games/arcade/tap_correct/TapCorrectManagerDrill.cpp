/*
 * Turns a tap into one judged strike and plays out its result through a chain of tween callbacks.
 * A hit runs from Strike to HitLanded to DrillingDone, a miss from Strike to MissLanded. In
 * challenge mode the first hit wins and the first miss loses; otherwise a hit counts and brings a
 * new board, and a miss merely sends the drill back up. isStopGame blocks taps from the strike
 * until the drill is back, and isGameDone lets just one ending through. The callbacks hold a Ref
 * to the manager and do nothing once it is gone.
 */
#include "games/arcade/tap_correct/TapCorrectManagerDrill.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundAll.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {
constexpr engine::Vector3 kBoardArrival{8, -4.33f, 0};
constexpr engine::Vector3 kBoardShift{-8, 0, 0};
// Must equal the distance between pointMoveDownTrue and pointMoveDownFalse. Nail and drill take
// the same kDrillingSeconds, so with equal distances the bit stays on the nail's head.
constexpr engine::Vector3 kNailDrive{0, -1, 0};
constexpr float kLobbyCameraSize = 14;
constexpr int kHitPulseMs = 50;
}  // namespace

// ---------------- DrillDust ----------------

void DrillDust::Play() {
    // A loop that is already running is kept, since a second one would double the dust and only
    // the newer handle could be stopped.
    if (playing_.IsRunning()) return;
    playing_ = StartRoutine(Throw());
}

void DrillDust::Stop() {
    playing_.Stop();
}

// The first burst comes at once, then one per interval until Stop or until the particle system is
// gone. With the defaults, 1.5 seconds of drilling gives about 19 bursts, or 76 particles.
engine::Routine DrillDust::Throw() {
    while (burst) {
        burst->Emit(perBurst);
        auto& pause = Yielders::Get(interval);
        co_await pause;
    }
}

// ---------------- TapCorrectManagerDrill ----------------

void TapCorrectManagerDrill::Awake() {
    Ins = this;
    // The lambdas read the fields when a probe is asked, so parts assigned after Awake are seen.
    // The judged point is pointMoveUp, the same one Strike measures from.
    tap_correct::PublishAimProbes(
        *this, {.judged = [this] { return pointMoveUp.get(); },
                .target = [this] { return pointCheck.get(); },
                .radius = [] { return kHitRadius; },
                .state = [this] { return tap_correct::PlayState(isStopGame, isGameDone); }});
    engine::Probes::Publish(*this, "count", [this] {
        return engine::ProbeValue{missionCount ? static_cast<double>(missionCount->numNow) : 0.0};
    });
}

// Lists the parts that later steps use without a test. soundAll, fxKhoan, pointNail and
// objFakeSelect are left out because their uses check for null.
bool TapCorrectManagerDrill::HasItsParts() const {
    return pointDrill && pointMoveUp && pointMoveDownTrue && pointMoveDownFalse && pointCheck &&
           nailWoodNow && doMoveLoop && missionTime && missionCount && uIGameWin && uIGameLose;
}

void TapCorrectManagerDrill::Start() {
    if (engine::Camera* camera = tap_correct::MainCamera()) camera->orthographicSize = kCameraSize;
    if (!HasItsParts()) {
        engine::Log::Error("TapCorrectManagerDrill '{}': the scene lacks its drill, board or widgets",
                           gameObject()->name);
        // With taps blocked, Update never reaches Strike, which would dereference the missing
        // parts.
        isStopGame = true;
        return;
    }
    if (!pointNail) pointNail = nailWoodNow->pointNail;
    if (!objFakeSelect) objFakeSelect = nailWoodNow->objFakeSelect;
    missionTime->Init();
    GameManager* controller = tap_correct::Controller();
    if (!controller) {
        missionTime->gameObject()->SetActive(false);
        missionCount->OnlyCount();
        return;
    }
    if (controller->typeLevelPlay == TypeLevelPlay::CHALLENGE) {
        engine::Ref<TapCorrectManagerDrill> self(this);
        missionTime->ActionLoseGame.Subscribe([self] {
            if (self) self->LoseGame();
        });
        missionCount->gameObject()->SetActive(false);
        isChallenge = true;
        // In challenge mode the hint ring shows until the first win has been saved; DelayWinGame
        // writes that flag.
        if (engine::Prefs::GetInt(kSaveWin, 0) == 1 && nailWoodNow->objFakeSelect)
            nailWoodNow->objFakeSelect->SetActive(false);
        return;
    }
    missionTime->gameObject()->SetActive(false);
    missionCount->OnlyCount();
    if (nailWoodNow->objFakeSelect) nailWoodNow->objFakeSelect->SetActive(false);
    endlessLog_.Begin(*controller);
}

void TapCorrectManagerDrill::Update() {
    if (isStopGame || !tap_correct::IsTap()) return;
    Strike();
}

void TapCorrectManagerDrill::Strike() {
    isStopGame = true;
    // The swing has to stop before the moves below are made: their targets are marks on the
    // carriage, read once as fixed world positions, and a moving carriage would leave them behind.
    doMoveLoop->Pause();
    // The strike is judged at the tap, not at the landing. An offset of 0.3 hits, 0.34 still hits
    // and 0.4 misses.
    const bool hit = tap_correct::PlanarDistance(*pointMoveUp, *pointCheck) <= kHitRadius;
    engine::Ref<TapCorrectManagerDrill> self(this);
    if (hit) {
        if (objFakeSelect) objFakeSelect->SetActive(false);
        engine::DOMove(pointDrill.get(), pointMoveDownTrue->position(), kStrikeHitSeconds).OnComplete([self] {
            if (self) self->HitLanded();
        });
        return;
    }
    engine::DOMove(pointDrill.get(), pointMoveDownFalse->position(), kStrikeMissSeconds).OnComplete([self] {
        if (self) self->MissLanded();
    });
}

void TapCorrectManagerDrill::HitLanded() {
    if (soundAll) soundAll->PlayFxSound(0);
    doVibraDrill.Restart();
    if (pointNail) engine::DOMove(pointNail.get(), pointNail->position() + kNailDrive, kDrillingSeconds);
    if (nailWoodNow) nailWoodNow->PlayActionMove();
    if (fxKhoan) fxKhoan->Play();
    engine::Ref<TapCorrectManagerDrill> self(this);
    engine::DOMove(pointDrill.get(), pointMoveDownFalse->position(), kDrillingSeconds).OnComplete([self] {
        if (self) self->DrillingDone();
    });
    tap_correct::HapticPulse(kHitPulseMs);
}

// In challenge mode the drill rises without reopening play, because the game is won. Otherwise the
// board change and the drill's rise start together and both take 0.5 seconds; a longer slide would
// let taps in while pointNail still belongs to the old board.
void TapCorrectManagerDrill::DrillingDone() {
    if (fxKhoan) fxKhoan->Stop();
    if (soundAll) soundAll->PlayFxSound(1);
    if (isChallenge) {
        DrillBackUp(false);
        WinGame();
        return;
    }
    missionCount->CheckMissionDone();
    ChangeNailWood();
    DrillBackUp(true);
}

void TapCorrectManagerDrill::MissLanded() {
    if (isChallenge) {
        missionTime->SetStopTime();
        LoseGame();
        return;
    }
    DrillBackUp(true);
}

void TapCorrectManagerDrill::DrillBackUp(bool reopensPlay) {
    engine::Tween back = engine::DOMove(pointDrill.get(), pointMoveUp->position(), kDrillBackSeconds);
    if (!reopensPlay) return;
    engine::Ref<TapCorrectManagerDrill> self(this);
    // The swing resumes only once the drill is up. Starting it earlier would carry the carriage
    // away from the fixed position the drill is moving to.
    back.OnComplete([self] {
        if (!self) return;
        self->doMoveLoop->Play();
        self->isStopGame = false;
    });
}

void TapCorrectManagerDrill::ChangeNailWood() {
    engine::GameObject* copy = engine::Templates::Instantiate(nailWoodOrigin, transform());
    NailWood* fresh = copy ? copy->GetComponent<NailWood>() : nullptr;
    if (!fresh) {
        // The drilled board stays; the drill still comes back up, so play goes on.
        engine::Log::Error("TapCorrectManagerDrill: template '{}' gives no NailWood", nailWoodOrigin);
        if (copy) engine::Destroy(copy);
        return;
    }
    if (nailWoodNow) {
        engine::Transform* old = nailWoodNow->transform();
        engine::DOMove(old, old->position() + kBoardShift, kBoardSlideSeconds);
    }
    // The new board waits here while it slides, so nailWoodNow still names the old one, which
    // NewBoardArrived has to destroy.
    nailWoodNew = fresh;
    if (fresh->objFakeSelect) fresh->objFakeSelect->SetActive(false);
    copy->transform()->SetPosition(kBoardArrival);
    engine::Ref<TapCorrectManagerDrill> self(this);
    engine::DOMove(copy->transform(), kBoardArrival + kBoardShift, kBoardSlideSeconds).OnComplete([self] {
        if (self) self->NewBoardArrived();
    });
}

void TapCorrectManagerDrill::NewBoardArrived() {
    if (nailWoodNow && nailWoodNow != nailWoodNew) engine::Destroy(nailWoodNow->gameObject());
    nailWoodNow = nailWoodNew;
    // The nail and the hint must follow the board, or the next hit would act on the one just
    // destroyed.
    pointNail = nailWoodNow ? nailWoodNow->pointNail : nullptr;
    objFakeSelect = nailWoodNow ? nailWoodNow->objFakeSelect : nullptr;
    TalmorAdManager::ShowInterstitialInGame("inter_ingame");
    tap_correct::CountFirstPlay();
}

void TapCorrectManagerDrill::WinGame() {
    // The clock keeps running during a strike, so LoseGame can come first; the win that lands
    // afterwards is then ignored.
    if (isGameDone) return;
    isGameDone = true;
    isStopGame = true;
    missionTime->SetStopTime();
    missionTime->gameObject()->SetActive(false);
    tap_correct::CheerWin();
    StartRoutine(DelayWinGame());
}

engine::Routine TapCorrectManagerDrill::DelayWinGame() {
    auto& beforeScreen = Yielders::Get(kWinScreenSeconds);
    co_await beforeScreen;
    uIGameWin->Show(true, true);
    if (engine::Prefs::GetInt(kSaveWin, 0) == 0) engine::Prefs::SetInt(kSaveWin, 1);
}

void TapCorrectManagerDrill::LoseGame() {
    if (isGameDone) return;
    isGameDone = true;
    uIGameLose->Show(true);
    isStopGame = true;
}

void TapCorrectManagerDrill::OnDestroy() {
    // Cleared only if it still points here, so a newer manager that has taken over Ins keeps it.
    if (Ins.get() == this) Ins = nullptr;
    // The shake does not kill itself when it ends, so it is released here.
    doVibraDrill.Kill();
    if (engine::Camera* camera = tap_correct::MainCamera()) camera->orthographicSize = kLobbyCameraSize;
    endlessLog_.LogOnLeaving();
}
