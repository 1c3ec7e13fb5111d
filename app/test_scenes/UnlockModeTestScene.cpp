/*
 * Sets up one canvas with two buttons that open the same unlock popup, each with its own callback.
 * A click goes through OpenFor to the UiController, which holds the popup; when the callback runs,
 * it writes the caller's name to `unlocked` and to the label. Two probes let scripts read that
 * name and the stored video count. The host's Start begins the consent check, whose callback
 * starts the ads.
 */
#include "app/test_scenes/UnlockModeTestScene.h"

#include <string>

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/ui/Canvas.h"
#include "services/ads/TalmorAdManager.h"
#include "services/consent/UMPSdkManager.h"
#include "ui/PopupUnlockMode.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
namespace Colors = UiBuild::Colors;

struct UnlockModeTestHost : engine::Behaviour {
    engine::Ref<UMPSdkManager> consent;
    engine::Ref<UiController> ui;
    engine::Ref<engine::Text> txtState;
    std::string unlocked = "none";

    void Start() override {
        // Set before CheckGDPR, so the callback is in place however soon the check finishes.
        // `consent` must be assigned before Start, which uses it directly.
        consent->InitDone = [] { TalmorAdManager::Init(); };
        consent->CheckGDPR();
    }
    void OpenFor(const std::string& caller) {
        if (!ui) return;
        // `caller` is copied into the callback, which may run after OpenFor has returned. For B,
        // `unlocked` goes from "none" to "B" and the label reads "Unlocked for B".
        ui->OpenPopupUnlockMode(TypeModeUnlock::Challenge_Candy, this, [this, caller] {
            unlocked = caller;
            if (txtState) txtState->text = "Unlocked for " + caller;
        });
    }
};

void BuildUnlockModeTest(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    engine::GameObject* root = engine::ui::CreateUIObject("UnlockModeTestCanvas");
    root->AddComponent<engine::Canvas>();
    engine::Transform* canvas = root->transform();
    UiBuild::Backdrop("background", canvas, {0.22f, 0.3f, 0.42f, 1})->raycastTarget = false;
    auto* host = root->AddComponent<UnlockModeTestHost>();
    host->consent = root->AddComponent<UMPSdkManager>();
    auto* ui = root->AddComponent<UiController>();
    host->ui = ui;
    host->txtState = UiBuild::Label("txtState", canvas,
                                    {.text = "Locked",
                                     .anchor = {0.5f, 0.9f},
                                     .size = {1000, 110},
                                     .fontSize = Theme::TextSize::kTitle,
                                     .color = Colors::kPaper,
                                     .bold = true});
    // A and B differ only in name and place: the anchor puts A at 0.28 of the width and B at 0.72.
    for (const char* caller : {"A", "B"}) {
        const std::string name = caller;
        UiBuild::LabelledButton("btnOpen" + name, canvas,
                                {.caption = "OPEN FOR " + name,
                                 .anchor = {name == "A" ? 0.28f : 0.72f, 0.75f},
                                 .size = {440, 140},
                                 .color = Colors::kMint})
            ->onClick.AddListener(host, [host, name] { host->OpenFor(name); });
    }
    ui->PopupUnlockMode = BuildPopupUnlockMode(canvas);
    // The probes are given as functions, so a reading takes the current value, not the one at
    // build time.
    engine::Probes::Publish(*host, "unlocked", [host] { return engine::ProbeValue{host->unlocked}; });
    engine::Probes::Publish(*host, "videos", [] {
        PlayerDataManager* data = PlayerDataManager::Instance.get();
        // The count is turned into a double for the probe; without a store it reads 0.
        return engine::ProbeValue{
            data ? static_cast<double>(data->GetNumberVideoUnlockMode(TypeModeUnlock::Challenge_Candy)) : 0.0};
    });
}
}  // namespace

void RegisterUnlockModeTestScene() {
    engine::SceneManager::RegisterScene(kUnlockModeTestSceneKey, BuildUnlockModeTest);
}
