/*
 * Runs the splash screen from the consent step to the lobby. Start waits for the consent answer,
 * then Init starts the bar, the counter, the master scene load and the sound preparation. The
 * finished bar starts Fade, which opens the lobby, waits for the load callback to set
 * finishLoading, fills the bar and fades the splash out before destroying it. The manager survives
 * the scene change, and its callbacks hold a Ref because they may outlive it.
 */
#include "app/splash/LoadingStartManager.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundData.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/Log.h"
#include "services/ads/AdManager.h"
#include "services/ads/CollabAdsSdk.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiController.h"

namespace {
// The bar rests at 0.9 until the master scene is in; Fade fills the last tenth.
constexpr float kBarTarget = 0.9f;
constexpr float kCounterDelay = 0.5f;
constexpr int kCounterFrom = 1;
constexpr int kCounterTo = 999;
constexpr float kSpineSeconds = 1.f;
constexpr float kBarFinishSeconds = 0.1f;
constexpr float kFadeSeconds = 0.2f;
constexpr const char* kShowAoaKey = "showAOA";

GameManager* CurrentGameManager() {
    return GameManager::Instance.get();
}
}  // namespace

void LoadingStartManager::Awake() {
    appOpenAdManager = &AppOpenAdManager::Instance();
    Instance = this;
}

void LoadingStartManager::OnDestroy() {
    // A newer instance may have taken the slot, and that one must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void LoadingStartManager::Start() {
    CollabAdsSdk::RaiseAdEventsOnMainThread(true);
    // The master scene is loaded in Single mode, which unloads the splash scene, yet this object
    // still has to fade out and finish afterwards.
    engine::DontDestroyOnLoad(gameObject());
    if (!popupGDPR) {
        engine::Log::Error(
            "LoadingStartManager: no consent manager is set; starting without the consent step");
        Init();
        return;
    }
    engine::Ref<LoadingStartManager> self(this);
    popupGDPR->InitDone = [self] {
        if (self) self->Init();
    };
    // Called after InitDone is set, as the answer may come during the call.
    popupGDPR->CheckGDPR();
}

void LoadingStartManager::Init() {
    if (initDone_) return;  // the consent step answers once, but a second answer must not load twice
    initDone_ = true;
    engine::Log::Info("Init Splash");
    TalmorAdManager::Init();
    RunLoadingBar();
    AnimateNumber();
    LoadMasterLevel();
    PrepareSoundClips();
}

void LoadingStartManager::RunLoadingBar() {
    if (!imgLoading) return;
    engine::Image* bar = imgLoading.get();
    engine::Ref<LoadingStartManager> self(this);
    engine::DOFillAmount(bar, kBarTarget, timeLoading)
        .SetEase(engine::Ease::OutQuint)
        .SetUpdate(true)  // the bar is never held by a paused game
        .OnComplete([self] {
            if (self) self->StartRoutine(self->Fade());
        });
}

// Runs the counter from 1K to 999K. With a timeLoading of 5 it starts after 0.5 s, runs for 5 - 2
// = 3 s and stops at 3.5 s, ahead of the bar. timeLoading has to be above 2 for the count to have
// a length.
void LoadingStartManager::AnimateNumber() {
    if (!numberText) return;
    engine::Ref<LoadingStartManager> self(this);
    counterValue_ = kCounterFrom;
    // Game time: the counter stands still while the time scale is 0.
    engine::Tweens::To<int>(
        numberText.get(), [self] { return self ? self->counterValue_ : kCounterFrom; },
        [self](int value) {
            if (!self) return;
            self->counterValue_ = value;
            self->UpdateNumberText(value);
        },
        kCounterTo, timeLoading - 2)
        .From(kCounterFrom)
        .SetDelay(kCounterDelay)
        .SetEase(engine::Ease::OutQuint);
}

void LoadingStartManager::UpdateNumberText(int value) {
    if (numberText) numberText->text = fmt::format("{}K", value);
}

