/*
 * Starts the game's services and moves the player between the lobby and the mini-game scenes.
 * Loads and ways home share one line: one change runs at a time, marked by sceneChangeBusy_, and
 * later requests wait in pendingChanges_ until FinishSceneChange takes the next. A change raises
 * the cover, unloads the old scene and then loads the new one or returns to the lobby. The new
 * scene reports through RegisterLevelManager, which enters the LOBBY state, and StartLevel and
 * EndLevel move that machine on. Each path of a change must end in FinishSceneChange, or the queue
 * stops.
 */
#include "core/game_manager/GameManager.h"

#include <algorithm>

#include "core/catalogue/DataLevel.h"
#include "core/helpers/Helper.h"
#include "core/helpers/SaturatingMath.h"
#include "core/helpers/Yielders.h"
#include "core/level/CameraController.h"
#include "core/level/CameraShake.h"
#include "core/level/LevelManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"
#include "lobby/currency/CurrencyManager.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/level_reward/UiDisplayLevelReward.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/top_bar/UiTop.h"
#include "lobby/top_bar/UiTopLeftSide.h"
#include "platform/device/Device.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/GameService.h"
#include "services/camera/CameraMode.h"
#include "services/camera/DeviceCamera.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kTweenCapacity = 200;
constexpr int kSequenceCapacity = 125;
constexpr float kAudioAdAnchorDelay = 5;  // seconds of game time after start

SoundManager* Sound() {
    return SoundManager::Instance();
}
}  // namespace

// ---------------- creation and start ----------------

::PlayerDataManager& GameManager::Data() {
    // The return below dereferences Instance, so the added component has to register itself there
    // before AddComponent returns.
    if (!::PlayerDataManager::Instance) {
        // The master scene places it before this controller; a scene that forgot it still runs.
        engine::Log::Error("GameManager: no PlayerDataManager exists; one is added to the controller");
        gameObject()->AddComponent<::PlayerDataManager>();
    }
    return *::PlayerDataManager::Instance;
}

void GameManager::Awake() {
    // Set first, so that objects initialised further down can already find the controller.
    Instance = this;
    GameStateController = std::make_unique<GameFSM>(this);
    Profile = std::make_unique<::Profile>();
    ApplyDefaultUnlocks();
    if (playerLevelController) playerLevelController->InitSingleton();
    if (uiController) uiController->Init();
    if (decorTutorialManager) decorTutorialManager->InitializeActions();
    engine::Time::targetFrameRate = kTargetFrameRate;
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Every diagnostic line of the game is silent from here on; errors still get through.
    engine::Log::SetEnabled(false);
    // A constraint must exist before the level data is fetched, because the same object is passed
    // to GetDataLevel and then to the record.
    if (!levelConstraint) levelConstraint = std::make_shared<::LevelConstraint>();
    dataLevel = Data().GetDataLevel(levelConstraint);
    if (dataLevel) dataLevel->SetLevelConstraint(levelConstraint);
    isPlaying = 0;
    TurnOnCam = 0;
    IsFirstOpenNormalGame = true;
    engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
    if (!VerozaRuvuvovDataManager::GetSkinUnlocked(TypeSkin::ORIGINAL))
        VerozaRuvuvovDataManager::SetSkinUnlocked(TypeSkin::ORIGINAL, true);
    // True only while no game has been played and the first-unlock flag still holds; either one
    // alone is not enough.
    isFirstOpenGame = Data().GetNumberGamesPlayed() == 0 && Data().GetIsFirstUnlockLevel();
    CheckChangeOrderMinigame();
}

void GameManager::ApplyDefaultUnlocks() {
    auto& data = Data();
    // Avatar 0 is equipped only in the run that unlocks it. On later starts the test fails, so a
    // player's own choice is not overwritten; the frames below follow the same rule.
    if (!data.IsAvatarUnlocked(0)) {
        data.SetAvatarUnlocked(0);
        data.SetEquippedAvatar(0);
    }
    if (!data.IsFramesUnlocked(0)) {
        data.SetFramesUnlocked(0);
        data.SetEquippedFrames(0);
    }
}

