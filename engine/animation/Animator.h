#pragma once
// Animator state machines: a controller (data/animators/NAME.json, or built in code) holds bool,
// float and trigger parameters, states whose motion is a clip, a skeleton animation by name, or a 1D
// blend of either by a float, and transitions (from a state or from any state) on conditions, with an
// optional exit time and a cross-fade. A trigger is consumed by the transition that takes it.
//
// The Animator evaluates in the frame's animation phase, in game time. Disabled, it holds its pose;
// on an inactive object it is not evaluated. A skeleton on the same object takes its animations from
// the states whose motion names one, the cross-fades becoming mixes.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

class SkeletonHost;

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // a bool or trigger is set when non-zero
};

struct AnimatorMotion {
    std::shared_ptr<const AnimationClip> clip;  // or
    std::string skeletonAnimation;              // an animation of the skeleton on the object
    bool loop = true;
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorMotion> motions;  // one, or the points of a 1D blend
    std::vector<float> thresholds;        // a blend's points, ascending
    std::string blendParameter;
    float speed = 1;
    std::string speedParameter;        // multiplies speed when set
    std::string cycleOffsetParameter;  // added to the normalised time when set
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // a state index, or -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the state it leaves
    float duration = 0;                // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& state) const;
    const AnimatorParameter* FindParameter(const std::string& parameter) const;
};

std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& json,
                                                                  const std::string& sourceName);
// data/animators/NAME.json, read once and shared; nullptr when missing or invalid (logged once).
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& name);
void ClearAnimatorControllerCache();

// Behaviours on the animated object get the events of its clips by name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Behaviour, public IAnimated {
public:
    // Parameter ids from names, computed once by callers that set a parameter every frame.
    static int StringToHash(const std::string& name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool SetController(const std::string& controllerName);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);

    // Jumps to a state with no cross-fade; false (logged once) for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    float NormalizedTime() const;  // of the current state: 1 per pass of its motion
    bool IsInTransition() const { return fadeFrom_ >= 0; }

    float speed = 1;

    // A named handler for clip events, besides the AnimationEventReceivers on the object.
    void SetEventHandler(const std::string& event, std::function<void(const AnimationEvent&)> handler);

    void OnEnable() override { animation_system::Join(this, this); }
    void OnDisable() override { animation_system::Leave(this); }
    void EvaluateAnimation() override;
    // Weights of the motions of a 1D blend for a parameter value (exposed for tests).
    static std::vector<float> BlendWeights(const std::vector<float>& thresholds, float value);

private:
    struct Playing {
        int state = -1;
        float time = 0;  // seconds of motion played, speed included
    };
    float Length(const AnimatorState& state) const;
    float Normalized(const Playing& p) const;
    float StateSpeed(const AnimatorState& state) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TryTransitions();
    void StartState(int state, float normalizedTime, float fade);
    void AddPose(const Playing& p, float weight, ClipPose& pose) const;
    void RaiseEvents(const Playing& p, float before);
    SkeletonHost* Skeleton() const;
    float* Value(const std::string& name, AnimatorParameterType wanted) const;
    void WarnOnce(const std::string& what) const;

    std::shared_ptr<const AnimatorController> controller_;
    mutable std::map<std::string, float> values_;
    std::map<int, std::string> hashes_;
    Playing current_;
    int fadeFrom_ = -1;
    Playing from_;
    float fadeDuration_ = 0, fadeTime_ = 0;
    std::map<std::string, std::function<void(const AnimationEvent&)>> handlers_;
    mutable std::set<std::string> warned_;
    ClipPose pose_;
};

}  // namespace engine
