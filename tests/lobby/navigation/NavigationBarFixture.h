#pragma once
// The real master scene (game controller, player data, UI root with the navigation bar) on the
// headless clock, over an in-memory store, with recorded audio, a seeded random source and a set wall
// clock. Stand-in lobby modes record what the bar asks of them; none is registered unless a test does
// (or asks for the real modes).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/navigation/LobbyModes.h"
#include "lobby/navigation/NavigationBar.h"
#include "platform/Platform.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/AdmobMediationController.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/UiController.h"
#include "ui/lobby_list/UIChooseLevel.h"

// A lobby mode that records every call the bar makes of it.
struct StandInMode {
    std::vector<std::string> calls;
    int price = 10;
    bool isOpen = false;
    std::vector<StoryChapter> chapters;

    LobbyModeHooks Hooks() {
        LobbyModeHooks hooks;
        hooks.open = [this] {
            calls.push_back("open");
            isOpen = true;
        };
        hooks.close = [this] {
            calls.push_back("close");
            isOpen = false;
        };
        hooks.onListOpened = [this] { calls.push_back("list opened"); };
        hooks.chapters = [this] { return chapters; };
        hooks.price = [this] { return price; };
        hooks.isOpen = [this] { return isOpen; };
        return hooks;
    }
    int CountOf(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

class NavigationBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        back = test_support::ResetForTest(20261214, {2026, 12, 14, 10, 0, 0});
        engine::EventSystem::EnsureInstalled();
        platform::MediationSdk::Reset();
        // The second network fills nothing here, so only the events a test raises reach the bar.
        platform::collab::Sdk::Reset();
        platform::collab::StandInSettings collab;
        collab.banner.fill = platform::collab::BannerFill::Fail;
        platform::collab::UseStandInSettings(collab);
        LobbyModes::Clear();
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
    }
    void TearDown() override {
        LobbyModes::Clear();
        test_support::ResetAfterTest();
        platform::MediationSdk::Reset();
        platform::collab::Sdk::Reset();
        engine::Log::SetEnabled(true);
    }

    // The master scene, as the splash loads it; the lobby is not open yet. Unless `useRealModes`, the
    // real decoration mode is built without chapters, so it stays out of the bar and the bar sees only
    // the stand-ins a test registers.
    void Launch() {
        static int launches = 0;
        const std::string key = "navigation_master_" + std::to_string(++launches);
        const bool realModes = useRealModes;
        engine::SceneManager::RegisterScene(key, [realModes](engine::Scene& scene) {
            BuildMasterScene(scene);
            if (realModes) return;
            if (auto* decor = engine::FindObjectOfType<DecorManager>(true))
                decor->dataGeneral = std::make_shared<D_DecorGeneral>();
        });
        ASSERT_TRUE(test_support::LoadMasterScene(key));
        SoundManager::Instance();
    }
    bool useRealModes = false;
    // The lobby opening, as the game controller does it each time; the bar's slides run out.
    void OpenLobby() {
        Game()->OpenUIMain();
        Seconds(1);
    }

    GameManager* Game() const { return GameManager::Instance.get(); }
    UiController* Ui() const { return Game()->uiController.get(); }
    NavigationBar* Bar() const { return Ui()->NavigationBar.get(); }
    NavBarButton* Tab(TypeMenu menu) const { return Bar()->arrBtn[static_cast<size_t>(menu)].get(); }
    float CameraSize() const { return Game()->mainCamera->GetCamera()->orthographicSize; }
    static SoundManager* Sound() { return SoundManager::Instance(); }

    static void SetDisplayLevel(int displayLevel) { PlayerLevelDataManager::SetLevel(displayLevel - 1); }
    void SetStars(int stars) const { PlayerDataManager::Instance->SetStar(stars, false); }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    static engine::Vector2 Anchored(const engine::RectTransform* rect) { return rect->anchoredPosition(); }

    // Presses and releases on the centre of an object, as a finger would: one frame down, one up.
    static void Tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::Vector2 at = engine::ui::GetRectTransform(object)->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    void TapTab(TypeMenu menu) { Tap(Tab(menu)->gameObject()); }

    // Every stored preference as "key=value", to tell that nothing was written.
    static std::map<std::string, std::string> StoredPrefs() {
        std::map<std::string, std::string> stored;
        engine::Prefs::Backend().ForEach(
            [&](const std::string& key, engine::PrefType, const std::string& raw) { stored[key] = raw; });
        return stored;
    }

    static void RaiseMediationBannerLoaded() {
        platform::MediationSdk::Banner().OnAdLoadedEvent.Invoke("sim-banner", platform::AdInfo{});
        Frames(1);
    }
    static void RaiseSecondNetworkBannerLoaded() {
        AdmobMediationController::ActAdsLoaded.Invoke();
        Frames(1);
    }

    platform::RecordingBackends back;
};
