/*
 * Builds one canvas that carries the shared game screens (win, lose, rewards, chests, lobby), two
 * level tiles and a small physics strip, with a grid of buttons to open the screens. The builder
 * makes the data store first, then the host component, then the pieces and screens, and hands the
 * host a Ref to those it will need. The host's Start connects the callbacks and begins the consent
 * check, and the ads start when that is done. Buttons reach the screens through the host at the
 * moment of the press, which is why they can be created before the screens are.
 */
#include "app/test_scenes/FrameworkTestScene.h"

#include <fmt/format.h>

#include <string>

#include "app/test_scenes/PhysicsTestScene.h"
#include "core/data/FrameworkData.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "core/scene_components/TestMovers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/TalmorAdManager.h"
#include "services/consent/UMPSdkManager.h"
#include "ui/UiBuild.h"
#include "ui/framework/GoldScreens.h"
#include "ui/framework/GoldTemplates.h"
#include "ui/framework/GoldUiTop.h"
#include "ui/framework/LobbyPieces.h"
#include "ui/framework/PopupChestKey.h"
#include "ui/framework/PopupNoInternet.h"
#include "ui/framework/RewardPopups.h"
#include "ui/framework/UiLose.h"
#include "ui/framework/UiMainLobby.h"
#include "ui/framework/UiWin.h"
#include "ui/lobby_list/ItemChooseLevel.h"
#include "ui/lobby_list/LobbyListViews.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
namespace Colors = UiBuild::Colors;

constexpr int kTestGold = 50;
// The authored reward of the rewards test: a mask after 3 wins, or 120 gold when owned.
const RewardEndGame kThreeWinReward{TypeEquipment::Mask, 3, 3, 120};

// Starts the ads once consent is settled (as the splash does) and opens the screens its buttons name.
struct FrameworkTestHost : engine::Behaviour {
    engine::Ref<UMPSdkManager> consent;
    engine::Ref<engine::Text> txtState;
    engine::Ref<UiWin> uiWin;
    engine::Ref<UiLose> uiLose;
    engine::Ref<PopupShowRewards> showRewards;
    engine::Ref<PopupRewardEndGame> rewardEndGame;
    engine::Ref<PopupChestKey> chestKey;
    engine::Ref<UiMainLobby> mainLobby;
    engine::Ref<UIChooseLevelOnly> tiles;
    engine::Ref<engine::Text> txtBodies;
    engine::Ref<engine::Transform> pushed, dragged;
    // Kept as a member because the rewards popup is given a pointer to it in Start, so it has to
    // live as long as the popup may read it.
    DataRewardEndGame threeWins{{kThreeWinReward}};
    // Set by OpenWin and read back by the win screen through displayLevel, so the two agree on the
    // level.
    int winLevel = 1;
    int revives = 0;

    void Start() override {
        // The callbacks hold this Ref, not a bare this, so one that fires after the host is gone
        // finds it empty and leaves the host alone.
        engine::Ref<FrameworkTestHost> self(this);
        // Set before CheckGDPR is called, so the answer is not missed however soon it comes. The
        // ads are started even if the host has gone by then; only the label update depends on it.
        consent->InitDone = [self] {
            TalmorAdManager::Init();
            if (self) self->Say("ready");
        };
        consent->CheckGDPR();
        if (uiWin) uiWin->displayLevel = [self] { return self ? self->winLevel : 1; };
        if (uiLose)
            uiLose->revive = [self] {
                if (self) self->Say("revived " + std::to_string(++self->revives));
            };
        if (showRewards) showRewards->track.dataRewards = &threeWins;
        if (tiles) tiles->Init();
    }
    // Where the two bodies stand, so a script can tell they moved.
    void Update() override {
        // Waits until the label and both bodies are present. Positions are rounded to whole units,
        // so the starting point (-3, -5.8) is shown as -3,-6 and very small moves may not appear.
        if (!txtBodies || !pushed || !dragged) return;
        txtBodies->text = fmt::format("push {:.0f},{:.0f}  drag {:.0f},{:.0f}", pushed->position().x,
                                      pushed->position().y, dragged->position().x, dragged->position().y);
    }
    void Say(const std::string& text) {
        if (txtState) txtState->text = text;
    }
    // The level is stored first because the screen asks for it through displayLevel. This screen
    // is shown before it gets its gold and its reward, while the chest and reward popups below are
    // set up first and then shown.
    void OpenWin(int level) {
        winLevel = level;
        uiWin->Show(true, true);
        uiWin->Init(kTestGold);
        uiWin->SetupRewardEndGame();
    }
    // Adds as many keys as the popup has key icons on every call, so keys left over from an
    // earlier visit stay in the wallet and add up.
    void OpenChests() {
        // The opener hands over one key per icon before the visit.
        GoldScreens::Wallet().AddKey(static_cast<int>(chestKey->listObjKeys.size()), "test_scene");
        chestKey->Init(kThreeWinReward);
        chestKey->Show(true, true);
    }
    void OpenRewardPopup() {
        rewardEndGame->Init(kThreeWinReward, TypeDialogReward::END_GAME);
        rewardEndGame->Show(true, true);
    }
};

