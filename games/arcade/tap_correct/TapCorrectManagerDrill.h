#pragma once
// The drill scene: the star manager's game with a fixed hit radius and a drilling phase after a hit.
// The drill meets the nail, drives it into the board, and comes back up; in normal mode each drilled
// nail counts one and a fresh board slides in while the drill rises.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "games/arcade/tap_correct/NailWood.h"
#include "games/common/MiniGame.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class MissionTime;
class MissionCount;
class DrillDust;

class TapCorrectManagerDrill : public engine::Behaviour {
public:
    static inline engine::Ref<TapCorrectManagerDrill> Ins;

    engine::Ref<NailWood> nailWoodNow;
    engine::Ref<NailWood> nailWoodNew;
    std::string nailWoodOrigin;  // the board's template

    engine::Ref<engine::Transform> pointDrill;
    engine::Ref<engine::Transform> pointMoveUp;
    engine::Ref<engine::Transform> pointMoveDownTrue;   // the drill meets the nail
    engine::Ref<engine::Transform> pointMoveDownFalse;  // the drill's lowest point
    engine::Ref<engine::Transform> pointCheck;
    engine::Ref<engine::Transform> pointNail;  // the nail of the current board
    engine::Ref<engine::GameObject> objFakeSelect;
    engine::Ref<engine::TweenAnimation> doMoveLoop;
    engine::Tween doVibraDrill;  // the drill's shake while drilling, replayed on every hit

    bool isStopGame = false;
    bool isChallenge = false;
    bool isGameDone = false;

    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<MissionCount> missionCount;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<DrillDust> fxKhoan;

    static constexpr float kHitRadius = 0.34f;
    static constexpr const char* kSaveWin = "WinLvlDrill";
    static constexpr float kStrikeHitSeconds = 0.35f;
    static constexpr float kStrikeMissSeconds = 0.4f;
    static constexpr float kDrillingSeconds = 1.5f;
    static constexpr float kDrillBackSeconds = 0.5f;
    static constexpr float kWinScreenSeconds = 1.5f;
    static constexpr float kBoardSlideSeconds = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WinGame();
    void LoseGame();
    void ChangeNailWood();

private:
    engine::Routine DelayWinGame();
    bool HasItsParts() const;
    void Strike();
    void HitLanded();
    void DrillingDone();
    void MissLanded();
    void DrillBackUp(bool reopensPlay);
    void NewBoardArrived();

    minigame::EndlessPlayLog endlessLog_;
};

// Sawdust thrown out while the drill bites: bursts from the drill's tip until stopped.
class DrillDust : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> burst;
    float interval = 0.08f;  // seconds between bursts
    int perBurst = 4;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_.IsRunning(); }

private:
    engine::Routine Throw();
    engine::RoutineHandle playing_;
};
