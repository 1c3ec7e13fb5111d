/*
 * Emit appends particles with a random heading, pace and colour, Update ages and moves them and
 * drops the expired, and Draw projects the rest through the camera as fading circles. Positions
 * are kept in world space.
 */
#include "engine/render/ParticleBurst.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

void ParticleBurst::Emit(int particles) {
    if (particles <= 0) return;
    // Seeding waits for the first Emit, so a seed set before then counts and later changes do not.
    // Clear leaves the stream where it is.
    if (!seeded_) {
        random_.seed(seed);
        seeded_ = true;
    }
    // Only the overflow is dropped: with 9990 alive, a call for 25 adds 10 and logs 15.
    int room = kMaxParticles - aliveCount();
    if (particles > room) {
        Log::Warn("ParticleBurst '{}': {} particles over the limit of {} were dropped", gameObject()->name,
                  particles - room, kMaxParticles);
        particles = room;
    }
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    Vector3 origin = transform()->position();
    for (int i = 0; i < particles; ++i) {
        float angle = unit(random_) * 2 * kPi;
        float pace = speed * (0.5f + 0.5f * unit(random_));
        // The index is capped at the last colour because the float product can round up to the
        // size of the list.
        Color c =
            colors.empty()
                ? Color::white()
                : colors[std::min(colors.size() - 1, static_cast<size_t>(unit(random_) * colors.size()))];
        particles_.push_back({origin, {std::cos(angle) * pace, std::sin(angle) * pace, 0}, c, 0});
    }
}

void ParticleBurst::Update() {
    float dt = Time::deltaTime;
    // Velocity changes before position, so the new speed already counts in this step.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Written as a negated comparison so that a NaN lifetime also removes the particle.
    std::erase_if(particles_, [this](const Particle& p) { return !(p.age < lifetime); });
}

void ParticleBurst::Draw(const CameraView& view, Painter& painter) {
    for (const auto& p : particles_) {
        Vector3 v = view.ToView(p.position);
        if (!view.InFront(v.z)) continue;
        Vector3 s = view.ViewToScreen(v);
        Color c = p.color;
        c.a *= lifetime > 0 ? 1.f - p.age / lifetime : 0.f;  // fades out over its life
        painter.FillCircle({s.x, s.y}, size / 2 * view.PixelsPerUnit(v.z), c);
    }
}

}  // namespace engine
