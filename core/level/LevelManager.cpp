/*
 * Ties a scene's level to the game controller and lets it end once. Awake publishes the instance,
 * Start clears the result and registers, and EndGame records the first result and passes it on.
 * Without a controller the level still keeps its result.
 */
#include "core/level/LevelManager.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/StringFormat.h"
#include "engine/util/Log.h"

void LevelManager::Awake() {
    instance = this;
}

void LevelManager::Start() {
    SetUpLevelEnvironment();
    GameManager* controller = GameManager::Instance.get();
    if (!controller) {
        engine::Log::Warn("LevelManager: no game controller; the scene runs on its own");
        return;
    }
    // Registration comes before the pending check, so it happens even when the cover stays in.
    controller->RegisterLevelManager(this);
    // A scene registering while the controller already runs the next load or home is on its way out:
    // the cover must stay in for that change.
    if (controller->IsSceneChangePending()) return;
    controller->CloseCover();
}

void LevelManager::OnDestroy() {
    // Another manager may already have taken over `instance`; clearing it then would lose that
    // one.
    if (instance.get() == this) instance = nullptr;
}

void LevelManager::SetUpLevelEnvironment() {
    ResetLevelState();
}

void LevelManager::ResetLevelState() {
    // EndGame accepts a result only in this state.
    result = LevelResult::NotDecided;
}

void LevelManager::EndGame(LevelResult levelResult) {
    if (result != LevelResult::NotDecided) {
        engine::Log::Warn("{}",
                          StringFormat::Format("Level has already ended with result ${0} but another request "
                                               "for result ${1} is still being sent!",
                                               ToString(result), ToString(levelResult)));
        return;
    }
    // Set before the controller is called, so a repeated request is refused while the delayed end
    // is under way.
    result = levelResult;
    if (GameManager* controller = GameManager::Instance.get()) controller->DelayedEndgame(levelResult, 0.5f);
}
