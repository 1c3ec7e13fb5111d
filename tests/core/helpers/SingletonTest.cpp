// Single instances: found in the loaded scenes, created from their template, never duplicated.
#include <gtest/gtest.h>

#include "core/helpers/Singleton.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {
// Exercises how a single instance is found, built and replaced, using three small classes: one
// without a template attribute, one whose template gets registered and one whose template never
// is. A component claims or loses the instance when it wakes, so the tests vary when that happens:
// at once on AddComponent, or together at the end of a build scope. The fixture resets the runtime
// and clears the templates so that no instance or template carries over between tests.
class PlacedManager : public Singleton<PlacedManager> {
public:
    int awakened = 0;
    void OnAwake() override { ++awakened; }
};

class SelfMadeService : public Singleton<SelfMadeService> {
public:
    static inline const SingletonAttribute singletonAttribute{"Services/SelfMadeService", true};
};

class MissingTemplateService : public Singleton<MissingTemplateService> {
public:
    // No test registers this name, so Instance() has nothing to build from and returns null.
    static inline const SingletonAttribute singletonAttribute{"Services/NotThere", true};
};

PlacedManager* Place(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<PlacedManager>();
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
    }
    void TearDown() override { engine::Runtime::Reset(); }
};
}  // namespace

TEST_F(SingletonTest, SecondCopyDestroysItselfWhenItWakes) {
    PlacedManager* first = Place("First");
    ASSERT_EQ(PlacedManager::Instance(), first);
    PlacedManager* second = Place("Second");
    // The loser is marked at once but still exists until the frame is stepped, so isDestroy can be
    // read here.
    EXPECT_TRUE(second->isDestroy);
    EXPECT_FALSE(first->isDestroy);
    EXPECT_EQ(second->awakened, 1) << "OnAwake runs in either case";
    engine::Ref<PlacedManager> secondRef(second);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PlacedManager::Instance(), first);
}

TEST_F(SingletonTest, CopiesWakingTogetherKeepTheFirst) {
    engine::Ref<PlacedManager> first, second;
    {
        // The objects wake when this scope closes, so the braces matter: the flags may only be
        // checked after them.
        engine::BuildScope scope;  // a scene's objects wake together when it is built
        first = Place("First");
        second = Place("Second");
    }
    EXPECT_FALSE(first->isDestroy);
    EXPECT_TRUE(second->isDestroy);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(SingletonTest, WithoutAttributeOrObjectThereIsNone) {
    // Without an attribute there is no template to fall back on, so an empty scene gives null.
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    EXPECT_FALSE(PlacedManager::Instantiated());
    EXPECT_EQ(MissingTemplateService::Instance(), nullptr);
}

TEST_F(SingletonTest, MissingInstanceIsMadeFromItsTemplateAndKeptAcrossLoads) {
    // This has to come before the first Instance() call, which is what builds the object.
    engine::Templates::Register("Services/SelfMadeService",
                                [](engine::GameObject& root) { root.AddComponent<SelfMadeService>(); });
    SelfMadeService* service = SelfMadeService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(SelfMadeService::Instantiated());
    // The object is named after the last part of the path "Services/SelfMadeService".
    EXPECT_EQ(service->gameObject()->name, "SelfMadeService");
    EXPECT_EQ(service->gameObject()->sceneId(), engine::SceneManager::kDontDestroyOnLoadScene);
    EXPECT_EQ(SelfMadeService::Instance(), service) << "made once";
}

TEST_F(SingletonTest, FirstAccessKeepsOneOfSeveralAndSearchesAgainAfterDestroy) {
    // Forgets any known instance, so the result below has to come from the two placed copies.
    PlacedManager::SetInstance(nullptr);
    engine::Ref<PlacedManager> first, second;
    {
        engine::BuildScope scope;
        first = Place("First");
        second = Place("Second");
    }
    EXPECT_EQ(PlacedManager::Instance(), first.get());
    // This takes effect without a frame step, so the very next line already sees no instance.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(PlacedManager::Instantiated());
    // With the old instance gone, the new copy is accepted and not treated as a duplicate.
    PlacedManager* replacement = Place("Replacement");
    EXPECT_EQ(PlacedManager::Instance(), replacement);
}
