/*
 * Reads keys and the pointer each frame to push a body or drag an object. Both components look up
 * what they need in Start and stay idle without it.
 */
#include "core/scene_components/TestMovers.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void AddForce::Start() {
    rb = GetComponent<engine::RigidBody2D>();
}

void AddForce::Update() {
    if (!rb) return;
    if (engine::Input::GetKey("up"))
        rb->AddForce(engine::Vector2{0, 1} * jumpForce);
    else if (engine::Input::GetKey("right"))
        rb->AddForce(engine::Vector2{1, 0} * jumpForce);
    else if (engine::Input::GetKey("left"))
        rb->AddForce(engine::Vector2{-1, 0} * jumpForce);
}

// References set beforehand are kept; only empty ones fall back to this object's own parts.
void MoveObject::Start() {
    if (!pointMove) pointMove = transform();
    if (!collider2D) collider2D = GetComponent<engine::Collider2D>();
}

void MoveObject::Update() {
    if (isStopMove || !pointMove) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // A drag begins only on the collider, but then goes on even if the pointer leaves it.
    if (engine::Input::GetMouseButtonDown(0) && collider2D && collider2D->OverlapPoint({world.x, world.y})) {
        isCanMove = true;
        const engine::Vector3 at = pointMove->position();
        deltaX = world.x - at.x;
        deltaY = world.y - at.y;
    }
    // Subtracting the stored hold keeps the grabbed point under the pointer; z is set to 0.
    if (engine::Input::GetMouseButton(0) && isCanMove)
        pointMove->SetPosition({world.x - deltaX, world.y - deltaY, 0});
    if (engine::Input::GetMouseButtonUp(0)) isCanMove = false;
}
