#pragma once
// The striking tiger climber: an animal falls under gravity and each tap on a half of the screen kicks
// it up and toward that side. Rows of obstacles with a gap lie above it; the checkpoint in a row's gap
// counts one. An obstacle, or the trap that hangs below the view, ends the run. The camera steps up as
// the animal climbs and rows left below the view come back above the top. Normal mode runs for the best
// score; challenge mode wins at the target.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "games/common/MiniGame.h"

class MissionCount;
class MissionTime;
class SoundAll;
class UIGameWin;
class UIGameLose;
class UILoseHighscore;
class UIChooseItem;
namespace engine {
class Text;
}

// A row of obstacles: two halves with the gap between them, an optional third piece over the gap, and
// the checkpoint in the gap.
class Obstacle : public engine::Behaviour {
public:
    static constexpr float kFirstHalfMin = -4.5f, kFirstHalfMax = -1.6f;
    static constexpr float kThirdFrom = 2.13f, kThirdTo = 3.13f;  // after the first half

    engine::Ref<engine::Transform> objObstcle1, objObstcle2, objObstcle3;
    engine::Ref<engine::GameObject> objCheckPoint;
    float distanceSafe = 6;

    // New draws for the halves and the third piece; the checkpoint shown again.
    void Setup();
    // Below the bottom of the view.
    bool IsObjectBelowScreen() const;
    // World x of the middle of the gap.
    float GapX() const;
};

namespace StrikingTiger {

class PlayerController;

class LevelController : public engine::Behaviour {
public:
    static inline engine::Ref<LevelController> Instance;

    static constexpr const char* kLevelKey = "currentLevelStriking";
    static constexpr const char* kWinKey = "WINHAMSTER";
    static constexpr const char* kHighscoreKey = "Highscore_Striking";
    static constexpr int kFirstChallengeTarget = 6;
    static constexpr int kRows = 10;
    static constexpr float kCameraSize = 6;
    static constexpr float kWinSeconds = 1.5f;
    static constexpr float kLoseSeconds = 0.5f;
    static constexpr int kCheckPulseMs = 40;
    static constexpr float kChallengeTargetDrop = 160;  // reference pixels: below the campaign's bar
    static constexpr float kClearOfPiece = 1.1f;  // the steering probe's aim beside a third piece

    std::vector<std::string> listPrefabObstacles;  // the row templates
    std::vector<engine::Ref<Obstacle>> listObtacles;  // live rows, bottom to top
    engine::Vector3 posStart{0, 3, 0};
    float distanceObstacle = 5;
    engine::Ref<MissionCount> missionCount;
    engine::Ref<MissionTime> missionTime;  // closed: the climb keeps no time
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UILoseHighscore> uILoseNormal;
    engine::Ref<UIChooseItem> uIChooseItem;
    engine::Ref<engine::GameObject> objTut;
    engine::Ref<engine::Text> txtHighScores;
    engine::Ref<engine::SpriteRenderer> spriteAnimal;
    std::vector<std::string> spriteOrigins;
    engine::Ref<PlayerController> playerController;
    engine::Ref<SoundAll> soundAll;
    int indexLvl = 1;
    bool isDoneGame = false;
    bool isChallenge = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupLevel();
    void SpawnNewObstacle();
    // The first row below the view goes back to its pool and a new one tops the column: one a frame.
    void CheckUpdateObstacle();
    void WinGame();
    void LoseGame();
    void CheckPoint();  // a checkpoint passed
    void ChangeAnimal(int numChange);
    void ChangeAnimalChoose();
    void PlaySound(int clip);
    int Score() const;

private:
    Obstacle* SpawnRow(int templateIndex, engine::Vector3 position);
    engine::Routine ShowWin();
    engine::Routine ShowLose();
    minigame::EndlessPlayLog playLog_;
};

class PlayerController : public engine::Behaviour,
                         public engine::ICollisionHandler2D,
                         public engine::ITriggerHandler2D {
public:
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kCheckTag = "BoxCheckItem";
    static constexpr const char* kFinishTag = "Finish";
    static constexpr int kLosePulseMs = 70;

    engine::Ref<engine::RigidBody2D> rigiBody;
    float forceX = 90, forceY = 420;
    engine::Ref<engine::GameObject> picture;  // hidden when the animal falls out of the view
    bool isStartMove = false;
    bool isLeft = false;

    void Update() override;
    void FixedUpdate() override;
    void Move();
    void CheckBounds();
    void SetUpLose();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class CameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> player;
    float offsetY = 0.5f;
    float offsetMove = 2;
    float timeMove = 0.5f;
    engine::Ease typeMove = engine::Ease::Linear;
    bool isMoveDone = true;

    void LateUpdate() override;
};

}  // namespace StrikingTiger
