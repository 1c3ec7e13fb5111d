#include "app/demo/DemoScene.h"

#include "engine/core/Scene.h"

void RegisterDemoScene() {
    engine::SceneManager::RegisterScene(kDemoSceneKey, [](engine::Scene&) { engine::GameObject::Create("DemoRoot"); });
}