void GameManager::Start() {
    auto& data = Data();
    isVibration = data.GetVibrationSetting();
    platform::Device::Vibration().Initialize();
    NumberChooseLevel = 0;
    // The saturating sum keeps the login count at its limit instead of letting it overflow.
    data.SetNumberLogin(SaturatingAdd(data.GetNumberLogin(), 1));
    if (Helper::CheckLoginD3()) Analytics::LogEventByName("event_login_D3");
    LogSkinUnlockedEvents();
    // ChooseStartPopup reads the first-open flag, so the order matters: a player with at least one
    // game has it written before the choice, a new player only after it.
    if (data.GetNumberGamesPlayed() >= 1) LobbyDecorDataManager::SetFirstOpenGame();
    ChooseStartPopup();
    if (LobbyDecorDataManager::IsFirstOpenGame()) LobbyDecorDataManager::SetFirstOpenGame();
    // Written only while empty, so the first stored time survives later starts.
    if (data.GetTimeStoryUpdated().empty()) data.SetTimeStoryUpdated();
    StartRoutine(HandOverAudioAdAnchor());
}

void GameManager::LogSkinUnlockedEvents() {
    // Reading the readiness starts the analytics service on first use.
    GameService* service = GameService::Instance();
    // Leaving here marks nothing as sent, so a skin unlocked while the service is not ready is
    // still reported on a later start.
    if (!service || !service->FirebaseInitialized) return;
    for (TypeSkin skin : {TypeSkin::OWL, TypeSkin::PENGUIN}) {
        if (!VerozaRuvuvovDataManager::GetSkinUnlocked(skin) ||
            VerozaRuvuvovDataManager::IsEventVerozaRuvuvovSent(skin))
            continue;
        // The sent mark is written straight after the event, and the loop skips marked skins, so a
        // skin is not reported again at each start.
        Analytics::LogEventByName("verozaRuvuvov_event_" + ToString(skin) + "_skin_unlocked");
        VerozaRuvuvovDataManager::SetEventVerozaRuvuvovSent(skin);
    }
}

// The merge-brainrot game and the decoration mode do not exist yet: their popups stay closed, and their
// flags unspent, until they do.
bool GameManager::IsMergeBrainrotPresent() const {
    return IsLevelRegistered(ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE));
}

bool GameManager::IsDecorModePresent() const {
    return decorManager && decorManager->HasChapters();
}

// Called at start and again on each way home. The flag is written only once the popup has been
// shown, so a condition that fails now leaves the offer open for the next return to the lobby.
void GameManager::OfferTryModePopup() {
    auto& data = Data();
    if (data.GetNumberGamesPlayed() < 1 || !LobbyDecorDataManager::IsFirstOpenPopUpTryMode()) return;
    if (!data.GetUnlockLvl(LEVEL_NAME::LVL_BRAINROT_MERGE) || !IsMergeBrainrotPresent()) return;
    if (!uiController || !uiController->UiPopUpTryMode) return;
    uiController->UiPopUpTryMode->Show(true, true);
    LobbyDecorDataManager::SetOpenPopUpTryMode();
}

// At most one lobby popup, the first that applies.
void GameManager::ChooseStartPopup() {
    auto& data = Data();
    const int gamesPlayed = data.GetNumberGamesPlayed();
    // The conditions of OfferTryModePopup are tested here as well, because the return must keep
    // the decoration popups closed when the offer applies, even if its popup object is absent.
    if (gamesPlayed >= 1 && LobbyDecorDataManager::IsFirstOpenPopUpTryMode() &&
        data.GetUnlockLvl(LEVEL_NAME::LVL_BRAINROT_MERGE) && IsMergeBrainrotPresent()) {
        OfferTryModePopup();
        return;
    }
    if (!IsDecorModePresent() || !uiController) return;
    // The tutorial splits the rest: players who finished it can get the new-chapter popup, the
    // others the new-mode popup. The return below keeps the first group from reaching the second
    // popup even when no chapter is announced.
    if (::DecorTutorialManager::IsDoneTutorial()) {
        if (!LobbyDecorDataManager::IsFirstOpenGame() &&
            !::DecorManager::IsNewVersion(kDecorContentVersion) &&
            !LobbyDecorDataManager::IsShowPopupNewUpdate(kDecorContentVersion) &&
            uiController->UiPopupNewChapter) {
            ::DecorManager::SetNewVersion(kDecorContentVersion);
            uiController->UiPopupNewChapter->Show(true, true);
            LobbyDecorDataManager::SetShowPopupNewUpdate(kDecorContentVersion);
        }
        return;
    }
    // Five games played are enough at level 0; with four, the player needs level 1 or higher.
    if ((gamesPlayed > 4 || PlayerLevelDataManager::GetLevel() >= 1) &&
        !LobbyDecorDataManager::IsShowPopupModeStory() && uiController->UiPopupNewMode) {
        uiController->UiPopupNewMode->Show(true, true);
        LobbyDecorDataManager::SetShowPopupModeStory();
    }
}

