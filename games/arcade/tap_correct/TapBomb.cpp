/*
 * Judges a tap by the distance between the sliding pointer and the check mark. Init starts the
 * swing, CheckTap tells the manager the outcome through TapTrue or BoomLose, and ResetTap restores
 * the undefused look with the pointer hidden until Init runs again.
 */
#include "games/arcade/tap_correct/TapBomb.h"

#include "core/sound/SoundAll.h"
#include "games/arcade/tap_correct/TapCorrectBombManager.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"

engine::GameObject* TapBomb::Pointer() const {
    return doMovePointer ? doMovePointer->gameObject() : nullptr;
}

void TapBomb::Init() {
    if (!doMovePointer) return;
    Pointer()->SetActive(true);
    doMovePointer->Restart();
}

void TapBomb::CheckTap() {
    engine::GameObject* pointer = Pointer();
    if (!pointer || !pointCheck || !manager) return;
    const float distance = tap_correct::PlanarDistance(*pointer->transform(), *pointCheck);
    // Inclusive: at the default 0.25, a distance of 0.25 hits and 0.26 loses.
    if (numCheck >= distance) {
        if (manager->soundAll) manager->soundAll->PlayFxSound(0);
        if (fxMetal) fxMetal->Play();
        TapTrue();
        manager->TapTrue();
        minigame::HapticPulse(kHitPulseMs);
        return;
    }
    // Freezes the pointer where it missed.
    doMovePointer->Pause();
    manager->BoomLose();
}

void TapBomb::TapTrue() {
    if (engine::GameObject* pointer = Pointer()) pointer->SetActive(false);
    if (pointCheck) pointCheck->gameObject()->SetActive(false);
    if (objTurnOn) objTurnOn->SetActive(true);
}

void TapBomb::ResetTap() {
    if (engine::GameObject* pointer = Pointer()) pointer->SetActive(false);
    if (objTurnOn) objTurnOn->SetActive(false);
    if (pointCheck) pointCheck->gameObject()->SetActive(true);
}
