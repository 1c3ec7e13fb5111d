/*
 * Computes how tall the screen is against a reference shape and rescales objects by it once.
 */
#include "core/scene_components/ScreenScalers.h"

#include "engine/render/Screen.h"

namespace {
void ScaleBy(engine::Transform* t, float factor) {
    t->SetLocalScale(t->localScale() * factor);
}
}  // namespace

float TallScreenRatio(float referenceAspect) {
    float height = static_cast<float>(engine::Screen::height());
    // A ratio of 1 makes the scalers do nothing and avoids dividing by zero.
    if (!(height > 0)) return 1;
    return referenceAspect * static_cast<float>(engine::Screen::width()) / height;
}

void ScaleFollowScreen::Start() {
    float r = TallScreenRatio();
    // At 1080 x 2400 r is 0.8, so the scale grows by 1.25.
    if (r < 1) ScaleBy(transform(), 1 / r);
}

void ScaleNguocScreen::Start() {
    float r = TallScreenRatio();
    if (r < 1) ScaleBy(transform(), r);
}

void ScaleNguocFruit::Start() {
    float r = TallScreenRatio(17.f / 9.f);
    if (r < 1) ScaleBy(transform(), r);
}
