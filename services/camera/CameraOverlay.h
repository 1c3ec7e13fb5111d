#pragma once
// The overlay's objects as a screen holds them: a frame ("displayBox", clipping what overflows) with
// the feed's image ("imgCam", hidden until the camera is on) and the DeviceCamera that drives them.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class DeviceCamera;

// Under a UI parent; the frame is anchored at the parent's top right corner.
DeviceCamera* CreateCameraOverlay(engine::Transform* parent, engine::Vector2 frameSize = {300, 400},
                                  engine::Vector2 anchoredPosition = {-40, -300});
