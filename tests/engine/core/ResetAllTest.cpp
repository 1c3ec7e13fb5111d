// One call brings the process back to a fresh start: the runtime first, while what its components call
// as they are destroyed still exists, then the registered resets stage by stage.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"

namespace {

// A reset hook for each stage, registered in the reverse of the order they must run in.
class ResetAllTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        const std::pair<engine::ResetStage, std::string> hooks[] = {
            {engine::ResetStage::Engine, "engine test"},
            {engine::ResetStage::Platform, "platform test"},
            {engine::ResetStage::Game, "game test"}};
        for (const auto& [stage, name] : hooks)
            ids.push_back(engine::Runtime::AddResetHook(stage, name, [this, name] { ran.push_back(name); }));
    }
    void TearDown() override {
        for (int id : ids) engine::Runtime::RemoveResetHook(id);
        CoreTest::TearDown();
    }
    std::vector<int> ids;
    std::vector<std::string> ran;
};

// Notes its destruction in the same list as the hooks.
struct NotesItsEnd : engine::Behaviour {
    std::vector<std::string>* ran = nullptr;
    void OnDestroy() override { ran->push_back("destroyed"); }
};

TEST_F(ResetAllTest, TheRuntimeGoesFirstThenTheGameThePlatformAndTheEngine) {
    engine::GameObject::Create("watcher")->AddComponent<NotesItsEnd>()->ran = &ran;
    engine::Runtime::ResetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"destroyed", "game test", "platform test", "engine test"}));
    EXPECT_TRUE(engine::Runtime::Roots().empty());
}

TEST_F(ResetAllTest, TheNamesListTheHooksInTheOrderTheyRun) {
    const auto names = engine::Runtime::ResetHookNames();
    auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("game test"), at("platform test"));
    EXPECT_LT(at("platform test"), at("engine test"));
    ASSERT_LT(at("scenes"), static_cast<long>(names.size()));
    EXPECT_LT(at("platform test"), at("scenes")) << "the engine's registries go last";
}

TEST_F(ResetAllTest, ARemovedHookNoLongerRuns) {
    engine::Runtime::RemoveResetHook(ids[1]);  // the platform's
    engine::Runtime::ResetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"game test", "engine test"}));
}

TEST_F(ResetAllTest, TheSceneAndTemplateRegistriesThePrefsAndTheLogStartEmpty) {
    engine::SceneManager::RegisterScene("Left behind", [](engine::Scene&) {});
    engine::Templates::Register("Left behind", [](engine::GameObject&) {});
    engine::SceneManager::latencyFrames = 5;
    engine::Prefs::SetInt("left behind", 1);
    engine::Log::SetEnabled(false);
    engine::Runtime::ResetAll();
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 0);
    EXPECT_FALSE(engine::Templates::Has("Left behind"));
    EXPECT_EQ(engine::SceneManager::latencyFrames, 1);
    EXPECT_FALSE(engine::Prefs::HasKey("left behind"));
    EXPECT_TRUE(engine::Log::Enabled());
}

}  // namespace