engine::Routine GameManager::HandOverAudioAdAnchor() {
    auto wait = engine::WaitForSeconds(kAudioAdAnchorDelay);
    co_await wait;
    // Tested after the wait, because the UI can disappear during those seconds.
    if (uiController) uiController->InitAnchorOdee();
}

void GameManager::OnDestroy() {
    // Only the registered controller clears the pointer. If a newer one has already set Instance
    // in its Awake, destroying the older one leaves it in place.
    if (Instance.get() == this) Instance = nullptr;
}

// ---------------- every frame ----------------

void GameManager::Update() {
    // The state's actions stand still while a level loads, here and in the two passes below. The
    // play clock depends on isStartCount alone, so loading does not stop it.
    if (!isLevelLoading_ && GameStateController) GameStateController->Update();
    if (isStartCount) TimePlay += engine::Time::deltaTime;
}

void GameManager::FixedUpdate() {
    if (!isLevelLoading_ && GameStateController) GameStateController->FixedUpdate();
}

void GameManager::LateUpdate() {
    if (!isLevelLoading_ && GameStateController) GameStateController->LateUpdate();
}

// ---------------- scene loading ----------------

bool GameManager::IsLevelRegistered(int indexLevel) const {
    // Both bounds are tested before the list is indexed: with three entries, ids 0 to 2 go on to
    // the scene check, while -1 and 3 give false.
    if (indexLevel < 0 || indexLevel >= static_cast<int>(listLevels.size())) return false;
    return engine::SceneManager::HasScene(listLevels[indexLevel]);
}

bool GameManager::IsMiniGameSceneLoaded() const {
    // The scene count alone is not enough: unloading needs the id held by previousSceneOp, and
    // that handle can be cleared while a second scene is still there.
    return engine::SceneManager::sceneCount() > 1 && previousSceneOp;
}

void GameManager::OpenCover(std::function<void()> coverIn) {
    if (uiController) {
        // The callback runs when the loading screen calls it, but at once when there is no UI.
        // Callers therefore set their flags before calling OpenCover.
        uiController->OpenLoading(true, std::move(coverIn));
        return;
    }
    if (coverIn) coverIn();  // no UI root (a scene run without one): nothing to wait for
}

void GameManager::CloseCover() {
    if (uiController) uiController->OpenLoading(false);
}

void GameManager::LoadAddressbleLevel(int indexLevel) {
    // Requests made during a change are queued in the order asked and are not merged, so asking
    // twice for a game loads it twice.
    if (IsSceneChangePending()) {
        pendingChanges_.push_back({ChangeKind::LOAD, indexLevel});
        return;
    }
    BeginLoad(indexLevel);
}

void GameManager::BeginLoad(int indexLevel) {
    // Set before the cover opens. Without a UI root the whole chain, up to a failed load, can run
    // inside OpenCover, and setting the flags afterwards would mark a finished change as busy.
    sceneChangeBusy_ = true;
    currentChange_ = ChangeKind::LOAD;
    if (uiController && uiController->UIEmoji) uiController->UIEmoji->HideEmoji();
    engine::Log::Info("indexlevel {}", indexLevel);
    isLevelLoading_ = true;
    // The callbacks hold a Ref and test it, since the controller may be destroyed before the cover
    // or the scene operation is done.
    engine::Ref<GameManager> self(this);
    OpenCover([self, indexLevel] {
        if (self) self->OnCoverInForLoad(indexLevel);
    });
}

