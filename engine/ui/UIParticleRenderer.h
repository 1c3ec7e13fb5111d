#pragma once
// Draws a ParticleSystem on the same object in its canvas, in hierarchy order among the UI, so a
// burst can sit above the image beneath it and below a later sibling. The system's units are then
// reference pixels: sizes, speeds and shapes are authored in canvas pixels.
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIParticleRenderer : public Graphic {
public:
    UIParticleRenderer() { raycastTarget = false; }  // particles never catch the pointer
    void Draw(UIDrawContext& ctx) override;
};

// Adds a system and its canvas renderer to a UI object.
ParticleSystem* AddUIParticles(GameObject* object);

}  // namespace engine
