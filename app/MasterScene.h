#pragma once
// The master scene: the game controller, the player data store (created first: the controller's
// creation reads player data), the UI root, the lobby camera and the lobby's services. It stays loaded
// for as long as the app runs; one mini-game scene at a time is loaded beside it.
#include "engine/core/Scene.h"

inline constexpr const char* kMasterSceneKey = "Master";

// Registers the master scene under kMasterSceneKey. The UI root's template must be registered too.
void RegisterMasterScene();
void BuildMasterScene(engine::Scene& scene);
