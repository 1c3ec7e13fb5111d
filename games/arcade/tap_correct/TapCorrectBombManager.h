#pragma once
// The bomb scene: a chain of defuse points, each with its own moving pointer, hit in order. A miss or
// the end of the countdown blows the bomb up. In challenge mode the whole chain wins; in normal mode a
// defused or exploded bomb is followed by a fresh one, and nothing is counted.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "games/arcade/tap_correct/TapBomb.h"
#include "games/common/MiniGame.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class MissionTime;
class MissionCount;

class TapCorrectBombManager : public engine::Behaviour {
public:
    static inline engine::Ref<TapCorrectBombManager> Ins;

    engine::Ref<engine::GameObject> objBomb;
    std::vector<engine::Ref<TapBomb>> tapBombs;  // in the order they must be hit
    engine::Ref<engine::ParticleSystem> vfxBomb;
    int numTapBomb = 0;  // the live point
    bool isStopGame = false;
    bool isChallenge = false;
    bool isGameDone = false;

    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<MissionTime> missionTime;

    static constexpr float kLoseScreenSeconds = 0.5f;
    static constexpr float kFreshBombSeconds = 0.75f;
    static constexpr float kBombPopSeconds = 0.5f;
    static constexpr float kWinScreenSeconds = 1.5f;
    static constexpr int kBoomPulseMs = 70;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TapTrue();
    void BoomLose();
    void WinGame();
    void LoseGame();
    void ResetGame();

private:
    engine::Routine DelayLoseGame();
    engine::Routine DelayResetGame();
    engine::Routine DelayWinGame();
    bool HasItsParts() const;
    void InitPoint(int index);

    minigame::EndlessPlayLog endlessLog_;
};
