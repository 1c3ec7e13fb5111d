// The object pool: reuse by template name, parking under the storage, and what happens to objects
// that were destroyed or never pooled.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/pool/SimplePool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

namespace {
// Drives the pool through its static calls and checks the idle count, the object pointers and the
// parent transforms that result. The pool, the template registry and the log sink are shared by
// the whole process, so the fixture clears the pool and runtime on both sides of each test and
// registers two templates, one of which adds this marker component. A typical test spawns,
// despawns and spawns again, comparing pointers to tell a reused object from a new one. Where
// destruction is deferred, a frame is stepped before the result is read.
struct Spark : engine::Behaviour {};

class SimplePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        SimplePool::ClearPool();
        engine::Templates::Register("Fx/Spark", [](engine::GameObject& root) { root.AddComponent<Spark>(); });
        engine::Templates::Register("Fx/Smoke", [](engine::GameObject&) {});
        // The sink captures this fixture and appends to its log list, so it must be taken off in
        // TearDown, before the fixture goes away.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& m) { logs.push_back(m); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        SimplePool::ClearPool();
        engine::Runtime::Reset();
    }
    std::vector<std::string> logs;
};
}  // namespace

TEST_F(SimplePoolTest, DespawnedObjectIsReusedAtTheNewPlace) {
    engine::GameObject* spark = SimplePool::Spawn("Fx/Spark", {1, 2, 0}, engine::Quaternion::identity());
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->transform()->parent(), PrefabStorage::Instance()->transform());
    SimplePool::Despawn(spark);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 1);

    // The count covers idle objects only: it is 1 after the despawn and drops to 0 here, because
    // the parked object leaves the pool and is moved to the new position.
    engine::GameObject* again = SimplePool::Spawn("Fx/Spark", {5, 6, 0}, engine::Quaternion::identity());
    EXPECT_EQ(again, spark);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), (engine::Vector3{5, 6, 0}));
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 0);
}

TEST_F(SimplePoolTest, StorageIsMadeAmongTheObjectsKeptAcrossLoads) {
    PrefabStorage* storage = PrefabStorage::Instance();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->gameObject()->sceneId(), engine::SceneManager::kDontDestroyOnLoadScene);
    EXPECT_EQ(PrefabStorage::Instance(), storage);
}

// Three storages exist and the last one holds the instance. Once it is destroyed at once, the next
// lookup has two candidates: it keeps the first, warns a single time and destroys the second,
// which is gone after one frame.
TEST_F(SimplePoolTest, ExtraStoragesAreDestroyedWithAWarning) {
    auto* first = engine::GameObject::Create("StorageA")->AddComponent<PrefabStorage>();
    engine::GameObject::Create("StorageB")->AddComponent<PrefabStorage>();
    auto* last = engine::GameObject::Create("StorageC")->AddComponent<PrefabStorage>();
    EXPECT_EQ(PrefabStorage::Instance(), last) << "each storage claims the instance when it wakes";
    engine::DestroyImmediate(last->gameObject());
    EXPECT_EQ(PrefabStorage::Instance(), first);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "There shouldn't be more than one PrefabStorage!"), 1);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<PrefabStorage>().size(), 1u);
}

TEST_F(SimplePoolTest, DestroyedIdleObjectsAreSkipped) {
    engine::GameObject* a = SimplePool::Spawn("Fx/Spark");
    engine::GameObject* b = SimplePool::Spawn("Fx/Spark");
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    PrefabStorage::Instance()->DestroyAll();
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 0);
    engine::GameObject* fresh = SimplePool::Spawn("Fx/Spark");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_NE(fresh->GetComponent<SimplePool::PoolMember>(), nullptr);
}

TEST_F(SimplePoolTest, NonPooledObjectIsDestroyedOnDespawn) {
    // A Ref turns false once its object is destroyed; a raw pointer would dangle and could not be
    // tested afterwards.
    engine::Ref<engine::GameObject> loose(engine::GameObject::Create("Loose"));
    SimplePool::Despawn(loose.get());
    SimplePool::Despawn(nullptr);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(loose);
}

TEST_F(SimplePoolTest, AnObjectIsNeverQueuedTwice) {
    engine::GameObject* spark = SimplePool::Spawn("Fx/Spark");
    SimplePool::Despawn(spark);
    SimplePool::Despawn(spark);
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 1);
    // The first spawn empties the pool, so the second must build a new object. A double entry
    // would hand one object to two callers.
    EXPECT_EQ(SimplePool::Spawn("Fx/Spark"), spark);
    EXPECT_NE(SimplePool::Spawn("Fx/Spark"), spark);
}

TEST_F(SimplePoolTest, PoolsAreKeyedByTemplateName) {
    SimplePool::Despawn(SimplePool::Spawn("Fx/Spark"));
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Smoke"), 0);
    engine::GameObject* smoke = SimplePool::Spawn("Fx/Smoke");
    EXPECT_EQ(smoke->GetComponent<Spark>(), nullptr) << "a smoke, not the idle spark";
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 1);
    EXPECT_NE(SimplePool::Spawn<Spark>("Fx/Spark"), nullptr);
    EXPECT_EQ(SimplePool::Spawn("Fx/Unknown"), nullptr);
}

TEST_F(SimplePoolTest, PreloadParksIdleObjects) {
    auto objects = SimplePool::Preload("Fx/Spark", 3);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 3);
    for (auto* object : objects) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->transform()->parent(), PrefabStorage::Instance()->transform());
    }
}

TEST_F(SimplePoolTest, ClearingForgetsPools) {
    engine::Ref<engine::GameObject> idle(SimplePool::Spawn("Fx/Spark"));
    SimplePool::Despawn(idle.get());
    SimplePool::ClearPool();
    EXPECT_EQ(SimplePool::GetStackCount("Fx/Spark"), 0);
    EXPECT_TRUE(idle) << "the objects stay where they are";
    EXPECT_NE(SimplePool::Spawn("Fx/Spark"), idle.get());

    SimplePool::Despawn(SimplePool::Spawn("Fx/Smoke"));
    // The spawned smoke is the storage's newest child, so the last child is the one just parked.
    engine::Ref<engine::GameObject> parked(
        PrefabStorage::Instance()->transform()->children().back()->gameObject());
    // The pool is chosen by the template name, even though Spark is not a component of a smoke.
    // The log is searched as a whole afterwards, so the message may come from either call.
    SimplePool::ClearAllPoolType<Spark>("Fx/Smoke");
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(parked);
    SimplePool::ClearAllPoolType<Spark>("Fx/Smoke");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "not ct,eturn"), logs.end());
}
