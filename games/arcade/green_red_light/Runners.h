#pragma once
// The runners of red light, green light: the player's, steered with the on-screen joystick at each
// physics step, and the bots, which weave forward and freeze on red. Both meet the map's pieces by
// their tags ("Finish", "Shape", "Missile", "Fruit", "Wall", "SugarCandy").
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"

class AniSquid;
class GreenRedLightManager;
class OnScreenJoystick;

enum class TypePlayer { RIGHT = 0, LEFT = 1, TOP = 2 };

// What both runners share: the pieces' reactions that differ only in their clips and checks.
class RunnerBase : public engine::Behaviour, public engine::ITriggerHandler2D {
public:
    static constexpr float kMovingThreshold = 0.1f, kSideThreshold = 0.4f;
    static constexpr float kTeleWait = 0.3f, kTeleJumpSeconds = 0.5f, kTrapMoveSeconds = 0.2f;
    static constexpr float kPeelSeconds = 0.75f, kSkidSeconds = 2, kRecoverSeconds = 1.4f;
    static constexpr int kPulseMs = 70;

    float moveSpeed = 2.5f;
    engine::Ref<engine::RigidBody2D> rb;
    engine::Vector2 moveDirection{};
    engine::Ref<AniSquid> aniPlayer;
    engine::Ref<engine::Transform> pointPlayer;
    engine::Ref<engine::ParticleSystem> fxDead, fxTele;
    bool isStopBanana = false;
    TypePlayer type = TypePlayer::TOP;

protected:
    void SetVelocity(engine::Vector2 v);
    void Face(bool mirrored);
    engine::Routine TeleportThrough(engine::Ref<engine::GameObject> pad);
    void SlidePeel(engine::GameObject& peel, int clip);
    engine::Routine Recover();
    void MoveOnto(engine::GameObject& trap);
};

class PlayerMove : public RunnerBase {
public:
    engine::Ref<OnScreenJoystick> joystick;
    engine::Ref<GreenRedLightManager> greenRedLightManager;
    engine::Ref<engine::GameObject> objShield;
    bool isGameLose = false, isHaveShield = false, isShootDead = false;
    engine::Vector2 stickOverride{};  // tests steer without the UI
    bool useStickOverride = false;

    void FixedUpdate() override;
    void ProcessInput();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void StopBanana();
    void DeadTrap();
    void DeadTime();
    void TurnOnShield();
    void TurnOffShield();

private:
    engine::Vector2 Stick() const;
    engine::Routine Caught();
    void Hit(engine::GameObject& piece);
};

class BotMove : public RunnerBase {
public:
    bool isStopWin = false;
    float timeRandom = -1;
    float moveX = 0, moveY = 1;

    void FixedUpdate() override;
    void ProcessRandom();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void StopBanana();
    void DeadTrap();
};
