#pragma once
// The base of every mini-game scene's controller. When the scene starts it prepares the scene,
// registers with the game controller (which enters GameState.LOBBY and ends the loading state) and
// closes the loading cover. A scene without one never registers, so every mini-game scene holds one.
#include "core/game_manager/GameTypes.h"
#include "engine/core/GameObject.h"

class LevelManager : public engine::Behaviour {
public:
    // The controller of the loaded mini-game scene (the last one created); null once its scene is gone.
    static LevelManager* Instance() { return instance.get(); }

    LevelResult Result() const { return result; }

    // Creation: becomes the static instance. Subclasses overriding it call the base.
    void Awake() override;
    // Scene start: SetUpLevelEnvironment, register, close the cover. Subclasses call the base.
    void Start() override;
    void OnDestroy() override;

    // Default: ResetLevelState.
    virtual void SetUpLevelEnvironment();
    // Default: the result goes back to NotDecided (GameManager.Revive calls it).
    virtual void ResetLevelState();
    // Called when the game state machine enters GameState.IN_GAME.
    virtual void StartLevel() = 0;
    // The first result stands: a later request is refused with a warning. The controller ends the
    // level 0.5 s later.
    virtual void EndGame(LevelResult levelResult);

protected:
    LevelResult result = LevelResult::NotDecided;

private:
    static inline engine::Ref<LevelManager> instance;
};
