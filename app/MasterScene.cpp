#include "app/MasterScene.h"

#include "app/UiRoot.h"
#include "core/catalogue/DataLevel.h"
#include "core/catalogue/ListLevels.h"
#include "core/data/FrameworkData.h"
#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "core/level/CameraShake.h"
#include "core/player_data/PendingGrants.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/render/Camera.h"
#include "lobby/currency/CurrencyManager.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/DecorViews.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "services/ads/AdmobMediationController.h"
#include "services/ads/BlackBorderBanner.h"
#include "services/ads/ReruAdsController.h"
#include "services/ads/UiTeaBreak.h"
#include "services/camera/CameraOverlay.h"
#include "services/camera/DeviceCamera.h"
#include "services/notifications/NotificationObjects.h"
#include "ui/UiController.h"
#include "ui/ads/AdViews.h"
#include "ui/hud/HudViews.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/lobby_list/LobbyListViews.h"
#include "ui/lobby_list/ScrollerController.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

PlayerDataManager* BuildPlayerData() {
    auto* object = engine::GameObject::Create("PlayerDataManager");
    auto* data = object->AddComponent<PlayerDataManager>();
    data->DataTexture = LoadDataTexture();
    data->DataTextureSkin = LoadDataTextureSkin();
    data->DataRewardEndGame = LoadDataRewardEndGame();
    data->DataLuckyWheel = LoadDataLuckyWheel();
    data->DataLevel = LoadDataLevel();
    data->ListDataConfigChooseMinigames = LoadDataUiChooseLevels();
    return data;
}

CameraController* BuildLobbyCamera() {
    auto* object = engine::GameObject::Create("MainCamera");
    object->tag = "MainCamera";
    object->transform()->SetPosition({0, 0, -10});
    auto* holder = object->AddComponent<CameraController>();
    holder->camera = object->AddComponent<engine::Camera>();
    holder->audioListener = object->AddComponent<AudioListener>();
    object->AddComponent<CameraShake>();
    return holder;
}

// The front camera's picture and frame over the game: low on the right, clear of the HUD's buttons, of
// the band where the tap games' tools move and of the banner; drawn above the HUDs and below the emoji,
// the bars and the popups.
constexpr engine::Vector2 kCameraFrameSize{270, 360};
constexpr engine::Vector2 kCameraFramePosition{-40, -860};

DeviceCamera* BuildLobbyCameraOverlay(UiController* ui) {
    if (!ui) {  // no UI root to draw in: the camera still switches, with nothing to show
        auto* object = engine::GameObject::Create("DeviceCamera");
        return object->AddComponent<DeviceCamera>();
    }
    DeviceCamera* camera = CreateCameraOverlay(ui->transform(), kCameraFrameSize, kCameraFramePosition);
    engine::Transform* frame = camera->transform();
    if (ui->UIInGameChallenge)
        frame->SetSiblingIndex(ui->UIInGameChallenge->transform()->GetSiblingIndex() + 1);
    return camera;
}

template <class T>
T* AddService(engine::Transform* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

}  // namespace

void BuildMasterScene(engine::Scene& /*scene*/) {
    BuildPlayerData();
    auto* controllerObject = engine::GameObject::Create("GameManager");
    auto* controller = controllerObject->AddComponent<GameManager>();
    engine::Transform* services = controllerObject->transform();

    controller->listLevels = BuildListLevels();
    controller->levelConstraint = std::make_shared<LevelConstraint>();
    controller->playerLevelController = AddService<PlayerLevelController>(services, "PlayerLevelController");
    controller->decorTutorialManager = AddService<DecorTutorialManager>(services, "DecorTutorialManager");
    controller->decorManager = AddService<DecorManager>(services, "DecorManager");
    controller->currencyManager = AddService<LobbyDecoration::CurrencyManager>(services, "CurrencyManager");
    AddService<ReruAdsController>(services, "ReruAdsController");
    AddService<AdmobMediationController>(services, "AdmobMediationController");
    CreateNotificationConsole(services);
    CreateNotificationManager(services);

    CameraController* camera = BuildLobbyCamera();
    controller->mainCamera = camera;
    controller->cameraShake = camera->GetComponent<CameraShake>();

    UiController* ui = InstantiateUiRoot();
    controller->uiController = ui;
    controller->deviceCamera = BuildLobbyCameraOverlay(ui);
    BuildUiTeaBreak();  // the pause before in-game interstitials draws above the game's screens
    BuildBlackBorderBanner();
    // The lobby list's and the HUDs' views, over what the UI root's template holds for them.
    if (ui && ui->UIChooseLevel) FillUIChooseLevel(*ui->UIChooseLevel);
    if (ui) FillHuds(*ui, controller->deviceCamera.get());
    if (ui && controller->decorManager)
        PlaceDecorationMode(*controller->decorManager, *ui, services, controller->decorTutorialManager.get());
    if (ui && ui->UIChooseLevel)
        controller->scrollerController =
            ui->UIChooseLevel->gameObject()->GetComponentInChildren<ScrollerController>(true);
    // What a stopped run had paid for and not received, now that every owner of a kind is awake.
    core::PendingGrants::SettleAll();
}

void RegisterMasterScene() {
    engine::SceneManager::RegisterScene(kMasterSceneKey, BuildMasterScene);
}
