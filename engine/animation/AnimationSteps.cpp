/*
 * Adds a script step that checks which animation an object is playing. The argument count is
 * checked when the step is made; the object is looked up when the returned function runs, so it
 * may be created by earlier steps.
 */
#include "engine/animation/AnimationSteps.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/driver/CoreSteps.h"
#include "engine/driver/ScriptSteps.h"

namespace engine {

namespace {
// What the object is playing now, or why nothing can be said.
bool PlayingOn(GameObject* go, std::string& playing) {
    // An animator without a controller has no state to report, so the skeleton is asked instead.
    if (auto* animator = go->GetComponent<Animator>(); animator && animator->controller()) {
        playing = animator->CurrentStateName();
        return true;
    }
    SkeletonHost* skeleton = go->GetComponent<WorldSkeleton>();
    if (!skeleton) skeleton = go->GetComponent<UiSkeleton>();
    if (!skeleton || !skeleton->state()) return false;
    TrackEntry* entry = skeleton->state()->GetCurrent(0);
    // An idle track 0 is an answer too: the name is empty, and the step fails as a mismatch, not
    // as a missing skeleton.
    playing = entry ? entry->name() : std::string();
    return true;
}
}  // namespace

void RegisterAnimationSteps() {
    ScriptSteps::Register("expect_animation", [](const ScriptLine& line, std::string& error) -> StepTick {
        if (line.args.size() != 2) {
            error = "expect_animation needs PATH NAME";
            return nullptr;
        }
        std::string path = line.args[0], want = line.args[1];
        // The strings are captured by copy because this function runs after the script line's
        // callback has returned.
        return [path, want]() {
            GameObject* go = FindByPathSuffix(path, true);
            if (!go) return StepResult::Fail("no active object at '" + path + "'");
            std::string playing;
            if (!PlayingOn(go, playing))
                return StepResult::Fail("'" + path + "' has no animator or skeleton");
            if (playing == want) return StepResult::Ok();
            return StepResult::Fail("'" + path + "' plays \"" + playing + "\", not \"" + want + "\"");
        };
    });
}

}  // namespace engine
