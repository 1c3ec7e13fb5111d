/*
 * Jolts the object to a new random x and y each frame until shakeDuration has passed, then puts it
 * back at the position Start recorded.
 */
#include "core/level/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/util/Random.h"

void CameraShake::Start() {
    originalPos = transform()->localPosition();
}

void CameraShake::Shake() {
    // Overlapping shakes each keep their own elapsed time but share the recorded position, so none
    // takes a jolted position as its rest.
    StartRoutine(ShakeCoroutine());
}

engine::Routine CameraShake::ShakeCoroutine() {
    double elapsed = 0;
    while (elapsed < shakeDuration) {
        float x = engine::Random::Range(-1.f, 1.f) * shakeMagnitude;
        float y = engine::Random::Range(-1.f, 1.f) * shakeMagnitude;
        transform()->SetLocalPosition({x, y, originalPos.z});
        elapsed += engine::Time::deltaTime;
        auto nextFrame = engine::NextFrame();
        co_await nextFrame;
    }
    transform()->SetLocalPosition(originalPos);
}