void LoadingStartManager::LoadMasterLevel() {
    engine::Ref<LoadingStartManager> self(this);
    auto load = engine::SceneManager::LoadSceneAsync(masterScene, engine::LoadSceneMode::Single);
    load->Completed([self](engine::AsyncOperation& operation) {
        if (!self) return;
        if (operation.succeeded())
            self->finishLoading = true;
        else
            self->ShowLoadError(operation.error());
    });
    StartRoutine(WatchMasterLoad());
}

// Warns after the timeout but cancels nothing: the load goes on, and Fade still waits for it.
engine::Routine LoadingStartManager::WatchMasterLoad() {
    auto patience = engine::WaitForSecondsRealtime(masterSceneTimeout);
    co_await patience;
    if (!finishLoading) ShowLoadError(fmt::format("still not loaded after {} s", masterSceneTimeout));
}

void LoadingStartManager::ShowLoadError(const std::string& reason) {
    // An error, not a diagnostic: it must reach the log even with logging switched off.
    engine::Log::Error("Splash: the master scene '{}' did not load: {}", masterScene, reason);
    if (txtError) txtError->gameObject()->SetActive(true);
}

void LoadingStartManager::ShowAOA() {
    // The first launch finds 0 and skips the ad; the 1 stored below lets later launches show it.
    if (engine::Prefs::GetInt(kShowAoaKey, 0) == 1) AdManager::Instance().ShowAOA();
    engine::Prefs::SetInt(kShowAoaKey, 1);
}

// Fade tries this at several points because the game manager may not exist yet. isOpenDone is set
// after a real opening, so a call without a manager leaves the next one free to try.
void LoadingStartManager::OpenLobbyOnce() {
    if (isOpenDone) return;
    GameManager* game = CurrentGameManager();
    if (!game) return;
    game->OpenUIMain();
    isOpenDone = true;
}

engine::Routine LoadingStartManager::Fade() {
    ShowAOA();
    OpenLobbyOnce();
    auto spineTime = engine::WaitForSeconds(kSpineSeconds);
    co_await spineTime;
    if (objSpine) objSpine->SetActive(false);
    OpenLobbyOnce();
    // A failed load leaves finishLoading false, so the splash then stays up with its error text.
    auto loaded = engine::WaitUntil([this] { return finishLoading; });
    co_await loaded;
    if (txtError) txtError->gameObject()->SetActive(false);  // a late load after the warning goes on
    if (imgLoading) {
        engine::Image* bar = imgLoading.get();
        engine::DOFillAmount(bar, 1.f, kBarFinishSeconds).SetUpdate(true);
    }
    engine::Ref<LoadingStartManager> self(this);
    // Shared by both ways out below: at once when there is no group, or when the fade has ended.
    // The group is destroyed here and not earlier, because the fade tween writes to it until then.
    auto finish = [self] {
        TalmorAdManager::InitCappingTime();
        if (!self) return;
        if (self->group) engine::Destroy(self->group->gameObject());
        self->OpenLobbyOnce();
        // Told once, on the first screen the player sees: nothing won this session will be kept.
        GameManager* game = CurrentGameManager();
        if (const std::string notice = engine::Prefs::TakeNotKeptNotice();
            !notice.empty() && game && game->uiController)
            game->uiController->PopupText(notice);
    };
    if (!group) {
        finish();
        co_return;
    }
    engine::CanvasGroup* canvas = group.get();
    engine::Tweens::To<float>(
        canvas, [canvas] { return canvas->alpha; }, [canvas](float alpha) { canvas->alpha = alpha; }, 0.f,
        kFadeSeconds)
        .SetUpdate(true)
        .OnComplete(finish);
}

// The ad is requested from the callback, so the request waits for the SDK's initialisation.
void LoadingStartManager::LoadAppOpen() {
    CollabAdsSdk::Initialize([] { AppOpenAdManager::Instance().LoadAd(); });
}
