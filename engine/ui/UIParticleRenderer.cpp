#include "engine/ui/UIParticleRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIParticleRenderer::Draw(UIDrawContext& ctx) {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system) return;
    const Transform& t = *transform();
    // The draw context maps the object's own space with its scale included, so local particles go
    // straight through it and world ones come back into local space first; sizes lose the object's
    // scale where the system says they should not carry it.
    Vector3 s = t.lossyScale();
    float objectScale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (!(objectScale > 0)) return;
    float pixelsPerUnit = ctx.toScreen.UniformScale() / objectScale * system->ScaleFactor();
    bool local = system->simulationSpace == ParticleSpace::Local;
    Color tint = DrawColor(ctx);
    for (const Particle& p : system->particles()) {
        Vector3 at = local ? p.position : t.InverseTransformPoint(p.position);
        DrawParticle(ctx.painter, *system, ctx.Point({at.x, at.y}), system->UnscaledSizeOf(p) * pixelsPerUnit,
                     p.rotation, system->ColorOf(p) * tint);
    }
}

ParticleSystem* AddUIParticles(GameObject* object) {
    auto* system = object->AddComponent<ParticleSystem>();
    object->AddComponent<UIParticleRenderer>();
    return system;
}

}  // namespace engine