void GameManager::OnCoverInForLoad(int indexLevel) {
    // Changed only once the cover is in. Until then levelNow names the game still on screen, and
    // LoadCurrentGame would reload that one.
    levelNow = indexLevel;
    if (!IsMiniGameSceneLoaded()) {
        LoadMiniGameScene(indexLevel);
        return;
    }
    // The old scene must be gone before the next one is built: never two mini-games at once.
    auto unload = UnloadPreviousScene();
    engine::Ref<GameManager> self(this);
    unload->Completed([self, indexLevel](engine::AsyncOperation& done) {
        // A failed unload is logged and the load goes on. Stopping here would leave the cover up
        // and sceneChangeBusy_ set, with nothing to start the queued changes.
        if (!done.succeeded())
            engine::Log::Error("GameManager: the mini-game scene did not unload: {}", done.error());
        if (self) self->LoadMiniGameScene(indexLevel);
    });
}

engine::AsyncOperationHandle GameManager::UnloadPreviousScene() {
    // The caller must have checked previousSceneOp, as it is dereferenced below. It is emptied
    // before the unload starts, so no second unload of the same scene can be asked for through it.
    auto loaded = std::move(previousSceneOp);
    previousSceneOp.reset();
    return engine::SceneManager::UnloadSceneAsync(loaded->sceneId());
}

void GameManager::LoadMiniGameScene(int indexLevel) {
    if (indexLevel < 0 || indexLevel >= static_cast<int>(listLevels.size())) {
        FailLoad("mini-game id " + std::to_string(indexLevel) + " is not in listLevels");
        return;
    }
    // Additive, so the scene that holds this controller stays loaded beside the mini-game.
    auto load = engine::SceneManager::LoadSceneAsync(listLevels[indexLevel], engine::LoadSceneMode::Additive);
    std::weak_ptr<engine::AsyncOperation> weakLoad = load;  // the operation holds this callback
    engine::Ref<GameManager> self(this);
    load->Completed([self, weakLoad, indexLevel](engine::AsyncOperation&) {
        if (self) self->OnMiniGameSceneLoaded(weakLoad, indexLevel);
    });
}

void GameManager::OnMiniGameSceneLoaded(const std::weak_ptr<engine::AsyncOperation>& load, int indexLevel) {
    auto handle = load.lock();
    // An operation that no longer exists counts as a failed load too; the error text is added only
    // when there is an operation to ask.
    if (!handle || !handle->succeeded()) {
        FailLoad("the scene of mini-game " + std::to_string(indexLevel) + " did not load" +
                 (handle ? ": " + handle->error() : std::string{}));
        return;
    }
    // Kept because its scene id is what the next load or way home needs to unload this game.
    previousSceneOp = handle;
    FinishSceneChange();
}

// A load that cannot finish must not leave the player under the cover: back to the lobby.
void GameManager::FailLoad(const std::string& reason) {
    engine::Log::Error("GameManager: {}; back to the lobby", reason);
    // The order matters: FinishSceneChange comes last because it may begin a queued load at once,
    // which sets isLevelLoading_ and raises the cover again. Run earlier, the steps here would
    // undo that.
    isLevelLoading_ = false;
    previousSceneOp.reset();
    CloseCover();
    ShowLobby();
    FinishSceneChange();
}

void GameManager::FinishSceneChange() {
    // Cleared before the next change begins, since that change sets it again. With HOME and then
    // LOAD 4 waiting, HOME starts now and its own finish starts the load of 4.
    sceneChangeBusy_ = false;
    if (pendingChanges_.empty()) return;
    SceneChange next = pendingChanges_.front();
    pendingChanges_.pop_front();
    if (next.kind == ChangeKind::LOAD)
        BeginLoad(next.indexLevel);
    else
        BeginHome();
}

