#pragma once
// Bursts of round particles: Emit() throws `count` particles out from the object's position in random
// directions in the x-y plane; they fall with `gravity`, fade out and vanish after `lifetime` seconds
// of game time. Particles stay where they were thrown when the object moves.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

class ParticleBurst : public WorldRenderer {
public:
    int count = 20;
    float speed = 3;     // world units per second; each particle gets between half and all of it
    float lifetime = 1;  // seconds
    float gravity = 0;   // world units per second squared, pulling towards -y
    std::vector<Color> colors{Color::white()};  // each particle takes one at random
    float size = 0.2f;                          // diameter in world units
    uint32_t seed = 1;                          // the random stream, so bursts repeat exactly in tests

    void Emit() { Emit(count); }
    void Emit(int particles);
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    void Clear() { particles_.clear(); }

    void Update() override;
    void Draw(const CameraView& view, Painter& painter) override;

    static constexpr int kMaxParticles = 10000;

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float age = 0;
    };
    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;
};

}  // namespace engine
