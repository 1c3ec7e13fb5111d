/*
 * Runs the guests' moods, seating and jumps. A guest remembers its slot and the slot its owner;
 * SetConnectedSlot updates both sides and picks the matching animation. A player's guest follows
 * its draggable's select and deselect events: on release the container under the finger takes
 * over, or the guest goes back to its slot. A moving guest tweens to the other toilet, waits
 * briefly, changes seats and then raises OnMoveDone, which is raised at once when the target is
 * missing or taken.
 */
#include "games/puzzles/toilet_picking/Guest.h"

#include <algorithm>

#include "core/helpers/InputHandler.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/InteractManager.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPick_SoundStorage.h"
#include "games/puzzles/toilet_picking/ToiletSlots.h"

// ---- GuestAnimation ----

namespace {
void Trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}
}  // namespace

void GuestAnimation::ToggleWaiting() {
    Trigger(animator, "isIdle");
}

void GuestAnimation::TogglePeeing() {
    Trigger(animator, "isPee");
}

void GuestAnimation::ToggleLanding() {
    Trigger(animator, "isLand");
}

void GuestAnimation::ToggleJump() {
    Trigger(animator, "isJump");
}

void GuestAnimation::ToggleAngry(float factor) {
    if (!animator) return;
    animator->SetFloat("angryFactor", factor);
    animator->SetTrigger("isAngry");
}

void GuestAnimation::TogglePeeSweat(float factor) {
    if (animator) animator->SetFloat("peeFactor", factor);
}

void GuestAnimation::RandomizeWaiting() {
    if (animator) animator->SetFloat("offsetFactor", engine::Random::Range(0.f, 0.1f));
}

// ---- DraggableObject ----

void DraggableObject::Awake() {
    OnDrag.AddListener(this, [this](engine::Vector3 target) { UpdateDrag(target); });
}

void DraggableObject::UpdateDrag(engine::Vector3 target) {
    // A frame of 1/120 s gives 0.5, half the remaining way for this drag event; one of 1/30 s
    // gives 2, clamped to 1 so the object cannot overshoot the target.
    const float t = std::clamp(engine::Time::deltaTime * 60.f, 0.f, 1.f);
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), target, t));
}

// ---- Guest ----

void Guest::SetUp() {
    // The lambda calls the virtual method, so an override in a derived guest answers the event
    // although the listener is added here.
    OnTriggerAngry.AddListener(this, [this](TypeDir dir) { TriggerAngry(dir); });
}

// Does nothing here, so callers can use the base type; the player's and the seated guests override
// it to show their bubble.
void Guest::ToggleThinking(bool) {}

void Guest::ToggleAprrove(bool isApprove, bool) {
    RandomizeEmote(isApprove);
}

void Guest::TriggerAngry(TypeDir) {}

void Guest::SetConnectedSlot(Slot* slot) {
    // Only a slot this guest still holds is given up: a place someone else has since taken stays theirs.
    if (connectedSlot_ && connectedSlot_ != slot && connectedSlot_->Owner() == this)
        connectedSlot_->SetSlotOwner(nullptr);
    // The old slot is released before this pointer changes, and the new one is claimed after it. A
    // slot that already names this guest is not claimed again.
    connectedSlot_ = slot;
    if (slot && slot->Owner() != this) slot->SetSlotOwner(this);
    if (!animation) return;
    // Being connected is not enough to count as seated: a slot without a toilet gives the idle
    // animation, just as no slot does.
    if (slot && slot->SeatOf()) {
        if (IsPlayer()) {
            animation->ToggleLanding();
        } else {
            animation->TogglePeeing();
        }
    } else {
        animation->ToggleWaiting();
    }
}

void Guest::GoToSlot() {
    if (connectedSlot_ && connectedSlot_->slotPos)
        transform()->SetPosition(connectedSlot_->slotPos->position());
}

