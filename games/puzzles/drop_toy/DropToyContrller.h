#pragma once
// Drop toy: a claw at the top holds a toy; a tap opens it and the toy falls through the pegs and slopes.
// A toy that touches the exit (the collider tagged "Finish", the floor of the basket on the ground
// piece) is a catch, and the ground piece then slides to a new place. The target of catches wins, the
// countdown loses; both widgets run in both modes. The controller is the scene's own level manager.
#include <memory>
#include <string>
#include <vector>

#include "core/level/LevelManager.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/common/MiniGame.h"

namespace engine {
class AudioClip;
class AudioSource;
class RigidBody2D;
}  // namespace engine
class MissionTime;
class MissionCount;
class UIGameWin;
class UIGameLose;
class UILoseNormal;

namespace DropToy {

enum class GameState { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };
const char* ToString(GameState state);

// A toy's picture: what its renderer draws (a flat shape in a colour, sized to its round body).
struct ToyPicture {
    engine::SpriteShape shape = engine::SpriteShape::Circle;
    engine::Color color = engine::Color::white();
    engine::Vector2 size{1, 1};
    std::vector<engine::Vector2> points;  // for a polygon
};
void ShowPicture(engine::SpriteRenderer& renderer, const ToyPicture& picture);

// One dropped toy. Its first touch of anything sounds and buzzes; its first touch of the exit sounds
// again, buzzes longer and is reported once, and the toy fades out a little later.
class Toy : public engine::Behaviour, public engine::ICollisionHandler2D {
public:
    static constexpr int kHitPulseMs = 50;
    static constexpr int kExitPulseMs = 70;
    static constexpr float kFadeDelaySeconds = 2;
    static constexpr float kFadeSeconds = 1;
    static inline const std::string kExitTag = "Finish";

    engine::Ref<engine::SpriteRenderer> sprRenderer;
    engine::Event<> ActExitDone;
    bool isExitDone = false;
    bool isHit = false;

    void Setup(const ToyPicture& spr);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    engine::RigidBody2D* Body() const;
};

// The scene's sound player: one source, muted while the player's sound is off.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> Instance;

    std::shared_ptr<engine::AudioClip> audioDrop, audioHit, audioExit;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnDestroy() override;
    void PlaySoundDrop() { Play(audioDrop); }
    void PlaySoundHit() { Play(audioHit); }
    void PlaySoundExit() { Play(audioExit); }

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace DropToy

class DropToyContrller : public LevelManager {
public:
    static constexpr const char* kWinKey = "WinDropToy";
    static constexpr int kFirstGameNumMax = 3;  // the first game's target is below this
    static constexpr float kCloseClawSeconds = 0.5f;
    static constexpr float kEndScreenSeconds = 1.5f;
    // Reference pixels: from the top centre to the left of the countdown, on its row.
    static constexpr engine::Vector2 kChallengeTargetShift{-360, -146};

    static DropToyContrller* Ins() { return dynamic_cast<DropToyContrller*>(LevelManager::Instance()); }

    std::string prefabToy;                            // the toy template
    engine::Ref<engine::SpriteRenderer> sprSpawnToy;  // the toy the claw holds
    std::vector<DropToy::ToyPicture> listSprToys;
    std::vector<engine::Ref<engine::GameObject>> listObjClaws;  // [0] closed, [1] open
    engine::Ref<engine::Transform> objGround;
    float groundRange = 2.5f;  // the ground piece moves to x in [-groundRange, groundRange] ...
    float groundMoveSeconds = 1;  // ... over this long
    engine::Ref<MissionTime> missionTime;
    engine::Ref<MissionCount> missionCount;
    engine::Ref<UIGameLose> uiLose;
    engine::Ref<UILoseNormal> uiLoseNormal;
    engine::Ref<UIGameWin> uiWin;
    int idToy = 0;
    DropToy::GameState currentGameState = DropToy::GameState::LOBBY;
    bool isChallenge = false;
    std::vector<engine::Ref<DropToy::Toy>> droppedToys;  // every toy dropped in this visit

    void Awake() override;
    void Start() override;
    void Update() override;
    void StartLevel() override {}

    void SetupToy();
    void SetStateOpenClaw(bool isOpen);
    void OnExitDone();
    void OnMissionCountDone();
    void OnTimeOut();

    bool ClawReady() const;
    int ToysFalling() const;

private:
    void DropToyNow();
    engine::Routine WaitCloseClaw();
    engine::Routine WaitShowEndGame(bool isWin);
    minigame::EndlessPlayLog playLog_;
};
