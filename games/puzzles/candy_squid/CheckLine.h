#pragma once
// The sugar-candy needle game: a thin candy with a shape pressed into it; the player drags a needle
// along the shape's outline. The outline is cut into outer pieces, each between two checkpoints; a
// piece breaks off once the needle has touched both, and the candy is won when all are off. Leaving
// the outline too many samples in a row cracks the candy. Three ways: the campaign (candies in order,
// countdown), classic (the free candies in a loop, picked in the strip) and the candy challenge
// (levels in order, then random candies, countdown), the last two chosen on the mode chooser.
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/candy_squid/CandyRules.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class MissionTime;
class PointerDownRelay;
class PointerDragRelay;
class TriggerEnterRelay;

namespace Game2 {
enum class GameState { Lobby = 0, InGame = 1, EndGame = 2 };
}
enum class GameModeCandy { None = 0, Classic = 1, Challenge = 2 };

// One candy on screen: its pieces around the outline, the checkpoints between them, its centre and
// where the needle starts.
class CandyPrefab : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> listFragmentOut;
    std::vector<engine::Ref<engine::Transform>> listFragmentIn;
    std::vector<engine::Ref<engine::Collider2D>> fragmentCheckPoint;
    engine::Ref<engine::Transform> centerPoint;
    engine::Ref<engine::Transform> pointNeedle;
    // As many checkpoints as outer pieces, each piece between two of them.
    bool IsWellFormed() const;
};

class CheckLine;

// Drags the needle by the pointer's movement since the last step: it never jumps to the finger.
class NeedleMovement : public engine::Behaviour {
public:
    engine::Ref<CheckLine> checkLine;
    std::vector<engine::Ref<PointerDownRelay>> downRelays;
    std::vector<engine::Ref<PointerDragRelay>> dragRelays;
    engine::Vector3 lastPointer;

    void Start() override;
    void HandleDown();
    void HandleDrag();
    void Update() override;

private:
    bool held_ = false;
};

class CheckLine : public engine::Behaviour {
public:
    static inline engine::Ref<CheckLine> Instance;
    static constexpr const char* kIndexRockSugar = "index_rock_sugar";
    static constexpr const char* kLevelSugarCandy = "currentLevelSugarCandy";
    static constexpr const char* kLevelChallengeCandy = "CurrentLevelChallengeCandy";
    static constexpr const char* kLevelChallengeRandom = "CurrentLevelChallengeRandomCandy";
    static constexpr const char* kTutCandySquid = "TutCandySquid";
    static constexpr const char* kDotTemplate = "LVL_CANDY_SQUID/Dot";
    static constexpr int kClassicMisses = 8;
    static constexpr int kTimedMisses = 5;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideFrom = -30;

    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> needleTransform;
    engine::Ref<engine::SpriteRenderer> renderNeedle;
    int sugarLayer = 15;
    float offset = 0.15f;
    engine::Ref<TriggerEnterRelay> needleTrigger;
    std::vector<bool> isCheckPoint;
    std::vector<bool> isFragmentMove;
    engine::Vector3 newPos, lastPos;
    float moveTime = 0.6f, moveLength = 3;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UILoseNormal> uILoseNormal;
    engine::Ref<engine::GameObject> uIChooseMode;
    engine::Ref<engine::Button> btnClassic, btnChallenge;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Button> btnBack;
    bool isStopTouch = true;
    bool isDoneGame = true;
    bool isChallenge = false;
    std::vector<std::string> candyOrigins, candyChallengeMode;  // template names
    std::vector<bool> candyNeedsVideo;                            // by candy of candyOrigins
    engine::Ref<CandyPrefab> candyPrefab;
    engine::Ref<SoundAll> soundAll;  // clip 0: the crack
    engine::Ref<engine::GameObject> objTut, objTut2;
    bool isStartTut = false;
    std::vector<int> listLevelCurrentNormal;
    int indexLevelCurrent = 0;
    Game2::GameState currentGameState = Game2::GameState::Lobby;
    GameModeCandy currentGameModeCandy = GameModeCandy::None;
    engine::Ref<engine::GameObject> canvasInGame;
    int indexLvl = 1;
    candy::MissCounter misses{kTimedMisses};
    int challengeUnlockLevel = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CheckShowTut();
    void InitChallengeMode();
    void InitClassicMode();
    void InitChallengeModeCandy();
    void ChangeCandy(int numCandy);
    void SetupLevelChallengeCandy(int currentLvl);
    int GetLevelRandom();
    void SetupNewLevelRandomCandy();
    void CheckRay();
    void NeedleTriggerEnter(engine::Collider2D* collider);
    void CheckTouch();
    void DoMove(engine::Transform* piece);
    void DoLose();
    void WinGame();
    void LoseGame();
    void SetupWinClassicMode();
    void Reset();
    void OnClickBtnBack();
    void OnClickClassic();
    void OnClickChallenge();
    void OpenModeChallenge();
    bool IsUnlockModeChallenge() const;
    void ResetNewCake();

    int LoadCurrentLevelChallenge() const;       // campaign, 1-based, read back inside the list
    int LoadCurrentLevelChallengeCandy() const;  // candy challenge, 1-based
    int GetCurrentLevelChallengeRandomCandy();   // -1 none; outside the list: a fresh one, stored
    void SaveLevelChallenge(int lvl) const;
    void SaveLevelChallengeCandy(int lvl) const;
    void SaveLevelChallengeRandomCandy(int lvl) const;

    std::string Way() const;
    std::string State() const;
    bool Ready() const { return candyPrefab && !isStopTouch && !isDoneGame; }
    int PiecesLeft() const;
    static float ScreenFactor();
    static candy::RandomBag& ListLevelRandomCandy();
    std::mt19937 random{std::random_device{}()};

private:
    void ShowCandy(const std::string& templateName, int logLevel, bool showBack);
    engine::Routine SlideIn(engine::Ref<CandyPrefab> candy);
    engine::Routine Fly(engine::Ref<engine::Transform> piece, engine::Vector3 to);
    engine::Routine WinSequence();
    engine::Routine LoseSequence();
    void ClearCandy();
    void ShowChooser(bool shown);
    std::string ModeText() const;
    minigame::EndlessPlayLog endlessLog_;
};