void Guest::TweenAlpha(float initialAlpha, float targetAlpha, float duration) {
    // Ends the previous fade, or two tweens would write tmpAlpha at the same time.
    tweenMecanim.Kill();
    const auto show = [this](float alpha) {
        tmpAlpha = alpha;
        // Only the tint is capped; tmpAlpha keeps the raw value for the tween to read back. A
        // one-second fade from 0 to 2 is therefore fully opaque from 0.5 s on.
        if (skeletonMecanim) skeletonMecanim->tint.a = std::min(alpha, 1.f);
    };
    // Applied at once, so the tween starts from initialAlpha and not from where the last fade
    // stopped.
    show(initialAlpha);
    tweenMecanim = engine::Tweens::To<float>(
                       this, [this] { return tmpAlpha; }, show, targetAlpha, duration)
                       .SetEase(engine::Ease::Linear);
}

void Guest::RandomizeEmote(bool isFun) {
    const size_t index = isFun ? 0 : 1;
    const std::vector<EmotePicture>& pictures = isFun ? arrSpriteHappy : arrSpriteAngry;
    // The empty list has to be ruled out before the draw below, which would otherwise index into
    // nothing.
    if (index >= arrEmotions.size() || !arrEmotions[index] || pictures.empty()) return;
    const EmotePicture& picture =
        pictures[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];
    arrEmotions[index]->sprite = picture.sprite;
    arrEmotions[index]->color = picture.color;
}

Toilet* Guest::SeatToilet() const {
    return connectedSlot_ ? connectedSlot_->SeatOf() : nullptr;
}

void Guest::ShowApprove(bool isApprove) {
    // For approval, entry 0 is switched on and the rest off; for disapproval it is the reverse.
    for (size_t i = 0; i < approveObjects.size(); ++i)
        if (approveObjects[i]) approveObjects[i]->SetActive((i == 0) == isApprove);
}

// ---- GuestPlayer ----

void GuestPlayer::SetUp() {
    Guest::SetUp();
    if (typeGuest == TypeGuest::Player && draggableObject) {
        draggableObject->OnSelect.AddListener(this, [this] { OnGuestSelect(); });
        draggableObject->OnDeselect.AddListener(this, [this] { OnGuestRelease(); });
    }
    if (animation) animation->RandomizeWaiting();
}

void GuestPlayer::ToggleThinking(bool isOn) {
    if (thinkingObject) thinkingObject->SetActive(isOn);
}

void GuestPlayer::ToggleAprrove(bool isApprove, bool isSound) {
    RandomizeEmote(isApprove);
    // A verdict opens the bubble itself, so one hidden by picking the guest up shows again.
    ToggleThinking(true);
    if (animation) animation->TogglePeeSweat(isApprove ? 0.f : 1.f);
    ShowApprove(isApprove);
    if (!isSound) return;
    ToiletLevelManager* manager = ToiletLevelManager::Instance.get();
    if (ToiletPick_SoundStorage* sounds = manager ? manager->SoundStorage() : nullptr)
        sounds->PlayOnce(isApprove ? sounds->GetReliefSound() : sounds->GetWrongSound());
}

void GuestPlayer::OnGuestSelect() {
    // The connected slot is left alone while the guest is dragged; that is how a release over no
    // container can send it back.
    if (animation) animation->ToggleWaiting();
    ToggleThinking(false);
}

void GuestPlayer::OnGuestRelease() {
    ToiletLevelManager* manager = ToiletLevelManager::Instance.get();
    CollideHandler* collide = manager ? manager->Collide() : nullptr;
    IContainer* container = nullptr;
    // Where the finger is lifted decides, not where the guest is drawn.
    if (collide && collide->ScanContainer(engine::Input::mousePosition(), container)) {
        // Entering a container runs code outside this class, so the Ref checks that the guest
        // still exists before its event is raised.
        engine::Ref<GuestPlayer> self(this);
        container->EnterContainer(*this);
        if (self) OnEnterNewContainer.Invoke(this);
        return;
    }
    // Nothing was hit, so the guest returns to the slot it kept, with its bubble shown only if
    // that slot is a seat.
    const bool seated = SeatToilet() != nullptr;
    ToggleThinking(seated);
    if (animation) {
        if (seated) {
            animation->ToggleLanding();
        } else {
            animation->ToggleWaiting();
        }
    }
    GoToSlot();
}

