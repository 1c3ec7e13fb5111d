/*
 * Simulates particles in a list per system and draws them through a camera, flat or depth-tested.
 * Play or Emit starts a system; Update then feeds frame time to Step, which emits, moves, removes
 * the expired and checks for the end. Two flags carry the state: playing_ means the simulation
 * runs, emitting_ means the schedule still makes particles, so a stopped system plays on until its
 * last particle is gone. Random draws come from one stream per system, so their order is part of
 * what a fixed seed repeats.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameChanges.h"
#include "engine/core/Time.h"
#include "engine/render/DepthCanvas.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSimulateStep = 1.f / 60;  // Simulate() advances in frame-sized steps, as play would

// Angles turn counter-clockwise from up: 0 gives (0, 1), 90 gives (-1, 0).
Vector3 DirectionAt(float degreesFromUp) {
    float radians = degreesFromUp * kDeg2Rad;
    return {-std::sin(radians), std::cos(radians), 0};
}
}  // namespace

// An empty list falls back to the plain colour. Constant uses no random number, so switching modes
// shifts the later draws of a seeded stream.
Color ParticleColor::Draw(Rng& rng) const {
    switch (mode) {
        case Mode::RandomBetweenTwo:
            return Color::Lerp(color, color2, rng.Value());
        case Mode::RandomFromList:
            return choices.empty() ? color : rng.Pick(choices);
        case Mode::Constant:
            break;
    }
    return color;
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren) return;
    // The search can return this system too, so it is skipped to keep fn from running on it twice.
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (child != this) fn(*child);
}

// A paused system resumes where it was, and one that is emitting is left alone. One that has
// stopped emitting but still has live particles starts a new cycle and keeps them.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (!s.isEmitting()) s.StartFresh();
    });
}

// Resets the clock, the delay and the random stream but not the particles; a caller that wants an
// empty start clears them first, as Simulate does.
void ParticleSystem::StartFresh() {
    rng_.Seed(useAutoRandomSeed ? Random::Global().Next() : randomSeed);
    playing_ = emitting_ = true;
    paused_ = false;
    stoppedNotified_ = false;
    delayLeft_ = std::max(0.f, startDelay);
    cycleTime_ = 0;
    emissionDebt_ = 0;
    hasLastPosition_ = false;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
    // Notices come after every system was stopped: a handler may destroy the tree.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.CheckStopped(); });
}

// A system that is still emitting just goes on with an empty list. One that had only its last
// particles left ends here and gives its notice.
void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.CheckStopped(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A system that is not playing stays unpaused, so a later Play starts it fresh instead of
        // merely resuming it.
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!playing_) {
        // Particles thrown by hand still live out their lives: run the simulation without emission.
        rng_.Seed(useAutoRandomSeed ? Random::Global().Next() : randomSeed);
        playing_ = true;
        emitting_ = false;
        // Rearms the notice, so onStopped and the stop action also follow a burst thrown by hand.
        stoppedNotified_ = false;
    }
    Spawn(count);
}

// Without restart, a playing system advances from its present state and an idle one is started.
// Any pause is lifted, and a system that has not ended by then goes on playing in later updates.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warn("ParticleSystem '{}': cannot simulate {} seconds", gameObject()->name, seconds);
        return;
    }
    ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
            s.StartFresh();
        } else if (!s.playing_) {
            s.StartFresh();
        }
        s.paused_ = false;
        // The last step takes what is left: 0.04 seconds runs as two steps of 1/60 and one of
        // about 0.0067. The loop also ends early once the system has stopped.
        for (float left = seconds; left > 0 && s.playing_; left -= kSimulateStep)
            s.Step(std::min(left, kSimulateStep));
    });
}

void ParticleSystem::OnEnable() {
    // Forgets the old position, so distance covered while switched off emits nothing.
    hasLastPosition_ = false;
    // Starts this system alone, leaving its children to their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (dt > 0) Step(dt);
}

// Emission comes before movement, so newborn particles already age and move by the whole step, and
// one whose lifetime is no longer than dt is gone before it can be drawn.
void ParticleSystem::Step(float dt) {
    // Tested before the expired are removed, so the step that takes away the last particle is
    // noted too.
    if (emitting_ || !particles_.empty()) FrameChanges::Note();
    if (emitting_) EmitScheduled(dt);
    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles are turned with the object when drawn, so gravity is turned back here to
    // keep pulling towards world -y. For an object turned 90 degrees about z it points along local
    // -x.
    if (simulationSpace == ParticleSpace::Local) gravity = transform()->rotation().Inverse() * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
    CheckStopped();
}

// Advances the cycle clock by dt and spawns what the bursts and the two rates owe for that time.
void ParticleSystem::EmitScheduled(float dt) {
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the step beyond the delay still emits: with 0.01 seconds of delay left and a
        // step of 0.016, 0.006 remain. Returning earlier also leaves the position unrecorded, so
        // travel during the delay owes no particles.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float cycle = std::max(duration, 1e-3f);
    float from = cycleTime_;
    float to = from + dt;
    float emitTime = dt;
    // The step reaches the end of the cycle. With a cycle of 5, from = 4.9 and dt = 0.2, a looping
    // system fires bursts in 4.9..5 and 0..0.1 and goes on at 0.1. One that does not loop emits
    // for the remaining 0.1 seconds only, then stops emitting.
    if (to >= cycle) {
        FireBursts(from, cycle);
        if (loop) {
            to -= cycle * std::floor(to / cycle);
            FireBursts(0, to);
        } else {
            emitTime = cycle - from;
            emitting_ = false;
            to = cycle;
        }
    } else {
        FireBursts(from, to);
    }
    cycleTime_ = to;

    // Whole particles are spawned and the fraction is carried over: at 10 per second and 60 steps
    // per second each step owes about 0.17, so one appears roughly every sixth step instead of
    // none at all.
    emissionDebt_ += std::max(0.f, rateOverTime) * emitTime;
    Vector3 here = transform()->position();
    if (rateOverDistance > 0 && hasLastPosition_)
        emissionDebt_ += rateOverDistance * Vector3::Distance(here, lastWorldPosition_);
    lastWorldPosition_ = here;
    hasLastPosition_ = true;
    int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Spawn(due);
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurstEntry& burst : bursts) {
        // The lower bound keeps the times growing, which is what ends the loop when cycles is 0.
        float interval = std::max(burst.interval, 1e-3f);
        for (int k = 0; burst.cycles <= 0 || k < burst.cycles; ++k) {
            float at = burst.time + static_cast<float>(k) * interval;
            if (at >= to || at >= std::max(duration, 1e-3f)) break;
            if (at >= from) Spawn(static_cast<int>(std::lround(burst.count.Draw(rng_))));
        }
    }
}

// Particles beyond maxParticles are dropped silently and not owed later. A negative count spawns
// nothing.
void ParticleSystem::Spawn(int count) {
    int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) particles_.push_back(Make());
}

// Picks an offset and a direction in the object's own axes, then places them in the simulation
// space. Box keeps the default direction, up.
Particle ParticleSystem::Make() {
    Vector3 offset;
    Vector3 direction = Vector3::up();
    switch (shape) {
        case ParticleShape::Point:
            direction = DirectionAt(rng_.Range(0.f, 360.f));
            break;
        case ParticleShape::Circle: {
            float a = rng_.Range(0.f, 360.f);
            direction = DirectionAt(a);
            // The square root makes up for area growing with the square of the distance: a draw of
            // 0.25 lands at half the radius, which encloses a quarter of the disc.
            offset = direction * (radius * std::sqrt(rng_.Value()));  // uniform over the disc
            break;
        }
        case ParticleShape::Cone:
            offset = {rng_.Range(-radius, radius), 0, 0};
            direction = DirectionAt(rng_.Range(-angle, angle));
            break;
        case ParticleShape::Box:
            offset = {rng_.Range(-boxSize.x / 2, boxSize.x / 2), rng_.Range(-boxSize.y / 2, boxSize.y / 2),
                      rng_.Range(-boxSize.z / 2, boxSize.z / 2)};
            break;
        case ParticleShape::Sphere: {
            // A direction uniform over the sphere, and a distance uniform over the ball's volume.
            float z = rng_.Range(-1.f, 1.f), a = rng_.Range(0.f, 2 * kPi), r = std::sqrt(1 - z * z);
            direction = {r * std::cos(a), r * std::sin(a), z};
            // Volume grows with the cube, so a draw of 0.125 lands at half the radius.
            offset = direction * (radius * std::cbrt(rng_.Value()));
            break;
        }
        case ParticleShape::Cone3D: {
            float a = rng_.Range(0.f, 2 * kPi), d = radius * std::sqrt(rng_.Value());
            offset = {std::cos(a) * d, 0, std::sin(a) * d};
            // The tilt is uniform in degrees, not over the cone's solid angle, so directions
            // gather near the axis.
            float tilt = rng_.Range(0.f, angle) * kDeg2Rad, turn = rng_.Range(0.f, 2 * kPi);
            direction = {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
            break;
        }
    }
    // Replaces only the direction; the offset chosen by the shape stays.
    if (randomDirection) direction = DirectionAt(rng_.Range(0.f, 360.f));

    Particle p;
    float speed = startSpeed.Draw(rng_);
    // Local values stay untransformed, since WorldPositionOf applies the transform at drawing time
    // and the particles follow the object. World values take the transform once, at birth, and
    // later moves of the object leave them behind.
    if (simulationSpace == ParticleSpace::Local) {
        p.position = offset;
        p.velocity = direction * speed;
    } else {
        const Transform& t = *transform();
        p.position = scaleWithTransform ? t.TransformPoint(offset) : t.position() + t.rotation() * offset;
        p.velocity = t.rotation() * direction * (speed * ScaleFactor());
    }
    p.startColor = startColor.Draw(rng_);
    p.startSize = startSize.Draw(rng_);
    p.rotation = startRotation.Draw(rng_);
    p.rotationSpeed = rotationOverLifetime.Draw(rng_);
    // Kept above zero because ColorOf and UnscaledSizeOf divide by it.
    p.lifetime = std::max(startLifetime.Draw(rng_), 1e-4f);
    return p;
}

// Mirroring does not matter and z is ignored: a scale of (-2, 1, 5) gives 2.
float ParticleSystem::ScaleFactor() const {
    if (!scaleWithTransform) return 1;
    Vector3 s = transform()->lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::UnscaledSizeOf(const Particle& p) const {
    return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return UnscaledSizeOf(p) * ScaleFactor();
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World) return p.position;
    const Transform& t = *transform();
    return scaleWithTransform ? t.TransformPoint(p.position) : t.position() + t.rotation() * p.position;
}

// Ends a system once emission is over and the list is empty. One that was never started is not
// playing and gives no notice.
void ParticleSystem::CheckStopped() {
    if (!playing_ || emitting_ || !particles_.empty() || stoppedNotified_) return;
    // The state is settled before the handler runs, so a Play called from it is not undone
    // afterwards.
    playing_ = false;
    paused_ = false;
    stoppedNotified_ = true;
    Ref<GameObject> owner(gameObject());
    if (onStopped) onStopped();
    if (!owner) return;  // the handler destroyed it
    if (stopAction == ParticleStopAction::Disable) owner->SetActive(false);
    if (stopAction == ParticleStopAction::Destroy) Destroy(owner.get());
}

// Draws nothing for a size that is zero, negative or NaN, or for a fully transparent colour.
void DrawParticle(Painter& painter, const ParticleSystem& system, Vector2 center, float sizePx,
                  float rotationDegrees, Color color) {
    if (!(sizePx > 0) || color.a <= 0) return;
    float half = sizePx / 2;
    if (system.look == ParticleLook::Circle) {
        painter.FillCircle(center, half, color);
        return;
    }
    // The sine and cosine already include the half size, so the corners are (±half, ±half) turned
    // about the centre. At size 10 the bottom-left corner is (-5, -5) for 0 degrees and (5, -5)
    // for 90.
    float c = std::cos(rotationDegrees * kDeg2Rad) * half, s = std::sin(rotationDegrees * kDeg2Rad) * half;
    const Vector2 corners[4] = {center + Vector2{-c + s, -s - c}, center + Vector2{c + s, s - c},
                                center + Vector2{c - s, s + c}, center + Vector2{-c - s, -s + c}};
    if (system.look == ParticleLook::Picture) {
        if (!system.sprite.empty() && painter.DrawSprite(system.sprite, corners, color)) return;
        painter.FillCircle(center, half, color);
        return;
    }
    painter.FillQuad(corners, color);
}

// Particles are painted in order of birth, so newer ones cover older ones whatever their depth.
void ParticleSystemRenderer::Draw(const CameraView& view, Painter& painter) {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system) return;
    for (const Particle& p : system->particles()) {
        Vector3 v = view.ToView(system->WorldPositionOf(p));
        if (!view.InFront(v.z)) continue;
        Vector3 s = view.ViewToScreen(v);
        DrawParticle(painter, *system, {s.x, s.y}, system->SizeOf(p) * view.PixelsPerUnit(v.z), p.rotation,
                     system->ColorOf(p));
    }
}

// Gathers the particles between the camera and the far plane, sorts them, then draws each at its
// own depth. The stored pointers refer into the system's list, which must not change until drawing
// is done.
void ParticleSystemRenderer::DrawDepth(const CameraView& view, DepthCanvas& canvas) {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system) return;
    struct Placed {
        const Particle* particle;
        Vector3 view;
    };
    std::vector<Placed> placed;
    placed.reserve(system->particles().size());
    for (const Particle& p : system->particles()) {
        Vector3 v = view.ToView(system->WorldPositionOf(p));
        if (view.InFront(v.z) && v.z <= view.farClipPlane) placed.push_back({&p, v});
    }
    // Far ones go first so that translucent nearer ones blend over them. The stable sort keeps
    // order of birth at equal depth, so such particles do not swap places between frames.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.view.z > b.view.z; });
    for (const Placed& p : placed) {
        Vector3 s = view.ViewToScreen(p.view);
        DrawParticle(canvas.PainterAt(p.view.z), *system, {s.x, s.y},
                     system->SizeOf(*p.particle) * view.PixelsPerUnit(p.view.z), p.particle->rotation,
                     system->ColorOf(*p.particle));
    }
}

// Both components go on the same object because the renderer looks its system up there on each
// draw.
ParticleSystem* AddWorldParticles(GameObject* object) {
    auto* system = object->AddComponent<ParticleSystem>();
    object->AddComponent<ParticleSystemRenderer>();
    return system;
}

}  // namespace engine