// Fills the store's tables right after it is created, before any screen that might look into them
// is built.
void LoadFrameworkData(PlayerDataManager& store) {
    store.DataTexture = LoadDataTexture();
    store.DataTextureSkin = LoadDataTextureSkin();
    store.DataRewardEndGame = LoadDataRewardEndGame();
}

void BuildPhysicsPieces(FrameworkTestHost& host) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = {0.2f, 0.3f, 0.38f, 1};
    // Lets the pointer reach 2D colliders through this camera, which dragging the second box
    // relies on.
    cameraObject->AddComponent<engine::ColliderRaycaster2D>();
    // The strip between the tiles and the tab row: a floor, a box the arrow keys push, one to drag.
    Block("Floor", nullptr, {0, -6.5f}, {11.5f, 0.3f}, {0.55f, 0.6f, 0.7f, 1});
    // The box's lower edge is at -6.3 and the floor's top at -6.35, so it starts just clear of the
    // floor and settles onto it instead of starting inside it.
    engine::SpriteRenderer* pushed = Block("BodyAddForce", nullptr, {-3, -5.8f}, {1, 1}, Theme::kAccent);
    pushed->gameObject()->AddComponent<engine::RigidBody2D>();
    pushed->gameObject()->AddComponent<AddForce>();
    host.pushed = pushed->transform();
    engine::SpriteRenderer* dragged = Block("BodyMoveObject", nullptr, {3, -5.8f}, {1, 1}, Theme::kMint);
    auto* body = dragged->gameObject()->AddComponent<engine::RigidBody2D>();
    // A kinematic body is not moved by gravity or forces, so the box hangs where it is put and
    // moves only when it is dragged.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    dragged->gameObject()->AddComponent<MoveObject>();
    host.dragged = dragged->transform();
}

// Two fixed tiles showing the first two games of an authored order.
UIChooseLevelOnly* BuildTiles(engine::Transform* canvas) {
    engine::GameObject* orderObject = engine::GameObject::Create("TilesOrder");
    orderObject->SetActive(false);  // holds the order only; it never wakes as a list
    auto* order = orderObject->AddComponent<UIChooseLevel>();
    // Must hold at least as many games as there are tiles below.
    order->ListLevelChoose = {LEVEL_NAME::LVL_TAP_BOBA, LEVEL_NAME::LVL_TAP_NEEDLE};
    engine::GameObject* row = UiBuild::Placed(
        "UIChooseLevelOnly", canvas, {.anchor = {0.5f, 0.f}, .size = {1000, 300}, .offset = {0, 680}});
    auto* only = row->AddComponent<UIChooseLevelOnly>();
    // The tiles split the row in halves, 0 to 0.5 and 0.5 to 1, and are added from left to right.
    only->itemChoose.emplace_back(BuildTile("itemChoose0", row->transform(), 0, 0.5f, order, 0, 0));
    only->itemChoose.emplace_back(BuildTile("itemChoose1", row->transform(), 0.5f, 1, order, 0, 0));
    return only;
}

