/*
 * Keeps one ambient colour for the whole program and turns the scene's enabled lights into a
 * LightRig. Gather copies directions and scaled colours, so later changes to a light do not reach
 * a rig already made. LightRig::At then shades one normal from that copy.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

Color& Ambient() {
    static Color ambient = Light::kDefaultAmbient;
    return ambient;
}

const ResetHook kLightReset{ResetStage::Engine, "light", [] { Ambient() = Light::kDefaultAmbient; }};

}  // namespace

void Light::SetAmbient(Color ambient) {
    Ambient() = ambient;
}
Color Light::ambient() {
    return Ambient();
}

LightRig Light::Gather() {
    LightRig rig;
    rig.ambient = Ambient();
    for (Light* source : FindObjectsOfType<Light>()) {
        if (!source->isActiveAndEnabled()) continue;
        Vector3 direction = (source->transform()->rotation() * Vector3::forward()).Normalized();
        Color c = source->color;
        float k = source->intensity;
        rig.sources.push_back({direction, {c.r * k, c.g * k, c.b * k, 1}});
    }
    return rig;
}

Color LightRig::At(Vector3 normal) const {
    if (sources.empty()) return Color::white();
    Color sum = ambient;
    for (const Source& source : sources) {
        // The direction runs away from the light, so a face meeting it squarely has a dot product
        // of -1 and gets a facing of 1.
        float facing = -Vector3::Dot(normal, source.direction);
        if (facing <= 0) continue;
        sum.r += source.color.r * facing;
        sum.g += source.color.g * facing;
        sum.b += source.color.b * facing;
    }
    return {std::min(sum.r, 1.f), std::min(sum.g, 1.f), std::min(sum.b, 1.f), 1};
}

}  // namespace engine
