#pragma once
// Particle systems: a simulation component (ParticleSystem) and the renderers that draw it, in the
// world through cameras (ParticleSystemRenderer) or in a canvas among the UI (UIParticleRenderer, in
// engine/ui). Units are the space it is drawn in: world units in the world, reference pixels in a canvas.
//
// 2D conventions: shapes lie in the object's local x-y plane and a cone or box throws along local +y
// (up), so a system rotated about z aims its spray. Gravity pulls towards world -y.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Curves.h"
#include "engine/render/WorldRenderer.h"
#include "engine/util/Random.h"

namespace engine {

// A value drawn between two bounds for each particle (equal bounds: a constant).
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw(Rng& rng) const { return min == max ? min : rng.Range(min, max); }
};

// A start colour: one colour, a random blend between two, or a random pick from a list.
struct ParticleColor {
    enum class Mode { Constant, RandomBetweenTwo, RandomFromList };
    Mode mode = Mode::Constant;
    Color color = Color::white();   // Constant, and the first of two
    Color color2 = Color::white();  // the second of two
    std::vector<Color> choices;     // RandomFromList

    ParticleColor() = default;
    ParticleColor(Color c) : color(c) {}
    static ParticleColor Between(Color a, Color b) {
        ParticleColor p(a);
        p.mode = Mode::RandomBetweenTwo;
        p.color2 = b;
        return p;
    }
    static ParticleColor OneOf(std::vector<Color> colors) {
        ParticleColor p;
        p.mode = Mode::RandomFromList;
        p.choices = std::move(colors);
        return p;
    }
    Color Draw(Rng& rng) const;
};

struct ParticleBurstEntry {
    float time = 0;  // seconds into the system's cycle
    MinMax count = 10;
    int cycles = 1;          // how many times it fires per cycle of the system; 0 = every interval
    float interval = 0.01f;  // seconds between its repeats
};

// Sphere: from anywhere inside a ball of `radius`, outwards. Cone3D: from a disc of `radius` in the
// local x-z plane, up (+y) within `angle` of it in every direction.
enum class ParticleShape { Point, Circle, Cone, Box, Sphere, Cone3D };
enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleLook { Circle, Square, Picture };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the simulation space (local to the object, or world)
    Vector3 velocity;
    Color startColor;
    float startSize = 1;
    float rotation = 0;       // degrees about z
    float rotationSpeed = 0;  // degrees per second
    float age = 0, lifetime = 1;
};

class ParticleSystem : public Behaviour {
public:
    // Main.
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    float startDelay = 0;
    bool playOnAwake = true;  // plays each time its object is switched on
    MinMax startLifetime = 5;
    MinMax startSpeed = 5;
    MinMax startSize = 1;
    MinMax startRotation = 0;   // degrees
    ParticleColor startColor;   // may be changed while playing: it applies to particles born after
    float gravityModifier = 0;  // times 9.81 units per second squared towards -y
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool scaleWithTransform = true;  // the object's scale scales shape, speed and size
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission.
    float rateOverTime = 10;     // particles per second
    float rateOverDistance = 0;  // particles per unit the object travels (world simulation)
    std::vector<ParticleBurstEntry> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;  // circle and cone
    float angle = 25;  // cone: degrees either side of up
    Vector3 boxSize{1, 1, 0};
    bool randomDirection = false;  // any direction in the x-y plane instead of the shape's own
    // Over lifetime.
    Gradient colorOverLifetime;  // over each particle's life
    Curve sizeOverLifetime;
    MinMax rotationOverLifetime = 0;  // degrees per second
    // Look (what the renderers draw for each particle).
    ParticleLook look = ParticleLook::Circle;
    std::string sprite;  // ParticleLook::Picture; a missing picture is drawn as a circle
    // Random stream: a fixed seed repeats exactly on every Play from the start.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // Called once when the system has stopped: emission over and its last particle gone.
    std::function<void()> onStopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Throws n particles now, whether playing or not.
    void Emit(int count);
    // Runs t seconds at once (children too), in small fixed steps; restart starts from nothing first.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // A particle's drawn colour and size (start values through the lifetime curves and the scale).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    float UnscaledSizeOf(const Particle& p) const;  // without the object's scale
    float ScaleFactor() const;  // the larger axis of the object's scale; 1 unless scaleWithTransform
    // A particle's position in world space (through the object's transform when local).
    Vector3 WorldPositionOf(const Particle& p) const;

    void OnEnable() override;
    void Update() override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void StartFresh();
    void Step(float dt);
    void EmitScheduled(float dt);
    void FireBursts(float from, float to);
    void Spawn(int count);
    Particle Make();
    void CheckStopped();

    std::vector<Particle> particles_;
    Rng rng_{1};
    bool playing_ = false, paused_ = false, emitting_ = false;
    bool stoppedNotified_ = true;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float emissionDebt_ = 0;  // fractional particles carried between frames
    Vector3 lastWorldPosition_;
    bool hasLastPosition_ = false;
};

// Draws a ParticleSystem on the same object in the world.
class ParticleSystemRenderer : public WorldRenderer {
public:
    void Draw(const CameraView& view, Painter& painter) override;
    // Each particle faces the camera at its own depth, tested against the meshes, far ones first.
    void DrawDepth(const CameraView& view, DepthCanvas& canvas) override;
};

// Adds a system and its world renderer to an object.
ParticleSystem* AddWorldParticles(GameObject* object);

// Draws one particle as its look: a circle, a square turned by its rotation, or a picture.
void DrawParticle(Painter& painter, const ParticleSystem& system, Vector2 center, float sizePx,
                  float rotationDegrees, Color color);

}  // namespace engine
