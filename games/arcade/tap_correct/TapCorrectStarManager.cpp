/*
 * Runs one tap game as a chain of tween callbacks and routines. A tap enters through Update,
 * Strike settles the outcome and moves the tool, and HitLanded or MissLanded continues when the
 * tool arrives. In normal play a hit leads through DelayNormal and BringNewTarget to
 * NewTargetArrived, while in a challenge it leads to WinGame. isStopGame is the lock held along
 * the whole chain, and isGameDone makes the first ending final. The scene builder must fill the
 * tool, marks, target and widgets before Start checks them.
 */
#include "games/arcade/tap_correct/TapCorrectStarManager.h"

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
// Arrival plus shift is the resting place: (8, 2.52) plus (-8, 0) gives (0, 2.52). It has to agree
// with the first target's position in the scene, or later targets would rest elsewhere.
constexpr engine::Vector3 kBoardArrival{8, 2.52f, 0};
constexpr engine::Vector3 kBoardShift{-8, 0, 0};
// Here the sum is (-2.07, 0.195), reached from below.
constexpr engine::Vector3 kNeedleArrival{-2.07f, -9.805f, 0};
constexpr engine::Vector3 kNeedleShift{0, 10, 0};
constexpr float kToolPopSeconds = 0.2f;
constexpr int kHitPulseMs = 50;
}  // namespace

void TapCorrectStarManager::Awake() {
    Ins = this;
    // The readers look at the fields when a probe is queried, so publishing works before the scene
    // builder has filled them.
    tap_correct::PublishAimProbes(
        *this, {.judged = [this] { return pointMoveUp.get(); },
                .target = [this] { return pointCheck.get(); },
                .radius = [this] { return disCheck; },
                .state = [this] { return tap_correct::PlayState(isStopGame, isGameDone); }});
    engine::Probes::Publish(*this, "count", [this] {
        return engine::ProbeValue{missionCount ? static_cast<double>(missionCount->numNow) : 0.0};
    });
}

// The sound, the particles and the hint are left out on purpose: play can go on without them, and
// each use tests for null.
bool TapCorrectStarManager::HasItsParts() const {
    return pointDrill && pointMoveUp && pointMoveDown && pointCheck && nailWoodNow && doMoveLoop &&
           missionTime && missionCount && uIGameWin && uIGameLose;
}

void TapCorrectStarManager::Start() {
    if (!HasItsParts()) {
        // A scene built without its tool, target or widgets cannot be played; it stays still.
        engine::Log::Error("TapCorrectStarManager '{}': the scene lacks its tool, target or widgets",
                           gameObject()->name);
        // The lock keeps Update from reaching Strike, which dereferences these parts without
        // testing them.
        isStopGame = true;
        return;
    }
    // A hint set by the scene wins over the one that comes with the target.
    if (!objFakeSelect) objFakeSelect = nailWoodNow->objFakeSelect;
    const minigame::PlayMode mode = minigame::StartMode(*this, {missionTime.get(), missionCount.get()},
                                                        endlessLog_, &TapCorrectStarManager::LoseTime);
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    tap_correct::ShowHintForMode(nailWoodNow->objFakeSelect.get(), mode, saveWin);
}

void TapCorrectStarManager::Update() {
    // The lock is tested before the input, so a tap made during a strike is dropped, not kept for
    // later.
    if (isStopGame || !minigame::IsTap()) return;
    Strike();
}

void TapCorrectStarManager::Strike() {
    isStopGame = true;
    doMoveLoop->Pause();
    // The outcome is fixed at the tap, before the tool falls, and the pause above holds the judged
    // point still. With a radius of 0.5, distances of 0.3 and exactly 0.5 hit, and 0.6 misses.
    const bool hit = tap_correct::PlanarDistance(*pointMoveUp, *pointCheck) <= disCheck;
    // The manager may be destroyed while a tween is under way, so the callbacks hold a Ref and
    // test it before use.
    engine::Ref<TapCorrectStarManager> self(this);
    if (hit) {
        if (objFakeSelect) objFakeSelect->SetActive(false);
        engine::DOMove(pointDrill.get(), pointMoveDown->position(), kStrikeHitSeconds).OnComplete([self] {
            if (self) self->HitLanded();
        });
        return;
    }
    engine::DOMove(pointDrill.get(), pointMoveDown->position(), kStrikeMissSeconds).OnComplete([self] {
        if (self) self->MissLanded();
    });
}

void TapCorrectStarManager::HitLanded() {
    if (soundAll) soundAll->PlayFxSound(0);
    // The tool vanishes as the target's own fixed piece appears, which makes it look left behind.
    pointDrill->gameObject()->SetActive(false);
    if (vfxBuff) vfxBuff->Play();
    if (nailWoodNow && nailWoodNow->pointNail) nailWoodNow->pointNail->gameObject()->SetActive(true);
    if (isChallenge) {
        // The win waits 0.4 seconds. If another ending sets isGameDone in that time, WinGame
        // returns without effect.
        StartRoutine(DelayChallenge());
        if (nailWoodNow) nailWoodNow->PlayActionMove();
    } else {
        StartRoutine(DelayNormal());
        if (nailWoodNow) nailWoodNow->PlayActionMove();
        minigame::CountFirstPlay();
    }
    minigame::HapticPulse(kHitPulseMs);
}

