#pragma once
// The people of toilet picking: the player's guests (dragged from the waiting room onto toilets), the
// seated guests that never move, and the seated guests that jump to another toilet when a guest lands
// beside them. Each shows its mood in a thought bubble and through its animation state machine.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/toilet_picking/ToiletData.h"

class Slot;
class Toilet;
namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
class WorldSkeleton;
}  // namespace engine

enum class TypeGuest : int { Player = 0, Npc = 1, MovingNpc = 2 };
enum class TypeDir : int { Left = 0, Right = 1 };

// The guest's animation state machine, driven through its named parameters.
class GuestAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;

    void ToggleWaiting();               // "isIdle"
    void TogglePeeing();                // "isPee"
    void ToggleLanding();               // "isLand"
    void ToggleJump();                  // "isJump"
    void ToggleAngry(float factor);     // "angryFactor" (0 left, 1 right), then "isAngry"
    void TogglePeeSweat(float factor);  // "peeFactor": 0 at ease, 1 sweating
    // "offsetFactor" drawn from [0, 0.1], so waiting guests do not move in step.
    void RandomizeWaiting();
};

// What the player holds: raised on press, on each drag with the finger's world position, and on release.
class DraggableObject : public engine::Behaviour {
public:
    engine::Ref<engine::Collider2D> detectCollider;
    engine::Event<> OnSelect;
    engine::Event<> OnDeselect;
    engine::Event<engine::Vector3> OnDrag;

    void Awake() override;
    // Moves towards the target by clamp(frame time × 60, 0, 1) of the way: exactly onto the finger at 60
    // frames a second, trailing it below that.
    void UpdateDrag(engine::Vector3 target);
};

// An emote picture: a file under data/sprites, drawn as its colour when there is none.
struct EmotePicture {
    std::string sprite;
    engine::Color color = engine::Color::white();
};

class Guest : public engine::Behaviour {
public:
    TypeGuest typeGuest = TypeGuest::Player;
    engine::Ref<DraggableObject> draggableObject;
    engine::Ref<GuestAnimation> animation;
    engine::Ref<engine::WorldSkeleton> skeletonMecanim;
    engine::Ref<engine::GameObject> thinkingObject;
    std::vector<engine::Ref<engine::GameObject>> approveObjects;   // 0 content, 1 not
    std::vector<engine::Ref<engine::SpriteRenderer>> arrEmotions;  // 0 content, 1 not
    std::vector<EmotePicture> arrSpriteHappy, arrSpriteAngry;
    engine::Event<Guest*> OnEnterNewContainer;
    engine::Event<TypeDir> OnTriggerAngry;
    engine::Event<bool> OnToggleInteractable;
    engine::Tween tweenMecanim;
    float tmpAlpha = 1;

    // The set-up runs as the guest is made, so a mood shown in the same frame already reaches it.
    void Awake() override { SetUp(); }

    virtual void SetUp();
    virtual void ToggleThinking(bool isOn);
    virtual void ToggleAprrove(bool isApprove, bool isSound);
    virtual void TriggerAngry(TypeDir typeDir);

    // Releases the previous slot, takes this one, and sets the animation for where the guest now is.
    void SetConnectedSlot(Slot* slot);
    void GoToSlot();
    void TweenAlpha(float initialAlpha, float targetAlpha, float duration);
    void RandomizeEmote(bool isFun);

    bool IsPlayer() const { return typeGuest == TypeGuest::Player; }
    Slot* ConnectedSlot() const { return connectedSlot_; }
    // The toilet whose seat the guest is connected to, or null while it waits.
    Toilet* SeatToilet() const;
    GuestAnimation* Anim() const { return animation.get(); }
    TypeGuest Type() const { return typeGuest; }
    DraggableObject* Draggable() const { return draggableObject.get(); }

protected:
    void ShowApprove(bool isApprove);

private:
    // Slots belong to the containers of the same level, which go with the scene as the guest does.
    Slot* connectedSlot_ = nullptr;
};

class GuestPlayer : public Guest {
public:
    void SetUp() override;
    void ToggleThinking(bool isOn) override;
    void ToggleAprrove(bool isApprove, bool isSound) override;

    void OnGuestSelect();
    void OnGuestRelease();
};

class GuestNpc : public Guest {
public:
    void ToggleThinking(bool isOn) override;
    void ToggleAprrove(bool isApprove, bool isSound) override;
    void TriggerAngry(TypeDir typeDir) override;
};

class GuestMovingNpc : public GuestNpc {
public:
    static constexpr float kJumpSeconds = 0.45f;
    static constexpr float kSettleSeconds = 0.15f;

    engine::Ref<Toilet> originToilet;
    InfoToiletSlot connectToilet;
    engine::Ref<Toilet> currentToilet;
    engine::Event<> OnMoveDone;
    bool isMoving = false;

    // From home to the target, or from the target home.
    void Move();
    void MoveTo(Toilet* toilet);
    // Ends a jump where it is: no landing, no seat, no OnMoveDone.
    void StopJump();
    void SetOriginToilet(Toilet* toilet);
    void SetConnectToilet(const InfoToiletSlot& info);
    void SetConnectToilet(Toilet* toilet);
    const InfoToiletSlot& InfoConnectToilet() const { return connectToilet; }

private:
    engine::Routine Land(engine::Ref<Toilet> target);
};
