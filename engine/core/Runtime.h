#pragma once
// The frame loop. Per frame, in this order:
//   1. fixed steps (0.02 s each, as many as the elapsed game time needs; none at time scale 0):
//      FixedUpdate, then the fixed-phase systems (fixed tweens), then the physics step (Physics)
//   2. input and UI events (Input systems)
//   3. asynchronous operations that are due (scene loads and unloads complete here)
//   4. Start for components that have not started, then Update
//   5. routines due this frame
//   6. tweens (Tween systems), then skeletons and animators (Animation systems)
//   7. LateUpdate, then late tweens (LateTween systems)
//   8. deferred destruction
//   9. render (Render systems)
//  10. end-of-frame waits
// While the app is suspended (a full-screen ad or a system dialog covers it) only the monotonic clock,
// the Overlay systems and Render run.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Phase { Fixed, Physics, Input, Tween, Animation, LateTween, Render, Overlay, EndOfFrame, COUNT };

// The state that outlives the runtime (singletons, launch flags, caches, registries) is cleared by
// ResetAll in these stages, in this order: the game's own state first, then the platform stand-ins,
// then the engine's services and registries, so a reset never finds the layer below it already gone.
// Within a stage hooks run in registration order, which across files is unspecified: a hook clears
// only its own state.
enum class ResetStage { Game, Platform, Engine, COUNT };

class Behaviour;
class GameObject;

class Runtime {
public:
    // One frame of `realSeconds` of wall time (headless: exactly 1/60).
    static void Step(double realSeconds);
    static void StepFrames(int frames);
    static void StepSeconds(double seconds);  // headless frames until that much monotonic time passed
    // Steps until the condition holds; false if maxFrames ran out first.
    static bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100000);
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    // A system runs in its phase every frame, in registration order; returns an id for removal.
    static int AddSystem(Phase phase, std::function<void()> system);
    static void RemoveSystem(int id);
    // False once the system was removed (Reset removes every system).
    static bool HasSystem(int id);

    // Suspension: the pause notice on entry, the resume notice on exit.
    static void SetSuspended(bool suspended);
    // From here on a change of suspension sends no notices: the app is closing, and the services a
    // listener would call may already be gone. Reset ends it.
    static void BeginShutdown();
    static bool ShuttingDown();
    static bool IsSuspended();
    static void NotifyFocus(bool focused);
    static void ResumeNoticeHook(std::function<void(bool paused)> hook);  // platform listeners

    // Destroys every object, routine, scene and system, and resets the clocks (tests).
    static void Reset();
    // Everything back to how a fresh process finds it (tests): Reset first, while the services that
    // components call as they are destroyed still exist, then every reset hook, stage by stage.
    static void ResetAll();
    // A piece of process-wide state registers how it is cleared; returns an id for removal.
    static int AddResetHook(ResetStage stage, std::string name, std::function<void()> reset);
    static void RemoveResetHook(int id);
    // The hooks' names in the order ResetAll runs them.
    static std::vector<std::string> ResetHookNames();

    // Internal: used by the object model.
    static void RegisterBehaviour(Behaviour* behaviour);
    static void QueueAwake(Behaviour* behaviour);
    static void OpenBuildScope();
    static void CloseBuildScope();
    static void ScheduleDestroy(class Object* object);
    static void DestroyNow(class Object* object);
    static void RegisterRoot(GameObject* go);
    static void UnregisterRoot(GameObject* go);
    static const std::vector<GameObject*>& Roots();
    static void FlushDestroyed();
};

// Registers a reset hook at static start, beside the state it clears:
//   const engine::ResetHook kStoreReset{engine::ResetStage::Platform, "store", [] { Store::Reset(); }};
struct ResetHook {
    ResetHook(ResetStage stage, std::string name, std::function<void()> reset) {
        Runtime::AddResetHook(stage, std::move(name), std::move(reset));
    }
};

}  // namespace engine
