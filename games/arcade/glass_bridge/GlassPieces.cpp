/*
 * Swaps a tile's intact glass for its broken pieces and sways a theme's decorations around the
 * positions recorded when they start.
 */
#include "games/arcade/glass_bridge/GlassPieces.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/util/Log.h"

void GlassSquid::Break() {
    if (objGlass) objGlass->SetActive(false);
    if (objSpine) objSpine->SetActive(true);
}

void FloatingObjects::Start() {
    if (lilys.empty()) engine::Log::Warn("{}: no floating objects assigned", gameObject()->name);
    startPositions.clear();
    // An empty slot still records a position, so both lists keep the same indices.
    for (const auto& lily : lilys) startPositions.push_back(lily ? lily->localPosition() : engine::Vector3{});
}

void FloatingObjects::Update() {
    timer += 2 * engine::Time::deltaTime;
    for (size_t i = 0; i < lilys.size() && i < startPositions.size(); ++i) {
        if (!lilys[i]) continue;
        // One radian between neighbours keeps them out of step.
        const float t = timer + static_cast<float>(i);
        const engine::Vector3 s = startPositions[i];
        lilys[i]->SetLocalPosition({s.x + std::sin(t) * bobAmount.x, s.y + std::sin(2 * t) * bobAmount.y, s.z});
    }
}
