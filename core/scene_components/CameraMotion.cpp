/*
 * Moves and turns objects frame by frame, or puts them in a stored pose when they are enabled.
 * References are tested before use, so a component without its target does nothing.
 */
#include "core/scene_components/CameraMotion.h"

#include <algorithm>

#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "engine/core/Time.h"

void CameraFollow::UpdateInGame() {
    if (!isFollow || !target) return;
    engine::Vector3 at = transform()->position();
    float wanted = target->position().z - distance;
    // A share of the remaining gap: 0.05 at 60 frames per second. The clamp keeps a frame longer
    // than a third of a second from overshooting.
    float step = std::clamp(3 * engine::Time::deltaTime, 0.f, 1.f);
    transform()->SetPosition({at.x, at.y, at.z + (wanted - at.z) * step});
}

void RotateObject::Update() {
    if (rotateObj) rotateObj->Rotate(mySpeed);
}

void Spinner::Update() {
    // The angles are summed here and not read back from the transform, so a turn made elsewhere is
    // overwritten.
    lastEulerAngles += rotationSpeed * engine::Time::deltaTime;
    transform()->SetLocalEulerAngles(lastEulerAngles);
}

// Looked up once: if the camera is missing now, the object is never turned.
void LookAtCamera::Start() {
    GameManager* game = GameManager::Instance.get();
    if (game && game->mainCamera && game->mainCamera->GetCamera())
        mainCamera = game->mainCamera->GetCamera()->transform();
}

void LookAtCamera::Update() {
    if (mainCamera) transform()->SetRotation(mainCamera->rotation());  // the same forward, and the same up
}

void PresetPositioner::OnEnable() {
    if (!canSet) return;
    engine::Quaternion rotation = engine::Quaternion::Euler(presetRotation);
    if (isLocally) {
        transform()->SetLocalPosition(presetPosition);
        transform()->SetLocalRotation(rotation);
    } else {
        transform()->SetPosition(presetPosition);
        transform()->SetRotation(rotation);
    }
    transform()->SetLocalScale(presetScale);
}

// Reads the same space that OnEnable writes, so isLocally must not change between the two.
void PresetPositioner::SetPosition() {
    presetPosition = isLocally ? transform()->localPosition() : transform()->position();
    presetRotation = isLocally ? transform()->localEulerAngles() : transform()->eulerAngles();
    presetScale = transform()->localScale();
}
