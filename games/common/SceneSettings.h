#pragma once
// Engine settings a scene changes for as long as it is loaded, each given back when it goes: the
// frame-rate target, vertical sync, the collision pairs and the physics layer names. The settings are
// taken when the component is enabled and given back when it is disabled or destroyed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/common/PhysicsLayers.h"

namespace minigame {

struct CollisionPair {
    PhysicsLayer a, b;
    bool collide = true;
};

struct SceneSettingValues {
    std::optional<int> targetFrameRate{};
    std::optional<int> vSyncCount{};
    std::vector<CollisionPair> collisionPairs{};
    std::vector<PhysicsLayer> physicsLayers{};  // named as the table names them
};

class SceneSettings : public engine::Behaviour {
public:
    SceneSettingValues values;

    void OnEnable() override;
    void OnDisable() override { GiveBack(); }
    void OnDestroy() override { GiveBack(); }
    bool taken() const { return taken_; }

private:
    void GiveBack();
    bool taken_ = false;
    SceneSettingValues applied_;  // as taken, so a later change of `values` gives back the right ones
    int frameRate_ = 60;
    int vSyncCount_ = 1;
    std::vector<bool> ignoredBefore_;            // per pair
    std::vector<std::string> layerNamesBefore_;  // per layer
};

}  // namespace minigame