void BuildFrameworkTestScene(engine::Scene&) {
    engine::BuildScope scope;
    // Needed before the first Instantiate call below, since those calls build from what is
    // registered here.
    GoldTemplates::Register();
    auto* store = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    LoadFrameworkData(*store);

    engine::GameObject* root = engine::ui::CreateUIObject("FrameworkTestCanvas");
    root->AddComponent<engine::Canvas>();
    engine::Transform* canvas = root->transform();
    auto* host = root->AddComponent<FrameworkTestHost>();
    host->consent = root->AddComponent<UMPSdkManager>();
    BuildPhysicsPieces(*host);
    // Empty until the host's first Update writes the positions.
    host->txtBodies = UiBuild::Label("txtBodies", canvas,
                                     {.text = "",
                                      .anchor = {0.5f, 0.f},
                                      .size = {700, 50},
                                      .offset = {0, 500},
                                      .fontSize = Theme::TextSize::kTag,
                                      .color = Colors::kPaper,
                                      .bold = false});
    // Stays at "waiting" until consent is settled and the host writes "ready", so a script can
    // wait for that word before it presses anything.
    host->txtState = UiBuild::Label("txtState", canvas,
                                    {.text = "waiting",
                                     .anchor = {0.5f, 1.f},
                                     .size = {1000, 90},
                                     .offset = {0, -220},
                                     .fontSize = Theme::TextSize::kLine,
                                     .color = Colors::kPaper,
                                     .bold = true});

    GoldTemplates::InstantiateUiTop(canvas);
    MoveIconMainMenu* carousel = GoldTemplates::InstantiateMoveIconMainMenu(canvas);
    carousel->listSpriteIcons = {"icon_game_1", "icon_game_2", "icon_game_3",
                                 "icon_game_4", "icon_game_5", "icon_game_6"};
    engine::ui::GetRectTransform(carousel->gameObject())->SetAnchoredPosition({0, 520});
    engine::Ref<FrameworkTestHost> self(host);
    // Places a button by slot number in rows of three, 345 apart across and 140 down. Slot 5 is
    // column 2 of row 1, so x is 345 and y is 130; slot 6 starts the next row at -345 and -10. The
    // helper itself captures by reference and is used only during the build, while the listener
    // keeps its own copies of self and action.
    const auto button = [&](const std::string& name, const std::string& caption, int slot, auto action) {
        const float x = 345.f * static_cast<float>(slot % 3 - 1),
                    y = 270.f - 140.f * static_cast<float>(slot / 3);
        UiBuild::LabelledButton(name, canvas,
                                {.caption = caption,
                                 .anchor = {0.5f, 0.5f},
                                 .size = {325, 120},
                                 .offset = {x, y},
                                 .color = Theme::kNavBar})
            ->onClick.AddListener([self, action] {
                if (self) action(*self);
            });
    };
    // Two win buttons differ only in level, so the screen can be seen both for the first level and
    // for a later one.
    button("btnTestWin", "WIN LV 3", 0, [](FrameworkTestHost& h) { h.OpenWin(3); });
    button("btnTestWinFirst", "WIN LV 1", 1, [](FrameworkTestHost& h) { h.OpenWin(1); });
    button("btnTestLose", "LOSE", 2, [](FrameworkTestHost& h) { h.uiLose->Show(true, true); });
    button("btnTestRewards", "+1 WIN", 3, [](FrameworkTestHost& h) { h.showRewards->Show(true, true); });
    button("btnTestReward", "REWARD", 4, [](FrameworkTestHost& h) { h.OpenRewardPopup(); });
    button("btnTestChests", "CHESTS", 5, [](FrameworkTestHost& h) { h.OpenChests(); });
    button("btnTestLobby", "MAIN LOBBY", 6, [](FrameworkTestHost& h) { h.mainLobby->ActiveMainLobby(); });
    host->tiles = BuildTiles(canvas);
    // The tab row stands over the bottom banner; its chosen tab rises 20 above the row.
    TabUIManager* tabs = GoldTemplates::InstantiateTabUIManager(canvas);
    engine::ui::GetRectTransform(tabs->gameObject())->SetAnchoredPosition({0, 250});
    // This is the row's 250 plus the rise of 20, so it has to change whenever the row is moved.
    tabs->chosenWorldY = 270;

    // The screens are created after the buttons and tiles, so they come later among the canvas's
    // children. Each is stored in the host, whose Start and buttons use them from there.
    host->uiWin = GoldTemplates::InstantiateUiWin(canvas);
    host->uiLose = GoldTemplates::InstantiateUiLose(canvas);
    host->showRewards = GoldTemplates::InstantiatePopupShowRewards(canvas);
    host->rewardEndGame = GoldTemplates::InstantiatePopupRewardEndGame(canvas);
    host->chestKey = GoldTemplates::InstantiatePopupChestKey(canvas);
    host->mainLobby = GoldTemplates::InstantiateUiMainLobby(canvas);
    // No Ref is kept, because no button here opens this popup.
    GoldTemplates::InstantiatePopupNoInternet(canvas);
}

}  // namespace

void RegisterFrameworkTestScene() {
    engine::SceneManager::RegisterScene(kFrameworkTestSceneKey, BuildFrameworkTestScene);
}
