#include "app/test_scenes/ToiletPickingTestScene.h"

#include "engine/core/Scene.h"
#include "games/common/SceneKit.h"
#include "games/puzzles/toilet_picking/ToiletData.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPickingBoard.h"

namespace {
// Starts the chosen level once the scene has woken, as the round's start will.
class ToiletPickingTestStart : public engine::Behaviour {
public:
    engine::Ref<ToiletLevelManager> manager;
    int levelIndex = 0;
    void Start() override {
        if (manager) manager->StartLevelAt(levelIndex);
    }
};

void BuildToiletPickingTestScene(int levelIndex) {
    minigame::SceneKit kit = minigame::BuildSceneKit(
        toilet_picking::ToiletPickingDefinition(ToiletPickingTestSceneKey(levelIndex)));
    ToiletLevelManager* manager = toilet_picking::BuildToiletPickingBoard(kit);
    auto* start = kit.root->AddComponent<ToiletPickingTestStart>();
    start->manager = manager;
    start->levelIndex = levelIndex;
}
}  // namespace

std::string ToiletPickingTestSceneKey(int levelIndex) {
    return "ToiletPickingTest_" + std::to_string(levelIndex);
}

void RegisterToiletPickingTestScenes() {
    toilet_picking::RegisterToiletPickingTemplates();
    // Every authored level, and the first index past them (a rotation level drawn at each start).
    const int count = static_cast<int>(ToiletGeneralData().arrLevels.size());
    for (int i = 0; i <= count; ++i)
        engine::SceneManager::RegisterScene(ToiletPickingTestSceneKey(i),
                                            [i](engine::Scene&) { BuildToiletPickingTestScene(i); });
}
