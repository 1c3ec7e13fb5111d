#pragma once
// Test tube catch: a row of tubes hangs over a hand the player moves with a finger. After the first
// press the tubes drop one at a time, in random order; the hand catches a tube when it opens or closes
// just as the tube passes through it. Once every tube has dropped, enough catches win and fewer lose.
// Both modes play the same game; only the lose screen and the logging differ.
#include <memory>
#include <string>
#include <vector>

#include "core/level/LevelManager.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts2D.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class RigidBody2D;
class Text;
}  // namespace engine
class UIGameWin;
class UIGameLose;
class UILoseNormal;

namespace TestTube {

enum class GameState { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };
const char* ToString(GameState state);

// The hand: an open and a closed picture, and a trigger that catches only for a moment after each
// open or close.
class Hand : public engine::Behaviour {
public:
    static constexpr float kCatchSeconds = 0.5f;
    static inline const std::string kTag = "Player";

    engine::Ref<engine::GameObject> objHandOpen, objHandClose;
    engine::Ref<engine::Collider2D> box;

    void HandClose(bool isClose);
    bool IsCatching() const;

private:
    engine::Routine IEWaitDisableBox();
    engine::RoutineHandle waitDisable_;
};

// A hanging tube: held still until dropped, then falling under its own gravity scale until a live
// hand stops it.
class Tube : public engine::Behaviour, public engine::ITriggerHandler2D {
public:
    static constexpr float kGravityMin = 4, kGravityMax = 7;

    engine::Ref<engine::Collider2D> box;
    engine::Ref<engine::RigidBody2D> rigi;
    engine::Event<> actCollect;
    bool isDropped = false, isCaught = false;

    void Setup();
    void Drop();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The scene's sound player: one source, muted while the player's sound is off.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> Instance;

    std::shared_ptr<engine::AudioClip> audioCatch, audioDrop;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnDestroy() override;
    void PlayAudioDrop() { Play(audioDrop); }
    void PlayAudioCatch() { Play(audioCatch); }

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

class LevelController : public LevelManager {
public:
    static constexpr const char* kWinKey = "WinTestTube";
    static constexpr int kFirstTarget = 3;
    static constexpr int kTargetMin = 3, kTargetMax = 6;  // both included, after the first win
    static constexpr float kFirstDropSeconds = 3;
    static constexpr float kDropMin = 1, kDropMax = 2;
    static constexpr int kDropPulseMs = 30;
    static constexpr float kShowResultSeconds = 2;
    static constexpr float kWinScreenSeconds = 1.5f;
    static constexpr float kPassedBelowHand = 2;  // a tube this far under the hand has got away
    static constexpr float kFingerYMin = -12, kFingerYMax = 2.5f, kHandAboveFinger = 2;

    static LevelController* Ins() { return dynamic_cast<LevelController*>(LevelManager::Instance()); }

    GameState gameState = GameState::LOBBY;
    engine::Ref<Hand> hand;
    std::vector<engine::Ref<Tube>> listTubes;    // still hanging
    std::vector<engine::Ref<Tube>> droppedTubes;  // dropped in this game, for the probes
    engine::Ref<engine::Text> textTarget;
    engine::Ref<engine::GameObject> objTextTut, objMission;
    float time = 0, timeDrop = kFirstDropSeconds;
    int numberTarget = kFirstTarget, numberCollect = 0;
    bool isChallenge = false;
    engine::Ref<UIGameLose> uiLose;
    engine::Ref<UILoseNormal> uiLoseNormal;
    engine::Ref<UIGameWin> uiWin;

    void Awake() override;
    void Start() override;
    void Update() override;
    void StartLevel() override {}

    void Init();
    void CheckStartGame();
    void MoveHand();
    void DropTube();
    static engine::Vector2 GetPositionInput();
    void OnCollect();
    void UpdateUI();
    // Where the hand goes for a finger at this world point.
    static engine::Vector2 HandPlaceFor(engine::Vector2 finger);
    // The lowest tube still falling (dropped, not caught, not yet past the hand), or null.
    Tube* LowestFalling() const;

private:
    engine::Routine IEWaitShowUI();
    engine::Routine DelayWinGame();
};

}  // namespace TestTube
