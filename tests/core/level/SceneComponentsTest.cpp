// The small scene components of the core: the level label, the stacked scene loader, the pooled
// effect, the camera shake and the restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level/CameraShake.h"
#include "core/level/FxController.h"
#include "core/level/LevelControl.h"
#include "core/level/ResetScene.h"
#include "core/level/SceneLoader.h"
#include "core/pool/SimplePool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"

namespace {

class SceneComponentsTest : public ::testing::Test {
protected:
    // Scenes, templates, pools and preferences are static, so they are put into a known state
    // first. Preferences live in memory and start empty, and the fixed seed makes random draws
    // repeatable. The prefix gives a test its own scene and template keys, because scene
    // registrations stay for the rest of the process.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        SimplePool::ClearPool();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(3);
        prefix = "components" + std::to_string(++counter) + "_";
    }
    void TearDown() override {
        SimplePool::ClearPool();
        engine::Runtime::Reset();
    }
    // Keys come in the scene manager's own order, so comparing the vectors checks the order of the
    // scenes as well as which ones are loaded.
    std::vector<std::string> LoadedKeys() const {
        std::vector<std::string> keys;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            keys.push_back(engine::SceneManager::GetSceneAt(i)->key);
        return keys;
    }
    // Static because GoogleTest builds a new fixture object for each test; an ordinary member
    // would produce the same prefix every time.
    static inline int counter = 0;
    std::string prefix;
};

TEST_F(SceneComponentsTest, TheLevelLabelShowsTheStoredLevelPlusOne) {
    auto* object = engine::GameObject::Create("LevelControl");
    auto* control = object->AddComponent<LevelControl>();
    control->levelText =
        engine::ui::CreateUIObject("levelText", object->transform())->AddComponent<engine::Text>();
    // The label starts switched off so that the check after Init proves that Init turns it on.
    control->levelText->gameObject()->SetActive(false);

    control->Init();
    EXPECT_EQ(control->levelText->text, "LEVEL 1");
    EXPECT_TRUE(control->levelText->gameObject()->activeSelf());
    control->SetNextLevel();
    // The stored number counts from 0 and the label from 1: stored 0 reads "LEVEL 1", and stored 1
    // reads "LEVEL 2" after the next Init.
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel"), 1);
    control->Init();
    EXPECT_EQ(control->levelText->text, "LEVEL 2");
    EXPECT_EQ(control->GetLevel(), 1);
    control->HideLevel();
    EXPECT_FALSE(control->levelText->gameObject()->activeSelf());

    control->LEVEL_KEY = "lvl_glass";  // a scene's own key
    control->Init();
    // Nothing is stored under the new key, so the label starts over although "CurrentLevel" still
    // holds 1.
    EXPECT_EQ(control->levelText->text, "LEVEL 1");
}

