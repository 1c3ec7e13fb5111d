#pragma once
// A per-colour particle set: part of the authored data, though no flow of the game plays it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

class ShapeParticle : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void Start() override {
        particles.clear();
        for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles.emplace_back(system);
    }
    void SetColor(engine::Color color) {
        for (auto& system : particles)
            if (system) system->startColor = color;
    }
    void Play() {
        for (auto& system : particles)
            if (system) system->Play();
    }
};

struct ShapePaticlesData {
    std::vector<engine::Ref<ShapeParticle>> shapeParticles;
    // None for a colour id outside the list.
    ShapeParticle* Get(int id) const {
        return id >= 0 && id < static_cast<int>(shapeParticles.size())
                   ? shapeParticles[static_cast<size_t>(id)].get()
                   : nullptr;
    }
};
