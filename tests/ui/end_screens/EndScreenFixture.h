#pragma once
// The real master scene (game controller, player data, UI root with its win emoji, sound, award seam)
// on the headless clock, over an in-memory store, recording analytics and audio, a seeded random source
// and a set wall clock; mini-game scenes that carry the shared end screens and widgets from their
// templates, on ids of this test only. The UI is drawn into a small screen so snapshots stay cheap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "lobby/currency/CurrencyManager.h"
#include "lobby/navigation/NavigationBar.h"
#include "platform/Platform.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/AdManager.h"
#include "services/ads/MaxMediationController.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/LoadingCanvas.h"
#include "ui/UiController.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"
#include "ui/popups/PopupRateGame.h"
#include "ui/settings/UISetting.h"

// The scene controller of a test mini-game: holds the shared screens as a game's controller does.
class EndScreenProbeGame : public LevelManager {
public:
    int id = -1;
    engine::Ref<UIGameWin> uiGameWin;
    engine::Ref<UIGameLose> uiGameLose;
    engine::Ref<UILoseNormal> uiLoseNormal;
    engine::Ref<UILoseHighscore> uiLoseHighscore;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<MissionCount> missionCount;
    void StartLevel() override {}
};

// The play field's colour, so a snapshot can tell the game from the screens over it.
inline constexpr engine::Color kPlayFieldColor{0.1f, 0.6f, 0.3f, 1};

class EndScreenTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 216, kScreenHeight = 384;

    void SetUp() override {
        back = test_support::ResetForTest(20261214, {2026, 12, 14, 10, 0, 0});
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::UISystem::SetScreenSize(kScreenWidth, kScreenHeight);
        uiLayer = engine::Renderer::AddScreenLayer(
            0, [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
        engine::EventSystem::EnsureInstalled();
        TalmorAdManager::ClearRecorded();
        platform::MediationSdk::Reset();
        platform::ResetAdsStandInSettings();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        RegisterEndScreenTemplates();
        prefix = "endscreens" + std::to_string(++testCounter) + "_";
        SceneBuilds().clear();
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(true);
        test_support::ResetAfterTest();
        engine::Renderer::RemoveScreenLayer(uiLayer);
        engine::Screen::Reset();
        platform::MediationSdk::Reset();
        platform::ResetAdsStandInSettings();
    }

    std::string KeyOf(int id) const { return prefix + std::to_string(id); }

    // A mini-game scene for the id: a coloured play field, the four screens and the two widgets, wired
    // as a game's scene builder wires them.
    void RegisterGame(int id) {
        engine::SceneManager::RegisterScene(KeyOf(id), [id](engine::Scene&) {
            ++SceneBuilds()[id];
            auto* root = engine::GameObject::Create("ProbeGame" + std::to_string(id));
            auto* game = root->AddComponent<EndScreenProbeGame>();
            game->id = id;
            engine::GameObject* field = engine::ui::CreateUIObject("PlayField", root->transform());
            field->AddComponent<engine::Canvas>()->sortingOrder = 0;
            engine::GameObject* backdrop = engine::ui::CreateUIObject("Background", field->transform());
            engine::ui::StretchToParent(engine::ui::GetRectTransform(backdrop));
            backdrop->AddComponent<engine::Image>()->color = kPlayFieldColor;
            game->uiGameWin = InstantiateUIGameWin();
            game->uiGameLose = InstantiateUIGameLose();
            game->uiLoseNormal = InstantiateUILoseNormal();
            game->uiLoseHighscore = InstantiateUILoseHighscore();
            game->missionTime = InstantiateMissionTime();
            game->missionTime->uIGameLose = game->uiGameLose;
            game->missionTime->uILoseNormal = game->uiLoseNormal;
            game->missionCount = InstantiateMissionCount();
        });
    }

    GameManager* LaunchMaster() { return test_support::LaunchMasterScene(prefix); }

    // Starts the analytics service so that events go out; what it sent at start-up is forgotten.
    void StartAnalytics() {
        test_support::StartAnalyticsService();
        back.analytics->records.clear();
    }

    // The master scene with analytics running and `ids` as the only mini-games with scenes.
    void Launch(std::initializer_list<int> ids) {
        for (int id : ids) RegisterGame(id);
        ASSERT_NE(LaunchMaster(), nullptr);
        SoundManager::Instance();  // the lobby's music has created it by the time a game is played
        StartAnalytics();
        ASSERT_TRUE(Settle());
    }

    // The ad layer started with only its MREC filling, so the screens' MREC requests show for real and
    // no full-screen ad comes up in the middle of a test.
    static void StartAdsWithOnlyTheMrec() {
        platform::AdsStandInSettings ads;
        ads.ads.initLatencySeconds = 0;
        ads.ads.defaults.latencySeconds = 0;
        ads.ads.defaults.fillRate = 0;
        platform::AdUnitStandIn mrec = ads.ads.defaults;
        mrec.fillRate = 1;
        ads.ads.units["mrec"] = mrec;
        platform::UseAdsStandInSettings(ads);
        // Nor the second network: its enlarged banner would hold the MREC back.
        platform::collab::StandInSettings collab;
        collab.banner.fill = platform::collab::BannerFill::Fail;
        platform::collab::UseStandInSettings(collab);
        TalmorAdManager::Init();
        ASSERT_TRUE(engine::Runtime::StepUntil(
            [] {
                auto* backEnd = dynamic_cast<MaxMediationController*>(AdManager::Instance().Mediation());
                return backEnd && backEnd->isMRecLoaded;
            },
            120));
    }
    static bool MrecShown() { return AdManager::HasInstance() && AdManager::Instance().IsShowingMrec(); }

    // The rate popup exists and is up; asking never creates it.
    static bool RatePopupShown() {
        return PopupRateGame::Instantiated() && PopupRateGame::Instance()->gameObject()->activeSelf();
    }

    GameManager* Game() const { return GameManager::Instance.get(); }
    UiController* Ui() const { return Game()->uiController.get(); }
    PlayerDataManager* Data() const { return PlayerDataManager::Instance.get(); }
    LobbyDecoration::CurrencyManager* Award() const { return Game()->CurrencyManager(); }
    bool CoverShown() const { return Ui()->Loading->objParent->activeSelf(); }

    bool Settle(int maxFrames = 900) {
        return engine::Runtime::StepUntil(
            [this] { return !Game()->IsSceneChangePending() && !Game()->IsLevelLoading() && !CoverShown(); },
            maxFrames);
    }

    // Opens game `id` from the lobby list in normal mode and waits until it is on screen.
    EndScreenProbeGame* PlayNormal(int id) {
        Game()->LoadOnlyLevel(id);
        EXPECT_TRUE(Settle());
        return CurrentGame();
    }
    // Starts the campaign at `level` with game `id` stored as its current game, as the challenge button does.
    EndScreenProbeGame* PlayChallenge(int level, int id) {
        Data()->SetDisplayLevel(level);
        Data()->SetDataLevel(id);
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        Ui()->OpenChooseLevel(false);  // the lobby closes behind the campaign's game
        if (Ui()->NavigationBar) Ui()->NavigationBar->gameObject()->SetActive(false);
        EXPECT_TRUE(Settle());
        return CurrentGame();
    }

    // How often each mini-game's scene was built in this test: one per load.
    static std::map<int, int>& SceneBuilds() {
        static std::map<int, int> builds;
        return builds;
    }

    // What a finished game does before its end screen: both HUDs close (their buttons would cover the
    // screen's top buttons).
    void CloseHuds() const {
        Ui()->UIInGameNormal->Show(false, false);
        Ui()->UIInGameChallenge->Show(false, false);
    }

    static EndScreenProbeGame* CurrentGame() {
        for (auto* game : engine::FindObjectsOfType<EndScreenProbeGame>(true))
            if (!game->IsDestroyPending()) return game;
        return nullptr;
    }
    // Ids of the mini-game scenes loaded now.
    static std::vector<int> LoadedGames() {
        std::vector<int> ids;
        for (auto* game : engine::FindObjectsOfType<EndScreenProbeGame>(true))
            if (!game->IsDestroyPending()) ids.push_back(game->id);
        return ids;
    }

    // Presses and releases on the centre of a button, as a finger would: one frame down, one up.
    static void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        engine::Runtime::StepFrames(1);
        engine::Input::InjectPointer(at, false);
        engine::Runtime::StepFrames(1);
    }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static int AdCalls(const std::string& operation, const std::string& argument) {
        return static_cast<int>(std::count(TalmorAdManager::recordedCalls.begin(),
                                           TalmorAdManager::recordedCalls.end(),
                                           TalmorAdManager::RecordedCall{operation, argument}));
    }
    // Index of a recorded ad call, -1 when absent.
    static int AdCallIndex(const std::string& operation, const std::string& argument) {
        auto& calls = TalmorAdManager::recordedCalls;
        auto it = std::find(calls.begin(), calls.end(), TalmorAdManager::RecordedCall{operation, argument});
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }
    static int ClipsStarted(const std::string& clip) {
        int count = 0;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
        return count;
    }
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    static inline int testCounter = 0;
    int uiLayer = 0;
    std::string prefix;
    std::vector<std::string> logs;
    platform::RecordingBackends back;
};