// ---- GuestNpc ----

void GuestNpc::ToggleThinking(bool isOn) {
    if (thinkingObject) thinkingObject->SetActive(isOn);
}

void GuestNpc::ToggleAprrove(bool isApprove, bool) {
    // Unlike the player's version, this neither opens the bubble nor plays a sound.
    RandomizeEmote(isApprove);
    ShowApprove(isApprove);
}

void GuestNpc::TriggerAngry(TypeDir typeDir) {
    if (animation) animation->ToggleAngry(typeDir == TypeDir::Left ? 0.f : 1.f);
}

// ---- GuestMovingNpc ----

void GuestMovingNpc::Move() {
    // With home A and target B, a guest at A goes to B, and a guest anywhere else goes to A.
    if (currentToilet.get() == originToilet.get()) {
        MoveTo(connectToilet.toilet.get());
    } else {
        MoveTo(originToilet.get());
    }
}

void GuestMovingNpc::MoveTo(Toilet* toilet) {
    ToiletLevelManager* manager = ToiletLevelManager::Instance.get();
    if (!toilet || toilet->IsOccupied()) {
        // A taken (or missing) target: nobody moves, and the board is judged as it stands.
        if (manager) manager->cachedLatestGuest = nullptr;
        // Raised before MoveTo returns, so listeners must be attached before the move is asked
        // for.
        OnMoveDone.Invoke();
        return;
    }
    isMoving = true;
    // This class does not raise the matching true; turning interaction back on is up to the
    // listeners.
    OnToggleInteractable.Invoke(false);
    if (animation) animation->ToggleJump();
    if (ToiletPick_SoundStorage* sounds = manager ? manager->SoundStorage() : nullptr)
        sounds->PlayOnce(sounds->npcJump);
    // Held as a Ref through the jump and the wait, so Land can tell whether the toilet still
    // exists.
    engine::Ref<Toilet> target(toilet);
    // The jump takes 0.45 s and the settling 0.15 s, so OnMoveDone comes about 0.6 s after
    // take-off.
    engine::DOMove(transform(), toilet->GetGuestPos(), kJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Late)  // after the frame's other movement
        .OnComplete([this, target] { StartRoutine(Land(target)); });
}

engine::Routine GuestMovingNpc::Land(engine::Ref<Toilet> target) {
    auto settle = engine::WaitForSeconds(kSettleSeconds);
    co_await settle;
    isMoving = false;
    // The old seat is given up only now, so it stays owned during the jump. The owner test spares
    // a seat that someone else has taken meanwhile.
    if (currentToilet && currentToilet->guestSlot.Owner() == this)
        currentToilet->guestSlot.SetSlotOwner(nullptr);
    if (!target) co_return;
    currentToilet = target;
    SetConnectedSlot(&target->guestSlot);
    // Raised after the seat has changed, so listeners judge the new seating.
    OnMoveDone.Invoke();
    if (animation) animation->TogglePeeing();
}

void GuestMovingNpc::StopJump() {
    // Both stages need stopping: killing the tween keeps Land from starting, and stopping the
    // routines ends a wait already begun. The guest stays connected to the seat it jumped from.
    engine::Tweens::Kill(transform());
    StopAllRoutines();
    isMoving = false;
}

void GuestMovingNpc::SetOriginToilet(Toilet* toilet) {
    // Setting both makes the next Move leave home for the connected toilet. The seat itself is not
    // claimed here; SetConnectedSlot does that.
    originToilet = toilet;
    currentToilet = toilet;
}

void GuestMovingNpc::SetConnectToilet(const InfoToiletSlot& info) {
    connectToilet = info;
}

void GuestMovingNpc::SetConnectToilet(Toilet* toilet) {
    // Replaces only the toilet and keeps whatever else the stored info holds.
    connectToilet.toilet = toilet;
}
