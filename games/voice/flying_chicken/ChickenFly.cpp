/*
 * Turns each frame's loudness into the chicken's motion, and handles the egg and the ground piece
 * that go with it. A sample leads to Fly, Fall or a short hold; Fly and an airborne Fall move the
 * chicken and pointCamera forward by the same step, which keeps their distance. The first loud
 * sample reports StartFly to the manager and the touchdown of an armed flight reports EndFly,
 * after which the manager throws the egg.
 */
#include "games/voice/flying_chicken/ChickenFly.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/TransformTweens.h"
#include "games/voice/flying_chicken/ChickenUi.h"
#include "games/voice/flying_chicken/FlyManager.h"
#include "services/microphone/MicrophoneInput.h"

using engine::Time;
using engine::Vector3;

void ChickenFly::UpdateInGame() {
    FlyManager* manager = FlyManager::Ins.get();
    MicrophoneInput* input = manager ? manager->microphoneInput.get() : nullptr;
    UpdateInGame(input ? input->GetCurrentMicVolume() : 0.f);
}

void ChickenFly::UpdateInGame(float micVolume) {
    FlyManager* manager = FlyManager::Ins.get();
    UIMicChicken* gauge = manager ? manager->uIMicChicken.get() : nullptr;
    lastMicVolume = micVolume;
    volume = micVolume * kVolumeScale;
    if (volume > 1) {
        if (manager) manager->StartFly();
        // However loud, the chicken rises at one speed: a whisper above the threshold is a scream.
        Fly(1);
        // Refilled by every loud frame and spent by quiet ones. At 0.03 s a frame it runs 0.1,
        // 0.07, 0.04, 0.01, -0.02, so four quiet frames hold and the fifth falls.
        timeDelayTalk = kTalkGraceSeconds;
        if (gauge) gauge->FillImageMic();
    } else if (timeDelayTalk < 0) {
        if (gauge) gauge->FillImageMic();
        Fall();
    } else {
        // The short grace between two syllables: nothing moves and the gauge keeps its fill.
        timeDelayTalk -= Time::deltaTime;
    }
}

void ChickenFly::PauseWobble() {
    if (!isMoveZicZac) return;
    if (doMoveZicZac) doMoveZicZac->Pause();
    isMoveZicZac = false;
}

void ChickenFly::HolderBackToOrigin() {
    if (!doMoveZicZac) return;
    engine::Transform* holder = doMoveZicZac->transform();
    // The holder covers a share of the remaining way each frame, a tenth at 0.02 s. The clamp
    // makes a frame longer than 0.2 s end on the origin instead of past it.
    const float t = std::clamp(kHolderReturnRate * Time::deltaTime, 0.f, 1.f);
    holder->SetLocalPosition(Vector3::Lerp(holder->localPosition(), Vector3::zero(), t));
}

void ChickenFly::Fly(float rise) {
    // The height is tested before the step, so the last rise can pass the ceiling: at 0.02 s a
    // frame, 3.5 becomes 3.7 and the next loud frame wobbles. The flag lets Restart run once, not
    // on every loud frame, which would hold the wobble at its beginning.
    if (transform()->position().y > kCeiling) {
        if (!isMoveZicZac && doMoveZicZac) {
            doMoveZicZac->Restart();
            isMoveZicZac = true;
        }
    } else {
        PauseWobble();
        HolderBackToOrigin();
        transform()->Translate({0, riseSpeedMultiplier * rise * Time::deltaTime, 0});
    }
    MoveForward();
}

void ChickenFly::MoveForward() {
    const float step = moveSpeed * Time::deltaTime;
    if (pointCamera) pointCamera->SetLocalPosition(pointCamera->localPosition() + Vector3{0, 0, step});
    transform()->SetLocalPosition(transform()->localPosition() + Vector3{0, 0, step});
}

void ChickenFly::Fall() {
    PauseWobble();
    HolderBackToOrigin();
    const Vector3 at = transform()->localPosition();
    if (at.y <= 0) {
        // A chicken that has not flown yet also comes through here on quiet frames, so the landing
        // counts only once a glide has been above kArmHeight. A hop to 0.05 just settles back on
        // the ground.
        if (isFlyMoveUp) {
            if (FlyManager* manager = FlyManager::Ins.get()) manager->EndFly();
        }
        transform()->SetLocalPosition({0, 0, at.z});
        return;
    }
    if (at.y > kArmHeight) isFlyMoveUp = true;
    const float forward = moveSpeed * Time::deltaTime;
    transform()->SetLocalPosition(at + Vector3{0, -fallSpeed * Time::deltaTime, forward});
    if (pointCamera) pointCamera->SetLocalPosition(pointCamera->localPosition() + Vector3{0, 0, forward});
}

void ChickenSkin::SetIsFly(bool isFly) {
    if (aniChicken) aniChicken->SetBool("isFly", isFly);
}

void EggSpawn::SpawnEgg(Vector3 at, float z) {
    transform()->SetPosition(at);
    transform()->SetLocalScale(Vector3::one() * 0.01f);
    // The final scale is stored at once although the model needs 0.2 s to grow; FixedUpdate uses
    // it for the ground height. At z = 36 it is 40 / 40 * 3 = 3.
    scale_ = ScaleFor(z);
    engine::DOScale(transform(), scale_, kScaleSeconds).SetTarget(transform());
    resting_ = false;
    if (engine::RigidBody3D* body = rgEgg.get()) {
        // FixedUpdate leaves a rested egg kinematic and without gravity, so both are restored and
        // old speed is cleared before the throw.
        body->isKinematic = false;
        body->useGravity = true;
        body->velocity = Vector3::zero();
        body->AddForce(kForce);
    }
}

void EggSpawn::FixedUpdate() {
    engine::RigidBody3D* body = rgEgg.get();
    if (!body || resting_) return;
    const float ground = restHeight * std::max(scale_, 0.01f);
    const Vector3 at = transform()->position();
    if (at.y > ground || body->velocity.y >= 0) return;  // not before it has been thrown
    transform()->SetPosition({at.x, ground, at.z});
    body->velocity = Vector3::zero();
    body->angularVelocity = Vector3::zero();
    body->useGravity = false;
    body->isKinematic = true;
    resting_ = true;
}

float MapLoop::PlaceFor(float z) {
    // For z = 10 the quotient 1.43 rounds to 1 and gives 7; for z = 11, 1.57 rounds to 2 and gives
    // 14. The piece therefore stays within half a step of the chicken.
    return kStep * static_cast<float>(engine::mathf::RoundHalfToEven(z / kStep));
}

void MapLoop::Update() {
    FlyManager* manager = FlyManager::Ins.get();
    ChickenFly* chicken = manager ? manager->chickenFly.get() : nullptr;
    if (!chicken) return;
    transform()->SetPosition({0, 0, PlaceFor(chicken->transform()->localPosition().z)});
}