void GameManager::LoadOnlyLevel(int indexLevel) {
    if (SoundManager* sound = Sound()) sound->PlayFxSound(SoundManager::GameSound::BGM);
    Data().SetChooseLevel(indexLevel);
    numChooseVertical = numChooseHorizontal = 0;
    // Set before the load, because LobbyAction picks the HUD from this field when the new scene
    // registers. A game opened this way is therefore played in normal mode even after a challenge.
    typeLevelPlay = TypeLevelPlay::NORMAL;
    LoadAddressbleLevel(indexLevel);
    if (uiController) uiController->OpenChooseLevel(false);
    // Changes at once, unlike levelNow, which waits for the cover.
    CurrentMinigamePlaying = static_cast<LEVEL_NAME>(indexLevel);
    if (!uiController) return;
    if (uiController->UiTop) {
        uiController->UiTop->ToggleTopStar(false);
        uiController->UiTop->ToggleTopAvatar(false);
    }
    if (uiController->NavigationBar) uiController->NavigationBar->gameObject()->SetActive(false);
}

void GameManager::LoadLevelReplay() {
    LoadCurrentGame();
}

void GameManager::LoadCurrentGame() {
    // The play mode is left alone, so replaying a challenge stays a challenge. The scene is
    // unloaded and loaded again like that of any other game.
    CurrentMinigamePlaying = static_cast<LEVEL_NAME>(levelNow);
    LoadAddressbleLevel(levelNow);
}

void GameManager::LoadHome() {
    if (IsSceneChangePending()) {
        // The -1 is only a filler: FinishSceneChange reads the index of LOAD entries alone.
        pendingChanges_.push_back({ChangeKind::HOME, -1});
        return;
    }
    BeginHome();
}

void GameManager::BeginHome() {
    // The cameras and the emoji are put away first, before the scene that may be using them starts
    // to unload.
    if (deviceCamera) deviceCamera->TurnOff();
    if (uiController && uiController->UIInGameNormal) uiController->UIInGameNormal->CheckHeartNew();
    if (CameraMode::Ins && CameraMode::Ins->deviceCamera) CameraMode::Ins->deviceCamera->TurnOff();
    if (uiController && uiController->UIEmoji) uiController->UIEmoji->HideEmoji();
    if (IsMiniGameSceneLoaded()) {
        // Marks the change as under way before the cover is asked for, so the test at the end of
        // this method leaves finishing to UnloadForHome.
        sceneChangeBusy_ = true;
        currentChange_ = ChangeKind::HOME;
        engine::Ref<GameManager> self(this);
        OpenCover([self] {
            if (self) self->UnloadForHome();
        });
    }
    // Does not wait for the unload: the lobby is opened while the old scene may still be there
    // behind the cover.
    ShowLobby();
    OfferTryModePopup();
    // Without a scene to unload the way home is over at once; whatever waited behind it goes on.
    if (!sceneChangeBusy_) FinishSceneChange();
}

void GameManager::UnloadForHome() {
    if (!previousSceneOp) {  // a failed load cleared it meanwhile
        CloseCover();
        FinishSceneChange();
        return;
    }
    auto unload = UnloadPreviousScene();
    engine::Ref<GameManager> self(this);
    // The release counts references, so it only frees the scene's assets once the scene is gone.
    unload->Completed([self](engine::AsyncOperation&) {
        if (!self) return;
        auto release = engine::SceneManager::UnloadUnusedAssets();
        // The cover stays up until the assets are released. Neither step tests for success, so a
        // failed unload still lifts the cover and lets the queue go on.
        release->Completed([self](engine::AsyncOperation&) {
            if (!self) return;
            self->CloseCover();
            self->FinishSceneChange();
        });
    });
}

void GameManager::CloseModeHud(bool isShowAni) {
    if (!uiController) return;
    // Hides only the HUD that belongs to typeLevelPlay, so the field must still hold the mode of
    // the game being left.
    if (typeLevelPlay == TypeLevelPlay::CHALLENGE) {
        if (uiController->UIInGameChallenge) uiController->UIInGameChallenge->Show(false, isShowAni);
    } else if (uiController->UIInGameNormal) {
        uiController->UIInGameNormal->Show(false, isShowAni);
    }
}

