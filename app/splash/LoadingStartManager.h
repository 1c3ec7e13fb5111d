#pragma once
// The splash scene's controller: waits for the consent step, starts the ad layer, runs the loading bar
// and the rising counter, loads the master scene in place of the splash scene, and at the end of the bar
// opens the lobby under the splash, fades the splash out and starts the ad capping clocks. Its object
// is kept across the scene change, so its timed steps and tweens run on after the master scene
// replaced the splash scene.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/consent/UMPSdkManager.h"

class LoadingStartManager : public engine::Behaviour {
public:
    static inline engine::Ref<LoadingStartManager> Instance;

    engine::Ref<engine::CanvasGroup> group;  // the splash canvas
    engine::Ref<engine::Image> imgLoading;   // the bar, filled 0 to 1
    float timeLoading = 5;                   // seconds for the bar to reach 0.9
    AppOpenAdManager* appOpenAdManager = nullptr;
    engine::Ref<UMPSdkManager> popupGDPR;
    engine::Ref<engine::GameObject> objSpine;  // the splash character
    std::string masterScene;                   // the master scene's key
    bool finishLoading = false;
    bool isOpenDone = false;
    engine::Ref<engine::Text> numberText;
    // Shown when the master scene fails or takes far too long to load, so the player is not left
    // looking at a splash that waits for ever.
    engine::Ref<engine::Text> txtError;
    float masterSceneTimeout = 20;  // unscaled seconds from the load request

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void RunLoadingBar();
    void AnimateNumber();
    void UpdateNumberText(int value);
    void LoadMasterLevel();
    engine::Routine Fade();
    void ShowAOA();
    void LoadAppOpen();

private:
    void OpenLobbyOnce();
    void ShowLoadError(const std::string& reason);
    engine::Routine WatchMasterLoad();
    bool initDone_ = false;
    int counterValue_ = 1;
};