TEST_F(SceneComponentsTest, ASingleLoadUnloadsEveryStackedSceneBeforeLoadingAndThenCallsBack) {
    for (const char* name : {"one", "two", "three"})
        engine::SceneManager::RegisterScene(prefix + name, [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(prefix + "boot", [](engine::Scene&) {});
    // The boot scene is loaded past the loader, so it never enters `handles`. That is why it
    // survives the loader's single load and its UnloadCurrent below.
    engine::SceneManager::LoadSceneAsync(prefix + "boot", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(2);
    auto* loader = engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    loader->splashScene = prefix + "one";
    engine::Runtime::StepFrames(3);  // its start loads the splash scene
    ASSERT_EQ(loader->handles.size(), 1u);
    // With false the scene is stacked: the loader keeps the splash handle and adds a second one.
    loader->LoadScene(prefix + "two", false, nullptr);
    engine::Runtime::StepFrames(3);
    ASSERT_EQ(loader->handles.size(), 2u);
    EXPECT_EQ(LoadedKeys(), (std::vector<std::string>{prefix + "boot", prefix + "one", prefix + "two"}));

    std::vector<std::string> atFinish;
    // The callback records the scenes at the moment it runs. Finding "three" there and "one" and
    // "two" gone proves that unloading and loading were both finished before the call.
    loader->LoadScene(prefix + "three", true, [&] { atFinish = LoadedKeys(); });
    engine::Runtime::StepFrames(6);
    EXPECT_EQ(atFinish, (std::vector<std::string>{prefix + "boot", prefix + "three"}));
    EXPECT_EQ(loader->handles.size(), 1u);
    EXPECT_EQ(SceneLoader::Instance.get(), loader);

    bool unloaded = false;
    // The one handle left is "three"; unloading it leaves only the scene the loader does not own.
    loader->UnloadCurrent([&] { unloaded = true; });
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(LoadedKeys(), std::vector<std::string>{prefix + "boot"});
}

TEST_F(SceneComponentsTest, APooledEffectGoesBackToItsPoolAfterItsDelay) {
    engine::Templates::Register(prefix + "fx",
                                [](engine::GameObject& root) { root.AddComponent<FxController>(); });
    engine::GameObject* fx = SimplePool::Spawn(prefix + "fx");
    ASSERT_NE(fx, nullptr);
    // The component's default delay falls between 1.9 and 2.1 s. Until then the effect stays
    // active and outside the pool's stack.
    engine::Runtime::StepSeconds(1.9);
    EXPECT_TRUE(fx->activeSelf());
    engine::Runtime::StepSeconds(0.2);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefix + "fx"), 1);

    // Every activation starts the wait again; an unpooled effect is only switched off.
    engine::GameObject* again = SimplePool::Spawn(prefix + "fx");
    EXPECT_EQ(again, fx);
    // Spawn has already started a wait with the old settings. Switching the object off and on
    // starts a new one that uses the 0.5 s, so 0.6 s is enough.
    fx->GetComponent<FxController>()->isPooled = false;
    fx->GetComponent<FxController>()->delayTime = 0.5f;
    fx->SetActive(false);
    fx->SetActive(true);
    engine::Runtime::StepSeconds(0.6);
    EXPECT_FALSE(fx->activeSelf());
    // Spawn took the only entry off the stack, and with `isPooled` false the effect is not pushed
    // back.
    EXPECT_EQ(SimplePool::GetStackCount(prefix + "fx"), 0);
}

TEST_F(SceneComponentsTest, TheShakeEndsExactlyWhereTheCameraStood) {
    auto* object = engine::GameObject::Create("Camera");
    // x and y are away from zero so that shaking around the origin can be told from shaking around
    // the camera's position.
    object->transform()->SetLocalPosition({2, 3, -10});
    auto* shake = object->AddComponent<CameraShake>();
    engine::Runtime::StepFrames(1);
    shake->Shake();
    engine::Runtime::StepFrames(2);
    auto during = object->transform()->localPosition();
    // With the camera at x = 2, a shake around its own position would read at least 1.9 here. The
    // small extra term allows for float rounding.
    EXPECT_LE(std::abs(during.x), 0.1f + 1e-5f);  // around 0, not around the camera's x
    EXPECT_EQ(during.z, -10);
    engine::Runtime::StepSeconds(0.3);
    auto after = object->transform()->localPosition();
    // These are exact comparisons, so even a rounding error left over from the shake would fail.
    EXPECT_EQ(after.x, 2);
    EXPECT_EQ(after.y, 3);
    EXPECT_EQ(after.z, -10);
}

TEST_F(SceneComponentsTest, ResetReloadsTheFirstSceneOfTheBuildList) {
    engine::SceneManager::RegisterScene(prefix + "first", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(prefix + "other", [](engine::Scene&) {});
    // Scenes registered by earlier tests of this process may come first in the build list.
    const std::string first = engine::SceneManager::GetKeyByBuildIndex(0);
    // "other" was registered after "first", so it cannot be the first in the build list, and Reset
    // has a different scene to replace.
    engine::SceneManager::LoadSceneAsync(prefix + "other", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(2);
    engine::GameObject::Create("ResetScene")->AddComponent<ResetScene>()->Reset();
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(LoadedKeys(), std::vector<std::string>{first});
}

}  // namespace