void GameManager::ShowLobby() {
    CloseModeHud();
    OpenUIMain();
    if (SoundManager* sound = Sound()) sound->PlayFxSound(SoundManager::GameSound::Lobby);
}

void GameManager::BackLobbyLevel() {
    // Takes the scene at index 1 straight away, without the cover or the queue. With a single
    // scene there is no game to leave and nothing happens.
    if (engine::SceneManager::sceneCount() <= 1) return;
    engine::Scene* second = engine::SceneManager::GetSceneAt(1);
    if (!second) return;
    // The handle is dropped when it names this scene; otherwise a later load or way home would try
    // to unload it a second time.
    if (previousSceneOp && previousSceneOp->sceneId() == second->id) previousSceneOp.reset();
    engine::SceneManager::UnloadSceneAsync(second->id);
}

void GameManager::OpenUIMain() {
    if (playerLevelController) playerLevelController->InitSingleton();
    if (uiController && uiController->NavigationBar) {
        ::NavigationBar* bar = uiController->NavigationBar.get();
        // LoadOnlyLevel switched the bar off, so it is made active again before its buttons are
        // refreshed and the level list is selected.
        bar->gameObject()->SetActive(true);
        bar->CheckBtnBlindBag();
        bar->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
        bar->CheckNotiBlindBag();
    }
    // Outside the test for the bar, so endless mode is ended on each return to the lobby, even
    // without a UI.
    VerozaRuvuvovDataManager::SetEndless(false);
}

void GameManager::RegisterLevelManager(::LevelManager* levelManager) {
    // Stored even when the scene is about to go, so the controller points at the newest level
    // manager in both cases.
    currentLevelManager = levelManager;
    if (IsSceneChangePending()) {
        // This scene is already on its way out: the change under way shows the next game or the lobby.
        // Only a load coming after it keeps the loading state.
        bool loadComing =
            (sceneChangeBusy_ && currentChange_ == ChangeKind::LOAD) ||
            std::any_of(pendingChanges_.begin(), pendingChanges_.end(),
                        [](const SceneChange& change) { return change.kind == ChangeKind::LOAD; });
        // With a way home running and no load queued, the flag is cleared here so the state passes
        // run again. With a load still queued behind it, the flag stays set.
        if (!loadComing) isLevelLoading_ = false;
        return;
    }
    // LOBBY is entered again even when it is already current, which is how a replayed scene gets
    // its HUD. levelNow and typeLevelPlay must be right by now, since LobbyAction reads both.
    GameStateController->ChangeState(GameState::LOBBY);
    isLevelLoading_ = false;
}

// ---------------- play ----------------

void GameManager::SetupStartCountTime() {
    TimePlay = 0;
    isStartCount = true;
}

void GameManager::StopStartCountTime() {
    // TimePlay keeps its value, so the time played can still be read after the stop.
    isStartCount = false;
}

void GameManager::StartLevel() {
    GameStateController->ChangeState(GameState::IN_GAME);
}

void GameManager::DelayedEndgame(LevelResult result, float delayTime) {
    StartRoutine(EndLevelAfter(result, delayTime));
}

// Result and delay are kept by value in the routine, so EndLevel later gets what was passed at the
// time of the call.
engine::Routine GameManager::EndLevelAfter(LevelResult result, float delayTime) {
    auto& wait = Yielders::Get(delayTime);
    co_await wait;
    EndLevel(result);
}

void GameManager::EndLevel(LevelResult result) {
    // The state changes before the level is raised, so the end-of-game event names the level just
    // played: a win on 7 is logged as 7 and only then increased. The argument decides the increase
    // alone; sound and ad follow the level manager's own result.
    GameStateController->ChangeState(GameState::END_GAME);
    if (result == LevelResult::Win) IncreaseLevel();
}

void GameManager::IncreaseLevel() {
    if (dataLevel) dataLevel->IncreaseLevel();
}

void GameManager::Revive() {
    // Only the level is reset; the state machine is not told and stays in the state it was in.
    if (currentLevelManager) currentLevelManager->ResetLevelState();
}

