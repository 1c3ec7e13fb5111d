/*
 * Builds a test scene that makes the ad layer's effect on the running game visible as text. The
 * controller checks consent on start, and the callback from that check starts TalmorAdManager.
 * Buttons then ask for ads or for the notification dialog, while the controller turns its updates,
 * pause calls and reward callbacks into the state, tick and reward lines. A script can follow an
 * ad by reading those lines in turn.
 */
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
#include "ui/UiBuild.h"
#include "ui/ads/AdViews.h"

namespace {

// Shows what the game hears: "waiting" for consent, "ready", "paused" under an ad, "running" again.
struct AdTestController : engine::Behaviour {
    engine::Ref<engine::Text> txtState, txtReward, txtTicks;
    engine::Ref<UMPSdkManager> consent;
    int rewards = 0;
    int ticks = 0;
    // Set when a pause arrives and cleared by the first Update after it, so each return to the
    // game is reported once.
    bool paused = false;

    void Start() override {
        engine::Ref<AdTestController> self(this);
        // The callback is set before CheckGDPR is called, so an answer that comes at once is not
        // missed. The ad layer is started even if this controller has gone by then; only the label
        // needs the controller alive.
        consent->InitDone = [self] {
            TalmorAdManager::Init();
            if (self) self->txtState->text = "ready";
        };
        consent->CheckGDPR();
    }
    void Update() override {
        // Counts the updates that really ran. While an ad holds the game the number stands still,
        // which a script can check by comparing two readings.
        ++ticks;
        txtTicks->text = "ticks: " + std::to_string(ticks);
        // "running" is written here and not on the resume call, so it appears only once the game
        // loop has really turned again. The sequence is: pause sets "paused", the resume call
        // changes nothing, and the next Update writes "running".
        if (paused) {
            paused = false;
            txtState->text = "running";
        }
    }
    void OnApplicationPause(bool isPaused) override {
        // A call with false is left alone on purpose: Update reports the return.
        if (isPaused) {
            paused = true;
            txtState->text = "paused";
        }
    }
    void ShowVideo() {
        engine::Ref<AdTestController> self(this);
        TalmorAdManager::ShowAdsReward(
            [self] {
                // The reward can arrive after the scene was left, so the count and the label are
                // touched only while the controller still exists.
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
    engine::GameObject* root = UiBuild::CanvasRoot("AdsTestCanvas", 0);
    auto* controller = root->AddComponent<AdTestController>();
    // The controller's Start uses consent without a null check, so the reference has to be filled
    // while the scene is being built.
    controller->consent = root->AddComponent<UMPSdkManager>();
    engine::Transform* canvas = root->transform();
    // The backdrop takes no taps, so only the controls drawn over it respond.
    UiBuild::Backdrop("background", canvas, {0.16f, 0.36f, 0.3f, 1})->raycastTarget = false;
    UiBuild::Label("txtTitle", canvas,
                   {.text = "Ads test",
                    .size = {1000, 120},
                    .offset = {0, 760},
                    .fontSize = Theme::TextSize::kScreenTitle,
                    .color = engine::Color::white(),
                    .bold = true,
                    .minFontSize = 10});
    controller->txtState = UiBuild::Label("txtState", canvas,
                                          {.text = "waiting",
                                           .size = {900, 100},
                                           .offset = {0, 600},
                                           .fontSize = Theme::TextSize::kTitle,
                                           .color = {1, 0.85f, 0.3f, 1},
                                           .minFontSize = 10});
    // The starting texts have the same form as those the controller writes later, so a script can
    // match "ticks: 0" or "rewards: 0" before anything has happened.
    controller->txtTicks = UiBuild::Label("txtTicks", canvas,
                                          {.text = "ticks: 0",
                                           .size = {900, 90},
                                           .offset = {0, 480},
                                           .fontSize = Theme::TextSize::kLine,
                                           .color = engine::Color::white(),
                                           .minFontSize = 10});
    controller->txtReward = UiBuild::Label("txtReward", canvas,
                                           {.text = "rewards: 0",
                                            .size = {900, 90},
                                            .offset = {0, 370},
                                            .fontSize = Theme::TextSize::kLine,
                                            .color = engine::Color::white(),
                                            .minFontSize = 10});
    // The four buttons step down by 200 units from y 120 to -480. At a height of 150 each, that
    // leaves a gap of 50 between neighbours.
    UiBuild::LabelledButton("btnShowInter", canvas,
                            {.caption = "Interstitial",
                             .size = {640, 150},
                             .offset = {0, 120},
                             .color = Theme::kAccent,
                             .look = UiBuild::ButtonLook::Pill,
                             .clickSound = false})
        ->onClick.AddListener([] { TalmorAdManager::ShowInterstitial("inter_test", true); });
    // This listener captures the raw controller pointer, so the controller is also passed as the
    // listener's owner. The other buttons' listeners capture nothing and name no owner.
    UiBuild::LabelledButton("btnShowVideo", canvas,
                            {.caption = "Rewarded video",
                             .size = {640, 150},
                             .offset = {0, -80},
                             .color = {0.3f, 0.55f, 0.95f, 1},
                             .look = UiBuild::ButtonLook::Pill,
                             .clickSound = false})
        ->onClick.AddListener(controller, [controller] { controller->ShowVideo(); });
    UiBuild::LabelledButton("btnTeaBreak", canvas,
                            {.caption = "Tea break",
                             .size = {640, 150},
                             .offset = {0, -280},
                             .color = {0.55f, 0.4f, 0.85f, 1},
                             .look = UiBuild::ButtonLook::Pill,
                             .clickSound = false})
        ->onClick.AddListener([] { TalmorAdManager::ShowInterstitialInGame("inter_ingame"); });
    // Asks what the notification queue asks on a player's later launches: its dialog covers the game.
    UiBuild::LabelledButton("btnNotificationPermission", canvas,
                            {.caption = "Notifications?",
                             .size = {640, 150},
                             .offset = {0, -480},
                             .color = {0.85f, 0.5f, 0.3f, 1},
                             .look = UiBuild::ButtonLook::Pill,
                             .clickSound = false})
        ->onClick.AddListener([] {
            // The queue is created on the press and not with the scene, so opening the scene
            // brings up no dialog and a script decides when it comes.
            auto* queue = engine::GameObject::Create("NotificationQueue")
                              ->AddComponent<platform::NotificationQueueManager>();
            queue->Initialize({{"reminders", "Reminders", "", platform::Importance::Default}});
        });
    BuildUiTeaBreak();
}

}  // namespace

void RegisterAdTestScene() {
    // The driver steps are registered together with the scene, not when it opens, so a script can
    // already use them before it loads this scene.
    RegisterAdDriverSteps();
    engine::SceneManager::RegisterScene(kAdTestSceneKey, BuildAdTestScene);
}
