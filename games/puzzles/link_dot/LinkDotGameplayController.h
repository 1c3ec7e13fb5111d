#pragma once
// Link-Dot: every pair of dots of one kind joined by a line drawn with the finger; when no dot is left
// unconnected the level is won. Levels are authored templates played in order, the place kept under
// "LvlConnect"; in challenge the countdown alone decides a loss.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "games/common/MiniGame.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class MissionTime;
class LevelLinkDotController;
class UIConnectDot;

enum class GAMEPLAYSTATE { NONE = -1, PLAYING = 0, WIN = 1, LOSE = 2 };

class LinkDotGameplayController : public engine::Behaviour {
public:
    static inline engine::Ref<LinkDotGameplayController> Ins;

    static constexpr const char* kLevelKey = "LvlConnect";
    static constexpr const char* kTutKey = "TutConnectDot";
    static constexpr float kCameraSize = 9.8f;
    static constexpr float kWinScreenSeconds = 1.5f;
    static constexpr float kWinSequenceSeconds = 0.8f;
    static constexpr float kLoseScreenSeconds = 0.5f;

    GAMEPLAYSTATE _gamePlayState = GAMEPLAYSTATE::PLAYING;
    engine::Ref<SoundAll> soundAll;
    std::vector<std::string> levelNew;  // the level templates, in play order
    engine::Ref<LevelLinkDotController> levelClone;
    engine::Ref<UIConnectDot> uIConnectDot;
    engine::Ref<engine::GameObject> objTut, objTut2;
    int lvl = 0;
    bool isStartTut = false;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UILoseNormal> uILoseNormal;
    bool isDoneGame = false;
    bool isChallenge = false;

    GAMEPLAYSTATE GamePlayState() const { return _gamePlayState; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int LoadCurrentLevelChallenge() const;
    void SaveLevelChallenge(int level) const;
    void LoadLevel(int numIndex);
    void TransitionState(GAMEPLAYSTATE gameplayState);
    void WinGame();
    void LoseGame();
    void TurnOffTut();
    void ShowFxBeforeWin() { WinGame(); }

private:
    engine::Routine WinSequence();
    engine::Routine DelayWin();
    engine::Routine DelayLose();
    bool registered_ = false;
    minigame::EndlessPlayLog playLog_;
};
