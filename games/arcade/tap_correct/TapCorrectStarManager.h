#pragma once
// The tap-correct model game, set up per scene (boards, needle, pencil, cookies, rings): a tool swings
// along its looping path above a target and one tap stops it. The strike hits when the tool's rest point
// is within the hit radius of the target's check point. In challenge mode one hit before the countdown
// ends wins and a miss loses; in normal mode every hit counts one and brings a fresh target, a miss only
// brings the tool back, and the play time is logged as a win when the player leaves.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "games/arcade/tap_correct/NailWood.h"
#include "games/common/MiniGame.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class MissionTime;
class MissionCount;

class TapCorrectStarManager : public engine::Behaviour {
public:
    static inline engine::Ref<TapCorrectStarManager> Ins;

    // Targets.
    engine::Ref<NailWood> nailWoodNow;
    engine::Ref<NailWood> nailWoodNew;
    std::string nailWoodOrigin;  // the target's template

    // Tool and marks.
    engine::Ref<engine::Transform> pointDrill;
    engine::Ref<engine::Transform> pointMoveUp;  // rides on the swinging carriage; the judged point
    engine::Ref<engine::Transform> pointMoveDown;
    engine::Ref<engine::Transform> pointCheck;
    engine::Ref<engine::GameObject> objFakeSelect;
    engine::Ref<engine::TweenAnimation> doMoveLoop;

    bool isStopGame = false;
    bool isChallenge = false;
    bool isGameDone = false;

    // Authored per scene.
    float disCheck = 0.5f;  // world units; a distance equal to it hits
    bool isNeedle = false;  // new targets rise from below instead of sliding in from the right
    std::string saveWin;    // the preference set on the scene's first challenge win

    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<MissionCount> missionCount;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<engine::ParticleSystem> vfxBuff;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WinGame();
    void LoseGame();
    void LoseTime();
    void ChangeNailWood();
    void ChangeNeedle();

    static constexpr float kStrikeHitSeconds = 1.f;
    static constexpr float kStrikeMissSeconds = 0.75f;
    static constexpr float kToolBackSeconds = 0.5f;
    static constexpr float kAfterHitSeconds = 0.4f;
    static constexpr float kWinScreenSeconds = 1.5f;
    static constexpr float kTargetSlideSeconds = 0.5f;

private:
    engine::Routine DelayNormal();
    engine::Routine DelayChallenge();
    engine::Routine DelayWinGame();
    bool HasItsParts() const;
    void Strike();
    void HitLanded();
    void MissLanded();
    void BringNewTarget(engine::Vector3 arrival, engine::Vector3 shift);
    void NewTargetArrived();
    void ToolBackInPlay();

    minigame::EndlessPlayLog endlessLog_;
};
