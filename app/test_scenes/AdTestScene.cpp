#include "app/test_scenes/AdTestScene.h"

#include <string>

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdDriverSteps.h"
#include "platform/notifications/NotificationQueueManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/ads/UiTeaBreak.h"
#include "services/consent/UMPSdkManager.h"
#include "ui/Theme.h"
#include "ui/ads/AdViews.h"
#include "ui/popups/PopupBuilders.h"

namespace {

// Shows what the game hears: "waiting" for consent, "ready", "paused" under an ad, "running" again.
struct AdTestController : engine::Behaviour {
    engine::Ref<engine::Text> txtState, txtReward, txtTicks;
    engine::Ref<UMPSdkManager> consent;
    int rewards = 0;
    int ticks = 0;
    bool paused = false;

    void Start() override {
        engine::Ref<AdTestController> self(this);
        consent->InitDone = [self] {
            TalmorAdManager::Init();
            if (self) self->txtState->text = "ready";
        };
        consent->CheckGDPR();
    }
    void Update() override {
        ++ticks;
        txtTicks->text = "ticks: " + std::to_string(ticks);
        if (paused) {
            paused = false;
            txtState->text = "running";
        }
    }
    void OnApplicationPause(bool isPaused) override {
        if (isPaused) {
            paused = true;
            txtState->text = "paused";
        }
    }
    void ShowVideo() {
        engine::Ref<AdTestController> self(this);
        TalmorAdManager::ShowAdsReward(
            [self] {
                if (!self) return;
                ++self->rewards;
                self->txtReward->text = "rewards: " + std::to_string(self->rewards);
            },
            "video_test");
    }
};

void BuildAdTestScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    engine::GameObject* root = PopupBuilders::CanvasRoot("AdsTestCanvas", 0);
    auto* controller = root->AddComponent<AdTestController>();
    controller->consent = root->AddComponent<UMPSdkManager>();
    engine::Transform* canvas = root->transform();
    PopupBuilders::Backdrop("background", canvas, {0.16f, 0.36f, 0.3f, 1})->raycastTarget = false;
    PopupBuilders::Label("txtTitle", canvas, "Ads test", {0, 760}, {1000, 120}, 80, engine::Color::white(),
                         true);
    controller->txtState =
        PopupBuilders::Label("txtState", canvas, "waiting", {0, 600}, {900, 100}, 64, {1, 0.85f, 0.3f, 1});
    controller->txtTicks =
        PopupBuilders::Label("txtTicks", canvas, "ticks: 0", {0, 480}, {900, 90}, 52, engine::Color::white());
    controller->txtReward = PopupBuilders::Label("txtReward", canvas, "rewards: 0", {0, 370}, {900, 90}, 52,
                                                 engine::Color::white());
    PopupBuilders::LabelledButton("btnShowInter", canvas, "Interstitial", {0, 120}, {640, 150},
                                  Theme::kAccent)
        ->onClick.AddListener([] { TalmorAdManager::ShowInterstitial("inter_test", true); });
    PopupBuilders::LabelledButton("btnShowVideo", canvas, "Rewarded video", {0, -80}, {640, 150},
                                  {0.3f, 0.55f, 0.95f, 1})
        ->onClick.AddListener(controller, [controller] { controller->ShowVideo(); });
    PopupBuilders::LabelledButton("btnTeaBreak", canvas, "Tea break", {0, -280}, {640, 150},
                                  {0.55f, 0.4f, 0.85f, 1})
        ->onClick.AddListener([] { TalmorAdManager::ShowInterstitialInGame("inter_ingame"); });
    // Asks what the notification queue asks on a player's later launches: its dialog covers the game.
    PopupBuilders::LabelledButton("btnNotificationPermission", canvas, "Notifications?", {0, -480},
                                  {640, 150}, {0.85f, 0.5f, 0.3f, 1})
        ->onClick.AddListener([] {
            auto* queue = engine::GameObject::Create("NotificationQueue")
                              ->AddComponent<platform::NotificationQueueManager>();
            queue->Initialize({{"reminders", "Reminders", "", platform::Importance::Default}});
        });
    BuildUiTeaBreak();
}

}  // namespace

void RegisterAdTestScene() {
    RegisterAdDriverSteps();
    engine::SceneManager::RegisterScene(kAdTestSceneKey, BuildAdTestScene);
}
