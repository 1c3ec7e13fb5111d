/*
 * Lets the pointer drag objects along one axis and slides a panel between two places. A drag runs
 * from press to release: the press stores the gap between pointer and object, and later frames
 * subtract it. The panel has one toggle, Slide, which the button and the direct calls share.
 */
#include "core/scene_components/Movers.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

namespace {
// Where the pointer is in the world, through the main camera; false without one.
bool PointerWorld(engine::Vector3& world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vector2 screen = engine::Input::mousePosition();
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return true;
}
}  // namespace

void MoveLeftRight::Update() {
    if (isStopMove || !pointMove) return;
    engine::Vector3 pointer;
    if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUI(0) &&
        PointerWorld(pointer)) {
        // Keeping the gap stops the object from jumping to the pointer: pressed at 2 with the
        // object at 1.5, a pointer at 4 puts it at 3.5.
        deltaX = pointer.x - pointMove->position().x;
        isCanMove = true;
    }
    // isCanMove is needed besides the held button, as a press that began over the UI must not
    // drag.
    if (engine::Input::GetMouseButton(0) && isCanMove && PointerWorld(pointer)) {
        float x = std::clamp(pointer.x - deltaX, -kLimit, kLimit);
        pointMove->SetPosition({x, pointMove->position().y, 0});
    }
    if (engine::Input::GetMouseButtonUp(0)) isCanMove = false;
}

void MoveUpDown::Update() {
    if (isStopMove || !pointMove) return;
    engine::Vector3 pointer;
    if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUI() &&
        PointerWorld(pointer)) {
        deltaY = pointer.y - pointMove->position().y;
        isCanMove = true;
    }
    if (engine::Input::GetMouseButton(0) && isCanMove && PointerWorld(pointer)) {
        // std::clamp needs its low bound not above its high one; with limitUp below limitDown the
        // object is held at limitDown.
        float y = std::clamp(pointer.y - deltaY, limitDown, std::max(limitDown, limitUp));
        pointMove->SetPosition({pointMove->position().x, y, 0});
    }
    if (engine::Input::GetMouseButtonUp(0)) isCanMove = false;
}

void UILeftMove::Start() {
    if (!btnMove) return;
    btnMove->onClick.AddListener(this, [this] { OnClickBtnMove(); });
}

void UILeftMove::OnClickBtnMove() {
    Slide();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// Toggles like the button, but without its sound.
void UILeftMove::AutoMove() {
    Slide();
}

void UILeftMove::CheckMoveLeft() {
    if (!isLeft) OnClickBtnMove();
}

// The flag flips before the tween starts and the target is a fixed x, so a call in mid-slide turns
// the panel back towards the other end.
void UILeftMove::Slide() {
    isLeft = !isLeft;
    if (pointMove) {
        engine::Vector3 at = pointMove->localPosition();
        engine::DOLocalMove(pointMove.get(), {isLeft ? kLeftX : 0.f, at.y, at.z}, kSlideSeconds);
    }
    // A list too short for the new state leaves the background as it is.
    size_t look = isLeft ? 1 : 0;
    if (imgBG && look < spriteMove.size()) imgBG->sprite = spriteMove[look];
}
