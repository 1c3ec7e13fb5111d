/*
 * Requests scene loads, unloads and template instances and checks that their work happens on a
 * later frame, in request order. Registered builder functions create the objects, and the returned
 * operation carries completion, result or error back to the caller. WaitForCompletion finishes a
 * load without stepping a frame, and a routine can await an operation instead. Builders must be
 * registered before the operation is carried out, or it fails.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {
// Awake uses the log without a null check, so it has to be wired before the object wakes.
struct Marker : Behaviour {
    std::vector<std::string>* log = nullptr;
    void Awake() override { log->push_back(gameObject()->name + ":Awake"); }
    void Start() override { log->push_back(gameObject()->name + ":Start"); }
};

void RegisterTestScenes(std::vector<std::string>& log) {
    for (const char* key : {"Master", "GameA", "GameB"}) {
        // The scene keeps this function, so the log it refers to must outlive any load. The key is
        // a pointer copied from a string literal and stays valid.
        SceneManager::RegisterScene(key, [&log, key](Scene&) {
            auto* go = GameObject::Create(std::string(key) + "Root");
            // Wiring after AddComponent works because objects made by a scene builder do not wake
            // until the builder is done.
            go->AddComponent<Marker>()->log = &log;
        });
    }
}
}  // namespace

TEST_F(CoreTest, LoadCompletesOnLaterFrameAfterAwakeBeforeStart) {
    RegisterTestScenes(log);
    auto op = SceneManager::LoadSceneAsync("GameA");
    op->Completed([&](AsyncOperation& o) {
        log.push_back("completed");
        EXPECT_TRUE(o.succeeded());
    });
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(log.empty());
    Runtime::StepFrames(1);
    // One frame does it all: objects wake, the callback runs, and only then does the Start pass
    // begin. A callback can thus still prepare objects before their Start.
    EXPECT_EQ(log, (std::vector<std::string>{"GameARoot:Awake", "completed", "GameARoot:Start"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Indices follow registration order: Master 0, GameA 1, GameB 2.
    EXPECT_EQ(SceneManager::GetBuildIndex("GameB"), 2);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

TEST_F(CoreTest, UnloadThenLoadInRequestOrder) {
    RegisterTestScenes(log);
    auto a = SceneManager::LoadSceneAsync("GameA");
    Runtime::StepFrames(1);
    Ref<GameObject> aRoot(GameObject::Find("GameARoot"));
    auto unload = SceneManager::UnloadSceneAsync(a->sceneId());
    // Requested before the unload has run; both are carried out in the next frame, one after the
    // other.
    auto b = SceneManager::LoadSceneAsync("GameB");
    std::vector<std::string> order;
    // Reads the Ref when the callback runs, which shows that the old scene's objects are already
    // gone by then.
    unload->Completed([&](AsyncOperation&) { order.push_back(aRoot ? "unload, A alive" : "unload"); });
    b->Completed([&](AsyncOperation&) { order.push_back("load B"); });
    Runtime::StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"unload", "load B"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->key, "GameB");
}

TEST_F(CoreTest, UnknownKeyFailsWithClearError) {
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    Runtime::StepFrames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->status(), AsyncStatus::Failed);
    // The error names the key that was asked for.
    EXPECT_NE(op->error().find("NoSuchScene"), std::string::npos);
}

TEST_F(CoreTest, SingleLoadKeepsObjectsMarkedToStayWithTheirRoutines) {
    RegisterTestScenes(log);
    SceneManager::LoadSceneAsync("Master", LoadSceneMode::Single)->WaitForCompletion();
    auto* splash = GameObject::Create("Splash");
    struct Ticker : Behaviour {
        int ticks = 0;
        // Never finishes by itself, so it ends only with its owner. It uses members of the
        // component across suspensions, which therefore must stay alive.
        Routine Tick() {
            for (;;) {
                auto next = NextFrame();
                co_await next;
                ++ticks;
            }
        }
    };
    auto* ticker = splash->AddComponent<Ticker>();
    ticker->StartRoutine(ticker->Tick());
    // Has to come before the single load, which removes whatever is not marked, such as
    // MasterRoot.
    DontDestroyOnLoad(splash);
    Ref<GameObject> masterRoot(GameObject::Find("MasterRoot"));
    SceneManager::LoadSceneAsync("GameA", LoadSceneMode::Single);
    Runtime::StepFrames(3);
    EXPECT_FALSE(masterRoot);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    // One tick for each of the three frames: the routine was not interrupted by the scene change.
    EXPECT_GE(ticker->ticks, 3);
    EXPECT_EQ(SceneManager::sceneCount(), 1);  // the kept objects are not a loaded scene
}

TEST_F(CoreTest, WaitForCompletionAndAwaitingAnOperation) {
    RegisterTestScenes(log);
    auto op = SceneManager::LoadSceneAsync("GameA");
    op->WaitForCompletion();
    EXPECT_TRUE(op->isDone());
    struct Loader : Behaviour {
        bool loaded = false;
        Routine Load() {
            WaitForOperation wait(SceneManager::LoadSceneAsync("GameB"));
            co_await wait;
            loaded = true;
        }
    };
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    loader->StartRoutine(loader->Load());
    EXPECT_FALSE(loader->loaded);
    Runtime::StepFrames(1);
    // The routine resumes in the same frame in which the load completes.
    EXPECT_TRUE(loader->loaded);
}

TEST_F(CoreTest, TemplatesBuildFreshTreesAndUnknownGivesNone) {
    Templates::Register("Coin", [](GameObject& root) { GameObject::Create("shine", root.transform()); });
    auto* parent = GameObject::Create("parent");
    auto* a = Templates::Instantiate("Coin", {1, 2, 0}, Quaternion::identity(), parent->transform());
    auto* b = Templates::Instantiate("Coin");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // The parent stands at the origin, so the given y of 2 is also the world y.
    EXPECT_NEAR(a->transform()->position().y, 2, 1e-5);
    EXPECT_NE(a->transform()->Find("shine"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
}

TEST_F(CoreTest, ATemplateCreatedAsynchronouslyArrivesOnALaterFrameUnderItsParent) {
    Templates::Register("Room", [](GameObject& root) { GameObject::Create("sofa", root.transform()); });
    auto* parent = GameObject::Create("container");
    auto op = Templates::InstantiateAsync("Room", parent->transform());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->result(), nullptr);
    // Nothing is attached ahead of time; the parent stays empty until the operation is carried
    // out.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Runtime::StepFrames(1);
    ASSERT_TRUE(op->succeeded());
    ASSERT_NE(op->result(), nullptr);
    EXPECT_EQ(op->result()->transform()->parent(), parent->transform());
    EXPECT_NE(op->result()->transform()->Find("sofa"), nullptr);

    Ref<GameObject> room(op->result());
    // Accepts the instance, which is gone after the next frame.
    EXPECT_TRUE(Templates::ReleaseInstance(room.get()));
    Runtime::StepFrames(1);
    EXPECT_FALSE(room);
    // The operation's result turns null along with the instance, so keeping the operation does not
    // leave a dangling pointer.
    EXPECT_EQ(op->result(), nullptr);
    EXPECT_FALSE(Templates::ReleaseInstance(nullptr));
}

TEST_F(CoreTest, ATemplateCreationFailsForAnUnknownNameOrAParentThatIsGone) {
    auto unknown = Templates::InstantiateAsync("NoSuchRoom");
    Templates::Register("Room", [](GameObject&) {});
    auto* parent = GameObject::Create("container");
    auto orphan = Templates::InstantiateAsync("Room", parent->transform());
    // Removes the parent between the request and the frame that would use it.
    DestroyImmediate(parent);
    Runtime::StepFrames(1);
    ASSERT_TRUE(unknown->isDone());
    EXPECT_EQ(unknown->status(), AsyncStatus::Failed);
    EXPECT_NE(unknown->error().find("NoSuchRoom"), std::string::npos);
    EXPECT_EQ(unknown->result(), nullptr);
    ASSERT_TRUE(orphan->isDone());
    EXPECT_EQ(orphan->status(), AsyncStatus::Failed);
    // A failed creation leaves no instance behind, for example at the root in place of the lost
    // parent.
    EXPECT_EQ(GameObject::Find("Room"), nullptr);
}
