#pragma once
// The single game controller of the master scene, alive for as long as the app runs. It owns the game
// state machine, the wallet and the level-progress record, loads one mini-game scene at a time beside
// the master scene behind the loading cover, keeps the play mode and the play clock, and runs the
// challenge campaign (GameManagerCampaign.cpp).
//
// Scene changes never interleave: a load or a return home asked for while another one is under way
// (from its cover opening until its scene has loaded, or until its unload and asset release are done)
// waits in a queue and runs when that one completes.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelName.h"
#include "core/fsm/GameFSM.h"
#include "core/game_manager/GameTypes.h"
#include "core/player_data/Profile.h"
#include "core/player_data/TalmorDataLevel.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/PauseHold.h"
#include "engine/core/Scene.h"

class PlayerLevelController;
class DecorTutorialManager;
class DecorManager;
class UiController;
class CameraController;
class LevelManager;
class PlayerDataManager;
class DeviceCamera;
class CameraShake;
class ScrollerController;
namespace LobbyDecoration {
class CurrencyManager;
}

class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> Instance;
    // The lobby's content version whose new chapter the start-up may announce.
    static constexpr int kDecorContentVersion = 1042;

    // ---- references set in the master scene ----
    engine::Ref<PlayerLevelController> playerLevelController;
    engine::Ref<::DecorTutorialManager> decorTutorialManager;
    engine::Ref<::DecorManager> decorManager;
    engine::Ref<LobbyDecoration::CurrencyManager> currencyManager;
    std::shared_ptr<::LevelConstraint> levelConstraint;
    engine::Ref<::UiController> uiController;
    engine::Ref<CameraController> mainCamera;
    engine::Ref<::LevelManager> currentLevelManager;
    std::shared_ptr<IDataLevel> dataLevel;

    engine::Event<> GamePaused;
    engine::Event<> GameResumed;

    // Built at creation.
    std::unique_ptr<GameFSM> GameStateController;
    std::unique_ptr<::Profile> Profile;

    TypeLevelPlay typeLevelPlay = TypeLevelPlay::NORMAL;
    std::vector<int> listNumLevels;  // scratch pool of the campaign's random draw
    int LevelDisplay = 1;            // the campaign's level number
    int numChooseVertical = 0;
    int numChooseHorizontal = 0;
    int levelNow = 0;  // the mini-game being loaded or loaded last; replays reload it
    int levelEnterChoose = 0;
    bool isVibration = true;
    engine::Ref<DeviceCamera> deviceCamera;
    engine::Ref<CameraShake> cameraShake;
    bool IsFirstOpenNormalGame = true;
    int NumberChooseLevel = 0;
    int isPlaying = 0;  // sub-mode of a multi-mode mini-game; 0 = none
    int TurnOnCam = 0;  // 1 while the in-game camera overlay is on
    bool isFirstOpenGame = false;
    bool isFirstBack = false;
    bool IsFirstOpenChickenScream = false;
    LEVEL_NAME CurrentMinigamePlaying = LEVEL_NAME::NONE;
    engine::Ref<ScrollerController> scrollerController;
    std::vector<std::string> listLevels;  // element n: the scene key of mini-game n
    engine::AsyncOperationHandle previousSceneOp;
    ::MINIGAME_CURRENT_MODE MINIGAME_CURRENT_MODE = ::MINIGAME_CURRENT_MODE::NONE;
    double TimePlay = 0;  // seconds of the play clock
    bool isStartCount = false;

    // ---- life cycle ----
    void Awake() override;   // creation, in the order the game depends on
    void Start() override;   // once every object of the master scene exists
    void Update() override;  // the state machine (unless a level loads) and the play clock
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // True from the start of a scene load until the loaded scene registers (or the load fails).
    bool IsLevelLoading() const { return isLevelLoading_; }
    // A load or a return home is under way or waiting.
    bool IsSceneChangePending() const { return sceneChangeBusy_ || !pendingChanges_.empty(); }
    // The loaded mini-game's scene, 0 when none is loaded.
    int MiniGameSceneId() const { return IsMiniGameSceneLoaded() ? previousSceneOp->sceneId() : 0; }

    // ---- scene loading ----
    void LoadAddressbleLevel(int indexLevel);
    // A mini-game opened straight from a lobby popup, in normal mode.
    void LoadOnlyLevel(int indexLevel);
    void LoadLevelReplay();
    // Closes the HUD of the current play mode (typeLevelPlay).
    void CloseModeHud(bool isShowAni = true);
    void LoadHome();
    // Unloads the engine's second loaded scene, if there is one. Nothing calls it.
    void BackLobbyLevel();
    // The lobby on its mini-game list tab.
    void OpenUIMain();
    void RegisterLevelManager(::LevelManager* levelManager);
    // Takes the loading cover away (nothing without a UI root).
    void CloseCover();

    // ---- the lobby's views, for the screens below the lobby ----
    // The merge game's try-or-unlock popup, opened and filled.
    void OpenTryModeUnlock();
    // The star panel of the lobby's currency: a won game's stars fly in; the panel slides out.
    void AddStarToCurrencyRightSide(LEVEL_NAME levelName);
    // A mini-game's star reward with the full flying-star animation of the top bar, paid by the games
    // that reward as they go, with no win screen of their own.
    void AddStarToRighSideFullAnim(LEVEL_NAME levelName);
    // The award's level-up is under way: levels still to run on the experience bar, or a level's
    // reward window open. A popup waits for it, so that one screen shows at a time.
    bool IsLevelUpShowing() const;
    void CloseCurrencyRightSide();
    // The top bar's star and avatar panels; the tab bar.
    void ToggleLobbyTop(bool isOn);
    void ToggleLobbyNavBar(bool isOn);

    // ---- the campaign and the lobby order ----
    void LoadLevelBeginChallenge();
    void SetDataLevelNew();
    void LoadLevelRandom();
    void CheckChangeOrderMinigame();
    // Mini-game `indexLevel`'s scene exists: the id is in listLevels and its scene is registered.
    bool IsLevelRegistered(int indexLevel) const;

    // ---- play ----
    void SetupStartCountTime();
    void StopStartCountTime();
    void StartLevel();
    void DelayedEndgame(LevelResult result, float delayTime);
    void EndLevel(LevelResult result);
    void IncreaseLevel();
    void Revive();
    void Pause();
    void Resume();
    // Neither the mouse pointer nor touch 0 is over a UI element.
    bool CheckNoTouchUI() const;
    // Mini-games call it as a placeholder level number.
    int GetValueLevel() const { return -1; }

    // ---- properties ----
    int CurrentLevel() const;
    ILevelInfo* DataLevel() const;
    int indexConfigUiChooseMinigame() const;
    bool isConfigFreeMergeBrainrot() const;
    ::LevelManager* LevelManager() const;
    ::PlayerDataManager* PlayerDataManager() const;
    ::CameraController* MainCamera() const;
    ::UiController* UiController() const;
    LobbyDecoration::CurrencyManager* CurrencyManager() const;
    ::DecorManager* DecorManager() const;
    ::DecorTutorialManager* DecorTutorialManager() const;