void TapCorrectStarManager::MissLanded() {
    if (isChallenge) {
        // LoseGame does not stop the countdown itself, so it is stopped here first.
        missionTime->SetStopTime();
        LoseGame();
        return;
    }
    engine::Ref<TapCorrectStarManager> self(this);
    engine::DOMove(pointDrill.get(), pointMoveUp->position(), kToolBackSeconds).OnComplete([self] {
        if (self) self->ToolBackInPlay();
    });
}

void TapCorrectStarManager::ToolBackInPlay() {
    // Play carries on from the point where the swing was paused, while a new target restarts it.
    doMoveLoop->Play();
    isStopGame = false;
}

engine::Routine TapCorrectStarManager::DelayNormal() {
    auto& settle = Yielders::Get(kAfterHitSeconds);
    co_await settle;
    // The hit is counted before the target changes, and the advertisement is asked for once the
    // change has begun.
    missionCount->CheckMissionDone();
    if (isNeedle)
        ChangeNeedle();
    else
        ChangeNailWood();
    TalmorAdManager::ShowInterstitialInGame("inter_ingame");
}

engine::Routine TapCorrectStarManager::DelayChallenge() {
    auto& settle = Yielders::Get(kAfterHitSeconds);
    co_await settle;
    WinGame();
}

void TapCorrectStarManager::ChangeNailWood() {
    BringNewTarget(kBoardArrival, kBoardShift);
}

void TapCorrectStarManager::ChangeNeedle() {
    BringNewTarget(kNeedleArrival, kNeedleShift);
}

void TapCorrectStarManager::BringNewTarget(engine::Vector3 arrival, engine::Vector3 shift) {
    engine::GameObject* copy = engine::Templates::Instantiate(nailWoodOrigin, transform());
    NailWood* fresh = copy ? copy->GetComponent<NailWood>() : nullptr;
    if (!fresh) {
        // Without a fresh target the struck one stays, and the tool comes back so play goes on.
        engine::Log::Error("TapCorrectStarManager: template '{}' gives no NailWood", nailWoodOrigin);
        if (copy) engine::Destroy(copy);
        // Making both references equal keeps NewTargetArrived from destroying the target that has
        // to stay.
        nailWoodNew = nailWoodNow;
        NewTargetArrived();
        return;
    }
    if (nailWoodNow) {
        engine::Transform* old = nailWoodNow->transform();
        // The old target leaves by the same shift and in the same time as the new one arrives, so
        // the two keep their spacing.
        engine::DOMove(old, old->position() + shift, kTargetSlideSeconds);
    }
    nailWoodNew = fresh;
    if (fresh->objFakeSelect) fresh->objFakeSelect->SetActive(false);
    copy->transform()->SetPosition(arrival);
    engine::Ref<TapCorrectStarManager> self(this);
    engine::DOMove(copy->transform(), arrival + shift, kTargetSlideSeconds).OnComplete([self] {
        if (self) self->NewTargetArrived();
    });
}

void TapCorrectStarManager::NewTargetArrived() {
    // The old target is destroyed only once it has slid away and is not the one being kept.
    if (nailWoodNow && nailWoodNow != nailWoodNew) engine::Destroy(nailWoodNow->gameObject());
    nailWoodNow = nailWoodNew;
    objFakeSelect = nailWoodNow ? nailWoodNow->objFakeSelect : nullptr;
    pointDrill->gameObject()->SetActive(true);
    pointDrill->SetLocalScale({0, 0, 0});
    engine::DOScale(pointDrill.get(), 1.f, kToolPopSeconds);
    // Both are siblings under the carriage, so copying the local position puts the tool back at
    // rest wherever the carriage is.
    pointDrill->SetLocalPosition(pointMoveUp->localPosition());
    doMoveLoop->Restart();
    isStopGame = false;
}

void TapCorrectStarManager::WinGame() {
    if (isGameDone) return;
    isGameDone = true;
    isStopGame = true;
    missionTime->SetStopTime();
    missionTime->gameObject()->SetActive(false);
    minigame::CheerWin();
    StartRoutine(DelayWinGame());
}

engine::Routine TapCorrectStarManager::DelayWinGame() {
    auto& beforeScreen = Yielders::Get(kWinScreenSeconds);
    co_await beforeScreen;
    uIGameWin->Show(true, true);
    missionCount->gameObject()->SetActive(false);
    // The key is written only while it reads 0, so a value already stored is kept.
    if (engine::Prefs::GetInt(saveWin, 0) == 0) engine::Prefs::SetInt(saveWin, 1);
}

void TapCorrectStarManager::LoseGame() {
    if (isGameDone) return;
    isGameDone = true;
    uIGameLose->Show(true);
    isStopGame = true;
}

// Locks play without showing a screen, unlike LoseGame.
void TapCorrectStarManager::LoseTime() {
    if (isGameDone) return;
    isGameDone = true;
    isStopGame = true;
}

void TapCorrectStarManager::OnDestroy() {
    // A newer manager may already have taken Ins, and clearing it then would lose that one.
    if (Ins.get() == this) Ins = nullptr;
    endlessLog_.LogOnLeaving();
}
