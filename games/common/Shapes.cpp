/*
 * Builds ready-made scene objects in code: each builder creates a named object under a parent,
 * places it locally, adds one renderer, line or particle component and returns that component for
 * further tuning. Polygon goes through Shape and then swaps in its own points, while Mark stops at
 * the bare transform. AddPulse and AddDip differ in that they attach a scale or move tween to an
 * object that already exists.
 */
#include "games/common/Shapes.h"

#include <algorithm>
#include <cmath>

namespace minigame {
namespace {
constexpr int kEllipseSegments = 40;
}  // namespace

engine::SpriteRenderer* Shape(const std::string& name, engine::Transform* parent, engine::SpriteShape shape,
                              engine::Vector2 size, engine::Color color, engine::Vector3 position,
                              int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    // A fifth of the shorter side, so a 2 by 1 shape gets a radius of 0.2.
    sprite->cornerRadius = std::min(size.x, size.y) * 0.2f;
    sprite->sortingOrder = order;
    return sprite;
}

engine::SpriteRenderer* Polygon(const std::string& name, engine::Transform* parent,
                                std::vector<engine::Vector2> points, engine::Color color,
                                engine::Vector3 position, int order) {
    engine::SpriteRenderer* sprite =
        Shape(name, parent, engine::SpriteShape::Polygon, {1, 1}, color, position, order);
    // Shape was given a size of 1 by 1, so the outline's extent is carried by these points.
    sprite->points = std::move(points);
    return sprite;
}

engine::LineRenderer* Ellipse(const std::string& name, engine::Transform* parent, engine::Vector2 radii,
                              float width, engine::Color color, engine::Vector3 position, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* line = object->AddComponent<engine::LineRenderer>();
    // Points are relative to the object, so the outline follows when it moves.
    line->useWorldSpace = false;
    line->loop = true;
    line->width = width;
    line->color = color;
    line->sortingOrder = order;
    for (int i = 0; i < kEllipseSegments; ++i) {
        // Forty points stand 9 degrees apart: i = 0 gives (radii.x, 0) and i = 10 gives (0,
        // radii.y). The last is at 351 degrees, and the loop flag closes the gap without repeating
        // the first point.
        const float angle = 2 * engine::kPi * static_cast<float>(i) / kEllipseSegments;
        line->points.push_back({std::cos(angle) * radii.x, std::sin(angle) * radii.y, 0});
    }
    return line;
}

engine::Transform* Mark(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object->transform();
}

engine::ParticleSystem* Burst(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                              std::vector<engine::Color> colors, int count, float speed, float size,
                              float gravity) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    engine::ParticleSystem* burst = engine::AddWorldParticles(object);
    constexpr float kLifetime = 0.8f;
    // Thrown once per Play from the object's position in every direction, left where they fly as
    // the object moves, falling and fading out over their life.
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = kLifetime;
    burst->rateOverTime = 0;
    burst->bursts = {{.time = 0, .count = static_cast<float>(count)}};
    burst->shape = engine::ParticleShape::Point;
    burst->simulationSpace = engine::ParticleSpace::World;
    // Each particle draws its speed from this range, so a speed of 6 gives 3 to 6 and the burst
    // fills out instead of forming a thin ring.
    burst->startSpeed = {speed / 2, speed};
    burst->startLifetime = kLifetime;
    burst->startSize = size;
    burst->startColor = engine::ParticleColor::OneOf(std::move(colors));
    burst->colorOverLifetime = engine::Gradient::FadeOut();
    // The caller gives gravity as an acceleration, and the modifier is a multiple of 9.81: 4.905
    // becomes 0.5.
    burst->gravityModifier = gravity / 9.81f;
    // The fixed seed below counts only with automatic seeding off.
    burst->useAutoRandomSeed = false;
    burst->randomSeed = 1;  // bursts repeat exactly
    object->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder = 40;
    return burst;
}

engine::TweenAnimation* AddPulse(engine::GameObject* object, float scale, float seconds) {
    auto* pulse = object->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimationKind::Scale;
    pulse->from = {1, 1, 1};
    pulse->to = {scale, scale, 1};
    pulse->duration = seconds;
    pulse->ease = engine::Ease::InOutSine;
    // Endless, with each loop one leg of the yoyo: 0.5 seconds makes a full throb last one second.
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    return pulse;
}

engine::TweenAnimation* AddDip(engine::GameObject* body, float depth) {
    auto* dip = body->AddComponent<engine::TweenAnimation>();
    dip->kind = engine::TweenAnimationKind::LocalMove;
    // The move is absolute in local space, so the body should rest at its parent's origin;
    // otherwise playing the dip would pull it there.
    dip->from = {0, 0, 0};
    dip->to = {0, -depth, 0};
    dip->duration = 0.1f;
    dip->ease = engine::Ease::OutQuad;
    // One loop down and one back, 0.2 seconds in all, ending at rest.
    dip->loops = 2;
    dip->loopType = engine::LoopType::Yoyo;
    dip->autoPlay = false;
    return dip;
}

}  // namespace minigame
