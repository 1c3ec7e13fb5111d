#include "ui/UiController.h"

#include "core/game_manager/GameManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/top_bar/UiTop.h"
#include "services/ads/ReruAdsController.h"
#include "ui/LoadingCanvas.h"
#include "ui/PopupUnlockMode.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
constexpr float kCoverMinimumSeconds = 0.5f;
}

void UiController::Init() {
    if (UiTop) UiTop->Init();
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

void UiController::OpenPopupUnlockMode(TypeModeUnlock type, std::function<void()> actUnlockDone) {
    if (!PopupUnlockMode) return;
    PopupUnlockMode->Init(type);
    PopupUnlockMode->Show(true, true);
    if (actUnlockDone) PopupUnlockMode->ActUnlockDone.Subscribe(std::move(actUnlockDone));
}

void UiController::PopupText(const std::string& textToDisplay) {
    if (uiPopupNoti) uiPopupNoti->Init(textToDisplay);
}

void UiController::InitAnchorOdee() {
    if (ReruAdsController::Instance) ReruAdsController::Instance->iconAnchor = odeeoIconAnchor;
}
