/*
 * Moves the pieces during a round. A launched pin tweens to the pole, becomes its child and
 * reports its arrival through ActMoveDone; later rises of the pole carry it along. Cats are driven
 * by physics instead: contacts kick them up with a random impulse, until a pin that still has its
 * tag meets one low enough, which fires ActHitCat and fixes the cat to the pole. Living and struck
 * pictures come from the chooser's two lists, reached through the level controller's Ins and read
 * with the same index.
 */
#include "games/puzzles/pin_wood/PinWoodPieces.h"

#include <algorithm>
#include <cmath>

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/puzzles/pin_wood/LevelPinWoodController.h"

namespace PinWoodGame {

namespace {
constexpr engine::Color kStruckRed{1, 0, 0, 1};

// The chooser's picture lists, through the scene's controller.
UIChooseSkinPinWood* Chooser() {
    LevelPinWoodController* level = LevelPinWoodController::Ins.get();
    return level ? level->uIChooseSkinPinWood.get() : nullptr;
}

const std::string* PictureAt(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}
}  // namespace

// ---------------- Cat ----------------

void Cat::StartGame() {
    if (rigi && !isDead) rigi->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void Cat::ChangeSkin(int numSkin) {
    UIChooseSkinPinWood* chooser = Chooser();
    const std::string* picture = chooser ? PictureAt(chooser->listSpritesLive, numSkin) : nullptr;
    if (!picture) {
        engine::Log::Warn("Cat '{}': no living picture {}; keeps its look", gameObject()->name, numSkin);
        return;
    }
    numSkinNow = numSkin;
    if (spriteRenderer && !isDead) spriteRenderer->sprite = *picture;
}

void Cat::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isDead) return;
    engine::GameObject* other = collision.gameObject();
    if (other && other->CompareTag(kPinTag)) {
        // A pin strikes once: whatever it meets after this only kicks.
        other->tag = "Untagged";
        // How far the cat's centre is above the pin's. A 1.4 high cat landing on a 0.3 high pin
        // has d near 0.7 + 0.15 = 0.85, beyond the 0.7 reach, and is only kicked; at 0.4 it is
        // struck, as it is when its centre is below the pin.
        const float d = transform()->position().y - other->transform()->position().y;
        if (d != 0 && d <= kStrikeReach) {
            // Listeners run before Die, so they still see isDead false and the cat not yet on the
            // pole.
            if (ActHitCat.listenerCount() > 0) ActHitCat.Invoke();
            Die();
            return;
        }
    }
    Kick();
}

void Cat::Kick() {
    // Cats waiting for StartGame and struck ones are kinematic, so neither takes a kick.
    if (!rigi || rigi->bodyType() != engine::RigidbodyType2D::Dynamic) return;
    // Range leaves out its upper end, so the + 1 lets 14 come up.
    lastKick = engine::Random::Range(kKickMin, kKickMax + 1);
    rigi->AddForce({0, static_cast<float>(lastKick)}, engine::ForceMode2D::Impulse);
    minigame::HapticPulse(kKickPulseMs);
}

void Cat::Die() {
    if (isDead) return;
    isDead = true;
    if (parentDie) transform()->SetParent(parentDie.get(), true);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (rigi) {
        // Kinematic stops gravity from pulling the cat off the pole, but such a body still follows
        // its velocity, so both speeds are cleared as well.
        rigi->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rigi->SetVelocity({0, 0});
        rigi->SetAngularVelocity(0);
    }
    if (objEyes) objEyes->SetActive(false);
    if (objEyesDead) objEyesDead->SetActive(true);
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        engine::Tweens::To<engine::Color>(
            sprite, [sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; },
            kStruckRed, kRedSeconds);
        UIChooseSkinPinWood* chooser = Chooser();
        if (const std::string* picture = chooser ? PictureAt(chooser->listSpritesDie, numSkinNow) : nullptr)
            sprite->sprite = *picture;
    }
}

// ---------------- Wood ----------------

int Wood::SegmentCount(int numMission) {
    // Halves go to the even neighbour, as the pole was always measured.
    return static_cast<int>(std::nearbyint((numMission - 4) * 1.5 / 1.96));
}

void Wood::BuildCandy(int numMission) {
    for (auto& segment : segments)
        if (segment) engine::Destroy(segment->gameObject());
    segments.clear();
    const int count = SegmentCount(numMission);
    for (int i = 1; i < count; ++i) {
        engine::GameObject* copy = engine::Templates::Instantiate(objCot, transform());
        if (!copy) {
            engine::Log::Error("Wood: no segment template '{}'", objCot);
            break;
        }
        copy->transform()->SetLocalPosition({0, i * kSegmentHeight, 0});
        segments.emplace_back(copy->transform());
    }
    // At least 1, since a small target's count can be zero or negative and the cap would sink into
    // the base.
    if (objTop) objTop->SetLocalPosition({0, std::max(count, 1) * kSegmentHeight, 0});
    if (pointDich) {
        engine::Vector3 at = pointDich->localPosition();
        pointDich->SetLocalPosition({at.x, MarkerHeight(numMission), at.z});
    }
}

void Wood::Move() {
    // Each rise adds to where the last one was going, so a rise that starts before the last ends
    // still leaves the pole a whole step per pin.
    if (!moved_) targetY_ = transform()->position().y;
    moved_ = true;
    targetY_ += offsetY;
    engine::Vector3 at = transform()->position();
    // Without this the old tween and the new one would both set the pole's position. Two quick
    // rises from 0 with a step of 1.5 end at 3.
    engine::Tweens::Kill(transform());
    engine::DOMove(transform(), {at.x, targetY_, at.z}, kMoveSeconds).SetEase(engine::Ease::Linear);
}

// ---------------- Pin ----------------

void Pin::Init(engine::Transform* _parent) {
    parent = _parent;
    if (spriteRenderer && !listSpr.empty())
        spriteRenderer->sprite = listSpr[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listSpr.size())))];
}

void Pin::Move() {
    if (isFlying) return;
    isFlying = true;
    engine::Vector3 at = transform()->position();
    engine::Ref<Pin> self(this);
    engine::DOMove(transform(), {kPoleX, at.y, at.z}, kMoveSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            // The pin joins the pole before ActMoveDone fires, so a rise started by a listener
            // takes this pin along.
            if (self->parent) self->transform()->SetParent(self->parent.get(), true);
            self->isFlying = false;
            if (self->ActMoveDone.listenerCount() > 0) self->ActMoveDone.Invoke();
        });
}

void Pin::ChangeFinalPin() {
    if (!spriteRenderer) return;
    // The whole pin rises with its shaft, so its tip and head stay over it.
    const int raise = LevelPinWoodController::kLastPinOrder - spriteRenderer->sortingOrder;
    // From a shaft order of 8 each part goes up by 4, the head from 9 to 13; a second call adds 0.
    for (engine::SpriteRenderer* part : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        part->sortingOrder += raise;
}

// ---------------- SoundManager ----------------

void SoundManager::Awake() {
    Instance = this;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // The setting is read once, on waking, so audioSource has to be wired by then.
    if (audioSource && data && !data->GetSoundSetting()) audioSource->SetMute(true);
}

void SoundManager::OnDestroy() {
    // Another player may have taken Instance over by now, so only its present holder clears it.
    if (Instance.get() == this) Instance = nullptr;
}

void SoundManager::PlaySoundPinHit() {
    if (audioSource && audioPinHit) audioSource->PlayOneShot(audioPinHit);
}

void SoundManager::PlaySoundCatHit() {
    if (audioSource && audioHit) audioSource->PlayOneShot(audioHit);
}

}  // namespace PinWoodGame
