/*
 * Forms the target template key by adding a fixed suffix to the level's scene key, and runs the
 * family's four registrations.
 */
#include "games/arcade/tap_correct/TapCorrectScenes.h"

#include "core/catalogue/ListLevels.h"

std::string TapCorrectTargetTemplate(LEVEL_NAME level) {
    return SceneKeyOf(level) + "/NailWood";
}

void RegisterTapCorrectScenes() {
    RegisterTapCorrectStarScenes();
    RegisterTapCorrectDrillScene();
    RegisterTapCorrectBombScene();
    RegisterTapCorrectAllScene();
}
