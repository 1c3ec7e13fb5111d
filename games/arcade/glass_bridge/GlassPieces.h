#pragma once
// The glass bridge's pieces: a glass tile (its hint light, its intact glass, its broken glass), a theme
// template (its two rows of four tiles and what lies below), and the bobbing decorations of a theme.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class GlassSquid : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objGreen, objGlass, objSpine;

    void Break();
};

class GlassTheme : public engine::Behaviour {
public:
    std::vector<engine::Ref<GlassSquid>> glassSquidLeft, glassSquidRight;  // step 0 nearest the start
    bool isWaterMap = false, isLavaMap = false, isGlassMap = false;
};

// Decorations that bob about where they were placed: object i at its start plus
// (sin(t + i) * bobAmount.x, sin(2(t + i)) * bobAmount.y), the timer running at twice game time.
class FloatingObjects : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> lilys;
    engine::Vector2 bobAmount{0.1f, 0.05f};
    std::vector<engine::Vector3> startPositions;
    float timer = 0;

    void Start() override;
    void Update() override;
};
