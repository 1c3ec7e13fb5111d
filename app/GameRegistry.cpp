#include "app/GameRegistry.h"

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "app/demo/DemoScene.h"
#include "app/splash/SplashScene.h"
#include "core/sound/SoundManager.h"
#include "games/arcade/tap_correct/TapCorrectScenes.h"
#include "ui/end_screens/EndScreenTemplates.h"

void RegisterGame() {
    RegisterSoundManagerTemplate();
    RegisterUiRootTemplate();
    RegisterEndScreenTemplates();
    // The build list starts with the splash: a reset of the app reloads its first scene.
    RegisterSplashScene(kMasterSceneKey);
    RegisterMasterScene();
    RegisterTapCorrectScenes();
    RegisterDemoScene();  // the toolkit demo stays reachable for its end-to-end test
}

// The player starts on the splash, which loads the master scene in its place.
std::string StartSceneKey() {
    return kSplashSceneKey;
}
