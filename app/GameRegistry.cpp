#include "app/GameRegistry.h"

#include "app/demo/DemoScene.h"

void RegisterGame() { RegisterDemoScene(); }

// Until the game's master scene exists the app opens the toolkit demo.
std::string StartSceneKey() { return kDemoSceneKey; }
