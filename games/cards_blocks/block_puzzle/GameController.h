#pragma once
// The block puzzle's scene controller: the daily boosters, the mode (endless CLASSIC or the levels of
// ADVANCE, remembered by the core across reloads), the play clock and the level start report, the
// board built and a game loaded into it; the very first time, the tutorial boards instead.
#include "engine/core/GameObject.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"

class GameManager;
class UICanvas;

class GameController : public engine::Behaviour {
public:
    static inline engine::Ref<GameController> Instance;
    static inline const char* kMaxLevelKey = "blockBlastMaxLevel";
    static inline const char* kBasicHelpShownKey = "isBasicHelpShown";
    static inline const char* kLastDayKey = "DEzuzeLastDay";
    static inline const char* kRotateBoosterKey = "DEzuzeRotateBooster";
    static inline const char* kGenBoosterKey = "DEzuzeGenBooster";
    static inline const char* kFirstAdvantureKey = "FirstAdvantureMode";

    int currentLevel = 1;
    int maxLevel = 1;
    int targetFrameRate = 300;  // with no vertical sync, while the scene is loaded (its SceneSettings)
    float screenAspect = 1.775f;
    GameMode gameMode = GameMode::ADVANCE;
    bool checkTutorial = true;
    engine::Ref<UICanvas> UIChooseMode;
    // How often the chooser was asked for (the chooser itself comes with its screen).
    int chooseModeShown = 0;
    // Off in a play field built without the start-up (the rules' own tests).
    bool startUpOnStart = true;
    // The app has no quit of its own yet: the request is kept.
    static inline bool quitRequested = false;

    // True while the tutorial has not been completed ("isBasicHelpShown" is 0).
    static bool FirstOpen();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowChooseMode();
    void LoadLevel();
    void Next();
    void Previous();
    void QuitGame();
    static bool isInternetAvailable();
    engine::Routine WaitInit();
    // The daily gift: on a new day both boosters are set to 1.
    void GiveDailyBoosters();
    // "LVL_BLOCK_BLAST_CLASSIC": the mini-game's member name and the mode's.
    static std::string ModeText(GameMode mode);

private:
    void StartPlayClock(int level);
    void RestoreCore();
    bool ChooserShown() const;
    // The level last loaded in the level mode, kept with the core that outlives a reload of this
    // scene: the core's replay reloads the scene, and the reload plays that level again rather than
    // the highest one (a reload finds the level mode remembered by the core).
    static inline engine::Ref<GameManager> levelCarrier_;
    static inline int levelInPlay_ = 0;
};

// The mode of the game in progress; the level mode's default when no controller is there.
GameMode CurrentGameMode();