// On the shared pause: Resume gives back only this hold, so a tea break or the list over the game stays
// paused.
void GameManager::Pause() {
    pauseHold_.Take();
    GamePaused.Invoke();
}

void GameManager::Resume() {
    // Listeners hear GameResumed even if another hold still keeps the game paused, so the event
    // does not prove that time is running.
    pauseHold_.Release();
    GameResumed.Invoke();
}

bool GameManager::CheckNoTouchUI() const {
    // The mouse is touch 0 here, so both ask the same pointer; both are asked as the game expects.
    return !engine::EventSystem::IsPointerOverUI() && !engine::EventSystem::IsPointerOverUI(0);
}

// ---------------- properties ----------------

int GameManager::CurrentLevel() const {
    // The cast gives null both for missing level data and for a record of another type; either way
    // the level reads as 0.
    auto* record = dynamic_cast<TalmorDataLevel*>(dataLevel.get());
    return record ? record->GetCurrentLevel() : 0;
}

ILevelInfo* GameManager::DataLevel() const {
    // Null when there is no record or when it does not offer this interface, so callers must test
    // the result.
    return dynamic_cast<ILevelInfo*>(dataLevel.get());
}

int GameManager::indexConfigUiChooseMinigame() const {
    return BrisvelRemoteConfig::GetIntConfig("config_data_lobby_order_minigame", 1);
}

bool GameManager::isConfigFreeMergeBrainrot() const {
    return BrisvelRemoteConfig::GetBoolConfig("config_is_free_merge_brainrot", true);
}

::LevelManager* GameManager::LevelManager() const {
    return currentLevelManager.get();
}

::PlayerDataManager* GameManager::PlayerDataManager() const {
    return ::PlayerDataManager::Instance.get();
}

::CameraController* GameManager::MainCamera() const {
    return mainCamera.get();
}

::UiController* GameManager::UiController() const {
    return uiController.get();
}

LobbyDecoration::CurrencyManager* GameManager::CurrencyManager() const {
    return currencyManager.get();
}

void GameManager::OpenTryModeUnlock() {
    if (!uiController || !uiController->UiPopUpTryModeUnlock) return;
    uiController->UiPopUpTryModeUnlock->Show(true, true);
    uiController->UiPopUpTryModeUnlock->Init();
}

void GameManager::AddStarToCurrencyRightSide(LEVEL_NAME levelName) {
    if (currencyManager) currencyManager->AddStarToRightSide(levelName);
}

void GameManager::AddStarToRighSideFullAnim(LEVEL_NAME levelName) {
    if (currencyManager) currencyManager->AddStarToRighSideFullAnim(levelName);
}

bool GameManager::IsLevelUpShowing() const {
    if (!uiController || !uiController->UiTop || !uiController->UiTop->UiTopLeftSide) return false;
    const UiTopLeftSide& panel = *uiController->UiTop->UiTopLeftSide;
    // An open reward panel counts on its own. Otherwise an animation counts only with level-ups
    // outstanding: animating with NumberOfLvlUp at 0 gives false.
    if (panel.UiDisplayLevelReward && panel.UiDisplayLevelReward->gameObject()->activeInHierarchy())
        return true;
    return panel.isAnimating && panel.NumberOfLvlUp() > 0;
}

void GameManager::CloseCurrencyRightSide() {
    if (currencyManager) currencyManager->CloseRightSide();
}

void GameManager::ToggleLobbyTop(bool isOn) {
    // Star and avatar are switched together, as LoadOnlyLevel does when it hides both for a game.
    if (!uiController || !uiController->UiTop) return;
    uiController->UiTop->ToggleTopStar(isOn);
    uiController->UiTop->ToggleTopAvatar(isOn);
}

void GameManager::ToggleLobbyNavBar(bool isOn) {
    // Uses the bar's own toggle and leaves its game object's active flag to LoadOnlyLevel and
    // OpenUIMain.
    if (uiController && uiController->NavigationBar) uiController->NavigationBar->ToggleNavBar(isOn);
}

::DecorManager* GameManager::DecorManager() const {
    return decorManager.get();
}

::DecorTutorialManager* GameManager::DecorTutorialManager() const {
    return decorTutorialManager.get();
}