private:
    enum class ChangeKind { LOAD, HOME };
    struct SceneChange {
        ChangeKind kind;
        int indexLevel;
    };

    ::PlayerDataManager& Data();
    void ApplyDefaultUnlocks();
    void ChooseStartPopup();
    void OfferTryModePopup();
    bool IsMergeBrainrotPresent() const;
    bool IsDecorModePresent() const;
    void LogSkinUnlockedEvents();
    engine::Routine HandOverAudioAdAnchor();
    engine::Routine EndLevelAfter(LevelResult result, float delayTime);

    // Loads `levelNow` as the game being played: the win screen's award and the first-play count read it.
    void LoadCurrentGame();
    void BeginLoad(int indexLevel);
    void OnCoverInForLoad(int indexLevel);
    void LoadMiniGameScene(int indexLevel);
    void OnMiniGameSceneLoaded(const std::weak_ptr<engine::AsyncOperation>& load, int indexLevel);
    void FailLoad(const std::string& reason);
    void BeginHome();
    void UnloadForHome();
    void FinishSceneChange();
    bool IsMiniGameSceneLoaded() const;
    engine::AsyncOperationHandle UnloadPreviousScene();
    void OpenCover(std::function<void()> coverIn);
    void ShowLobby();

    int CampaignGameFor(int levelDisplay);
    int DrawCampaignGame();

    engine::PauseHold pauseHold_;  // Pause's, released by Resume
    bool isLevelLoading_ = false;
    bool sceneChangeBusy_ = false;
    ChangeKind currentChange_ = ChangeKind::LOAD;  // what sceneChangeBusy_ is busy with
    std::deque<SceneChange> pendingChanges_;
};
