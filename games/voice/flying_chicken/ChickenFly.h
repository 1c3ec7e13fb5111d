#pragma once
// The flying chicken's body and its pieces: ChickenFly (the body that rises on a loud voice, glides
// down when the voice stops and moves forward meanwhile), ChickenSkin (one chicken model), EggSpawn (the
// egg thrown at the landing) and MapLoop (the ground piece that keeps under the chicken).
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
class Animator;
class RigidBody3D;
}  // namespace engine

class ChickenFly : public engine::Behaviour {
public:
    // Above this world height the chicken stops rising and wobbles while the player is loud.
    static constexpr float kCeiling = 3.6f;
    // A loudness is heard when it is above 1 after this scaling (a sample above 1/30).
    static constexpr float kVolumeScale = 30;
    static constexpr float kTalkGraceSeconds = 0.1f;
    // Below this height a glide does not yet arm the landing.
    static constexpr float kArmHeight = 0.1f;
    static constexpr float kHolderReturnRate = 5;  // the holder's way back to its origin, per second

    engine::Ref<engine::Transform> pointCamera;
    engine::Ref<engine::TweenAnimation> doMoveZicZac;  // on the model's holder
    bool isMoveZicZac = false;
    float moveSpeed = 5;
    float riseSpeedMultiplier = 10;
    float fallSpeed = 5;
    bool isFlyMoveUp = false;
    float timeDelayTalk = kTalkGraceSeconds;
    float volume = 0;
    float lastMicVolume = 0;  // this frame's raw loudness (the `mic` probe)

    // The voice step, run by FlyManager every frame while the microphone runs.
    void UpdateInGame();
    void UpdateInGame(float micVolume);
    void Fly(float volume);
    void Fall();
    void MoveForward();

private:
    void PauseWobble();
    void HolderBackToOrigin();
};

class ChickenSkin : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> aniChicken;
    engine::Ref<engine::Transform> pointMongGa;  // where the egg is laid
    void SetIsFly(bool isFly);
};

class EggSpawn : public engine::Behaviour {
public:
    static constexpr engine::Vector3 kForce{0, 300, -50};
    static constexpr float kScaleSeconds = 0.2f;
    engine::Ref<engine::RigidBody3D> rgEgg;
    float restHeight = 0;  // the ground's height under the egg's centre at scale 1

    // The egg's uniform scale for a chicken at local forward coordinate z.
    static float ScaleFor(float z) { return (z + 4) / 40 * 3; }
    // Laid at `at` by a chicken at z: it grows to its scale and is thrown.
    void SpawnEgg(engine::Vector3 at, float z);
    // The engine pushes nothing: the egg stops at the ground and rests there.
    void FixedUpdate() override;
    bool IsResting() const { return resting_; }

private:
    bool resting_ = false;
    float scale_ = 1;
};

class MapLoop : public engine::Behaviour {
public:
    static constexpr float kStep = 7;
    // The piece's forward place for a chicken at z: the nearest multiple of 7 (halves to even).
    static float PlaceFor(float z);
    void Update() override;
};
