#pragma once
// The pieces of pin wood: the cats that hop beside the pole, the pole that rises a step per pin, the
// pins, and the scene's own sound player.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace PinWoodGame {

// A cat: still (kinematic) until the first tap, then it falls and hops. Whatever it lands on kicks it
// up again; a flying pin at its height strikes it.
class Cat : public engine::Behaviour, public engine::ICollisionHandler2D {
public:
    static constexpr const char* kPinTag = "Player";
    static constexpr float kStrikeReach = 0.7f;  // a pin at most this far below the cat's centre strikes it
    static constexpr int kKickMin = 1, kKickMax = 14;  // the kick's impulse, whole numbers
    static constexpr int kKickPulseMs = 40;
    static constexpr float kRedSeconds = 0.2f;

    engine::Ref<engine::RigidBody2D> rigi;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Event<> ActHitCat;
    engine::Ref<engine::Transform> parentDie;  // the pole: a struck cat sticks to it
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::GameObject> objEyes, objEyesDead;
    int numSkinNow = 0;  // its picture's index in the chooser's lists
    bool isDead = false;
    int lastKick = 0;  // the last impulse it was given

    void StartGame();
    void ChangeSkin(int numSkin);
    void Die();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Kick();
};

// The pole: a base, `count` - 1 more segments above it, and the marker where the first pin goes in.
class Wood : public engine::Behaviour {
public:
    static constexpr float kSegmentHeight = 1.96f;
    static constexpr float kPinStep = 1.5f;
    static constexpr float kMoveSeconds = 0.15f;

    float offsetY = 1.5f;  // how far the pole rises per pin
    std::string objCot;    // the segment's template name
    engine::Ref<engine::Transform> pointDich;
    // The pole's rounded top, on its highest segment: the rounding of the count can leave the marker
    // up to half a segment above that segment, and the first pin still goes into wood.
    engine::Ref<engine::Transform> objTop;
    std::vector<engine::Ref<engine::Transform>> segments;  // the copies BuildCandy placed

    // The number of segments for a target (the base among them), rounded half to even.
    static int SegmentCount(int numMission);
    static float MarkerHeight(int numMission) { return (numMission - 1) * kPinStep - 5 + 0.12f; }

    void BuildCandy(int numMission);
    void Move();

private:
    float targetY_ = 0;
    bool moved_ = false;
};

// A pin: it waits at the start point, slides into the pole when launched and moves with it after.
class Pin : public engine::Behaviour {
public:
    static constexpr float kPoleX = -1.9f;  // world x of the pin's centre once in the pole
    static constexpr float kMoveSeconds = 0.15f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::string> listSpr;
    engine::Ref<engine::Transform> parent;  // the pole
    engine::Event<> ActMoveDone;
    bool isFlying = false;

    void Init(engine::Transform* _parent);
    void Move();
    void ChangeFinalPin();
};

// The scene's sound player: one source, muted while the player's sound is off.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> Instance;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> audioPinHit, audioHit, audioCat;  // audioCat is authored, never played

    void Awake() override;
    void OnDestroy() override;
    void PlaySoundPinHit();
    void PlaySoundCatHit();
};

}  // namespace PinWoodGame
