#include "app/GameRegistry.h"

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "app/demo/DemoScene.h"
#include "app/splash/SplashScene.h"
#include "core/sound/SoundManager.h"
#include "engine/render/Models.h"
#include "games/arcade/glass_bridge/GlassBridgeScenes.h"
#include "games/arcade/green_red_light/GreenRedLightScenes.h"
#include "games/arcade/cut_half/CutHalfScenes.h"
#include "games/arcade/striking_tiger/StrikingTigerScenes.h"
#include "games/arcade/tap_correct/TapCorrectScenes.h"
#include "games/arcade/test_tube/TestTubeScenes.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleScenes.h"
#include "games/cards_blocks/solitaire/SolitaireScenes.h"
#include "games/puzzles/draw_line/DrawLineScenes.h"
#include "games/merge_music/sticks_fruit/SticksFruitScenes.h"
#include "games/puzzles/drop_toy/DropToyScenes.h"
#include "games/puzzles/candy_squid/CandySquidScenes.h"
#include "games/puzzles/link_dot/LinkDotScenes.h"
#include "games/puzzles/one_line/OneLineScene.h"
#include "games/puzzles/pin_wood/PinWoodScenes.h"
#include "games/voice/flying_chicken/FlyingChickenScenes.h"
#include "games/puzzles/toilet_picking/ToiletPickingScenes.h"
#include "games/voice/singing_block/SingingBlockScenes.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/popups/PopupDialogCanvas.h"

void RegisterGame() {
    RegisterSoundManagerTemplate();
    RegisterUiRootTemplate();
    RegisterEndScreenTemplates();
    // Only the ad layer asks for the message box, through the slot the box fills from its own source
    // file: registering it here also keeps that file in every build of the app.
    PopupDialogCanvas::RegisterTemplate();
    // The build list starts with the splash: a reset of the app reloads its first scene.
    RegisterSplashScene(kMasterSceneKey);
    RegisterMasterScene();
    RegisterTapCorrectScenes();
    RegisterGreenRedLightScenes();
    RegisterStrikingTigerScenes();
    RegisterGlassBridgeScenes();
    RegisterLinkDotScenes();
    RegisterDrawLineScenes();
    RegisterOneLineScenes();
    RegisterPinWoodScenes();
    RegisterDropToyScenes();
    RegisterTestTubeScenes();
    RegisterCutHalfScenes();
    RegisterBlockPuzzleScenes();
    RegisterSolitaireScenes();
    RegisterFlyingChickenScenes();
    RegisterSticksFruitScenes();
    RegisterToiletPickingScenes();
    RegisterSingingBlockScenes();
    RegisterCandySquidScenes();
    RegisterDemoScene();            // the toolkit demo stays reachable for its end-to-end test
    engine::Models::RegisterAll();  // data/models/NAME.json as the templates "Models/NAME"
}

// The player starts on the splash, which loads the master scene in its place.
std::string StartSceneKey() {
    return kSplashSceneKey;
}
