/*
 * Lets a test start the whole lobby, change the player's state, press buttons and read back what
 * was logged, sent and played. SetUp resets the shared state and registers the templates; the
 * scene itself comes only with Launch, which a test must call before it uses the accessors, the
 * table helpers or SetPlayerLevel. After that, time passes only as the test steps frames.
 * Analytics and audio records start empty after each Launch, while the log lines gather from SetUp
 * on. The free functions at the end build level rewards for UseLevelData.
 */
#pragma once
// The real master scene (game controller, player data, level service, award service, UI root with the
// top bar) on the headless clock, over an in-memory store, recording analytics and audio, with a seeded
// random source and a set wall clock. Tests may swap the authored tables for small ones of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/game_manager/GameManager.h"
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
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "lobby/currency/CurrencyManager.h"
#include "lobby/level_reward/UiDisplayLevelReward.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/top_bar/UiTop.h"
#include "lobby/top_bar/UiTopLeftSide.h"
#include "platform/Platform.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/TestState.h"
#include "ui/UiController.h"

class AwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset hands back the recording back ends, which are kept because the analytics
        // checks read from them.
        back = test_support::ResetForTest(20261227, {2026, 12, 27, 10, 0, 0});
        engine::EventSystem::EnsureInstalled();
        engine::Log::SetEnabled(true);
        // The sink writes into this fixture's own list, so TearDown has to remove it before the
        // fixture is gone.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        // Switches logging on again in case the test turned it off, so that the next one does not
        // inherit the silence.
        engine::Log::SetEnabled(true);
        test_support::ResetAfterTest();
    }

    // The master scene, with the analytics service ready and what it sent at start-up forgotten. The
    // games in `inBuild` get a scene of this launch's own, so they count as built.
    void Launch(std::vector<LEVEL_NAME> inBuild = {}) {
        // Counts over all tests of the process, so each launch registers its scene under a new key
        // (award_master_1, award_master_2) and never meets one registered by an earlier launch.
        static int launches = 0;
        const std::string key = "award_master_" + std::to_string(++launches);
        // The builder captures the key and the game list by value because the scene system keeps
        // it and runs it at load time.
        engine::SceneManager::RegisterScene(key, [key, inBuild](engine::Scene& scene) {
            BuildMasterScene(scene);
            auto* controller = engine::FindObjectOfType<GameManager>(true);
            for (LEVEL_NAME game : inBuild) {
                const std::string gameKey = key + "_game_" + std::to_string(ToInt(game));
                // An empty scene is enough: the game only has to have a registered key in
                // listLevels to count as built, and it is not meant to be played here.
                engine::SceneManager::RegisterScene(gameKey, [](engine::Scene&) {});
                controller->listLevels[ToInt(game)] = gameKey;
            }
        });
        ASSERT_TRUE(test_support::LoadMasterScene(key));
        // Asking for the instance here brings the sound manager up before the audio record is
        // cleared.
        SoundManager::Instance();
        test_support::StartAnalyticsService();
        Frames(10);  // the bar's set-up slides are over
        // Clearing comes last, after the service start and the settling frames, so that tests
        // count only what they cause themselves.
        back.analytics->records.clear();
        engine::Audio::ClearRecorded();
    }

    // The accessors return plain pointers that the scene owns. Those that go through another one,
    // such as Window() by way of Left(), Top(), Ui() and Game(), need that whole chain to exist.
    GameManager* Game() const { return GameManager::Instance.get(); }
    UiController* Ui() const { return Game()->uiController.get(); }
    PlayerDataManager* Data() const { return PlayerDataManager::Instance.get(); }
    PlayerLevelController* Level() const { return PlayerLevelController::Instance.get(); }
    LobbyDecoration::CurrencyManager* Award() const { return Game()->CurrencyManager(); }
    LobbyDecoration::UiTop* Top() const { return Ui()->UiTop.get(); }
    UiTopLeftSide* Left() const { return Top()->UiTopLeftSide.get(); }
    UiDisplayLevelReward* Window() const { return Left()->UiDisplayLevelReward.get(); }

    // Puts the player at a level and experience, as a stored game would start.
    void SetPlayerLevel(int level, float exp) {
        // The level and experience live both in the store and in the running controller. Both are
        // written, or the two would disagree for code that reads the other one.
        PlayerLevelDataManager::SetLevel(level);
        PlayerLevelDataManager::SetCurrentExp(exp);
        Level()->currentLevel = level;
        Level()->currentExp = exp;
    }
    // Small tables of the test's own in place of the authored ones.
    std::shared_ptr<D_PlayerLevel> UseLevelData(float maxLevel,
                                                std::map<int, std::vector<DataLevelReward>> rewards = {}) {
        auto data = std::make_shared<D_PlayerLevel>();
        data->maxLevel = maxLevel;
        // With these tables LVL_TAP_BOBA earns 20 experience and LVL_DOREMI 35; no other game has
        // an entry.
        data->expEarnedEachMinigames = {
            {TypeExpReward::SMALL, 20}, {TypeExpReward::MEDIUM, 35}, {TypeExpReward::LARGE, 60}};
        data->dictExpEachMinigame = {{LEVEL_NAME::LVL_TAP_BOBA, TypeExpReward::SMALL},
                                     {LEVEL_NAME::LVL_DOREMI, TypeExpReward::MEDIUM}};
        data->dictRewardLevelBased = std::move(rewards);
        // The level controller and the award service each hold a pointer to the table and must be
        // given the same one. It is also returned, so a test can change it later and both will see
        // the change.
        Level()->dataPlayerLevel = data;
        Award()->dataPlayerLevel = data;
        return data;
    }
    void UseStars(std::map<LEVEL_NAME, int> stars) {
        auto table = std::make_shared<D_Currency>();
        // The new table replaces the authored one entirely, so games not passed in have no entry.
        for (auto [game, amount] : stars) table->dictInfo[game] = {false, amount};
        Award()->dataCurrency = table;
    }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // The clock runs at 60 frames per second, so 1.5 seconds are 90 frames. Rounding keeps a
    // product just under a whole number from losing a frame.
    static void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    // A null object counts as hidden, and so does an active one under an inactive parent.
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    static float AnchoredX(const engine::RectTransform* rect) { return rect->anchoredPosition().x; }

    // Presses and releases on the centre of a button, as a finger would: one frame down, one up.
    static void Tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::Vector2 at = engine::ui::GetRectTransform(object)->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    std::vector<std::string> UserPropertyValues(const std::string& name) const {
        std::vector<std::string> values;
        for (const auto& record : back.analytics->UserProperties(name)) values.push_back(record.value);
        return values;
    }
    // Counts starts since the record was last cleared, which Launch does.
    static int ClipsStarted(const std::string& clip) {
        int count = 0;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
        return count;
    }
    // Looks for the text anywhere within a line, among all lines since SetUp, including those
    // logged during the launch.
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::vector<std::string> logs;
    platform::RecordingBackends back;
};

// Like the two builders below, it sets just the fields its reward type needs and leaves the rest
// at their defaults.
inline DataLevelReward AvatarReward(int id) {
    DataLevelReward reward;
    reward.typeLevelReward = TypeLevelReward::AVATAR;
    reward.Id = id;
    return reward;
}
inline DataLevelReward GameReward(LEVEL_NAME game) {
    DataLevelReward reward;
    reward.typeLevelReward = TypeLevelReward::MINIGAME;
    reward.typeMinigame = game;
    return reward;
}
inline DataLevelReward FeatureReward(const std::string& name) {
    DataLevelReward reward;
    reward.typeLevelReward = TypeLevelReward::FEATURES;
    reward.featureName = name;
    // The icon name is fixed, as tests tell features apart by featureName.
    reward.featureIcon = "icon_feature";
    return reward;
}
