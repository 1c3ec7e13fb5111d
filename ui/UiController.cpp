#include "ui/UiController.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "services/ads/ReruAdsController.h"
#include "ui/LoadingCanvas.h"
#include "ui/PopupUnlockMode.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
constexpr float kCoverMinimumSeconds = 0.5f;
}

void UiController::Init() {
    if (initTopBar) initTopBar(UiTop);
}

void UiController::OpenLoading(bool isLoading, std::function<void()> actDone) {
    engine::Log::Info("OpenLoading {}", isLoading);
    if (!Loading) {
        engine::Log::Error("UiController: no loading cover is set");
        if (isLoading && actDone) actDone();  // whoever waits for the cover goes on without it
        return;
    }
    if (isLoading) {
        // Noted first: a caller told at once (a cover already settled) may ask for the close straight away.
        finishLoadTime = static_cast<float>(engine::Time::time) + kCoverMinimumSeconds;
        Loading->OpenLoading(std::move(actDone));
        return;
    }
    StartRoutine(CloseLoadingWhenAllowed());
}

engine::Routine UiController::CloseLoadingWhenAllowed() {
    // Re-read every frame: an open requested while this waits pushes the moment back.
    auto minimumShown = engine::WaitUntil([this] { return engine::Time::time >= finishLoadTime; });
    co_await minimumShown;
    if (Loading) Loading->CloseLoading();
}

void UiController::OpenChooseLevel(bool isActive) {
    if (!UIChooseLevel) return;
    if (isActive) {
        UIChooseLevel->ResetListLevelChoose();
        if (GameManager* game = GameManager::Instance.get()) game->CheckChangeOrderMinigame();
        engine::Log::Info("open --- choose level---");
    }
    UIChooseLevel->Show(isActive, false);
}

void UiController::HoldGameUnderList(bool listShown) {
    GameManager* game = GameManager::Instance.get();
    if (listShown) {
        releaseWhenFree_ = false;
        if (listHold_.Taken() || !game || game->MiniGameSceneId() == 0 || game->IsSceneChangePending())
            return;
        heldScene_ = game->MiniGameSceneId();
        listHold_.Take();
        HoldSounds(heldScene_);
        SetHudsAside(true);
        return;
    }
    // Decided on the next frame: a list closed by its challenge button starts the load only after closing.
    if (listHold_.Taken()) releaseWhenFree_ = true;
}

void UiController::Update() {
    if (!releaseWhenFree_ || !listHold_.Taken()) return;
    GameManager* game = GameManager::Instance.get();
    const bool sameGame = game && game->MiniGameSceneId() == heldScene_;
    if (sameGame && game->IsSceneChangePending()) return;  // a load is replacing it: held until it is gone
    SetHudsAside(false);  // the next game's start opens or closes them as its mode wants
    if (sameGame)
        for (auto& sound : heldSounds_)
            if (sound) sound->UnPause();
    ReleaseGameUnderList();
}

void UiController::ReleaseGameUnderList() {
    releaseWhenFree_ = false;
    heldScene_ = 0;
    heldSounds_.clear();
    hudsAside_.clear();
    listHold_.Release();
}

void UiController::HoldSounds(int sceneId) {
    heldSounds_.clear();
    std::vector<engine::AudioSource*> sources;
    if (engine::Scene* scene = engine::SceneManager::GetScene(sceneId))
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>())
                sources.push_back(source);
    // The shared channels that play for the game: the countdown's warning and the loops.
    if (SoundManager* sound = SoundManager::Instance()) {
        if (sound->fxSound2) sources.push_back(sound->fxSound2.get());
        if (sound->fxSoundFootStep) sources.push_back(sound->fxSoundFootStep.get());
    }
    for (engine::AudioSource* source : sources) {
        if (!source->isPlaying()) continue;
        source->Pause();
        heldSounds_.emplace_back(source);
    }
}

void UiController::SetHudsAside(bool aside) {
    if (!aside) {
        for (auto& hud : hudsAside_)
            if (hud) hud->SetActive(true);
        hudsAside_.clear();
        return;
    }
    // The list stands in their place while it is up; they come back as they were.
    for (engine::GameObject* hud : {UIInGameChallenge ? UIInGameChallenge->gameObject() : nullptr,
                                    UIInGameNormal ? UIInGameNormal->gameObject() : nullptr}) {
        if (!hud || !hud->activeSelf()) continue;
        hud->SetActive(false);
        hudsAside_.emplace_back(hud);
    }
}

void UiController::OpenPopupUnlockMode(TypeModeUnlock type, std::function<void()> actUnlockDone) {
    OpenPopupUnlockMode(type, nullptr, std::move(actUnlockDone));
}

void UiController::OpenPopupUnlockMode(TypeModeUnlock type, const engine::Object* caller,
                                       std::function<void()> actUnlockDone) {
    if (!PopupUnlockMode) return;
    PopupUnlockMode->Init(type);
    PopupUnlockMode->Show(true, true);
    PopupUnlockMode->SetUnlockAction(caller, std::move(actUnlockDone));
}

void UiController::PopupText(const std::string& textToDisplay) {
    if (showToast) showToast(uiPopupNoti, textToDisplay);
}

void UiController::InitAnchorOdee() {
    if (ReruAdsController::Instance) ReruAdsController::Instance->iconAnchor = odeeoIconAnchor;
}
