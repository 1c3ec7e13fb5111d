#include "games/cards_blocks/block_puzzle/MapDecor.h"

#include <cmath>

void CameraLookat::Start() {
    if (!camera) camera = engine::Camera::main();
}

// Its forward turned towards the camera: a yaw about up, then a pitch.
void CameraLookat::Update() {
    if (!camera) return;
    const engine::Vector3 d = camera->transform()->position() - transform()->position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) return;
    constexpr float kDegrees = 57.2957795f;
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    const float pitch = -std::atan2(d.y, flat) * kDegrees;
    transform()->SetRotation(engine::Quaternion::Euler({pitch, yaw, 0}));
}
