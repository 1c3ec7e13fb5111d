/*
 * Reads state machine controllers from JSON and runs them on an object. Setters only store
 * parameter values; once per frame EvaluateAnimation tests the transitions against them, advances
 * the state time, blends the clips of the current and outgoing states into one pose, applies it
 * and raises events. Clips are sampled here, while a skeleton on the same object plays its own
 * track 0 and is merely told what to start and how fast. State and parameter names are checked
 * while parsing, so the running code indexes states without checking again.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFields.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace engine {

using namespace animation_fields;

namespace {

constexpr std::pair<const char*, AnimatorParameterType> kParameterTypes[] = {
    {"bool", AnimatorParameterType::Bool},
    {"float", AnimatorParameterType::Float},
    {"trigger", AnimatorParameterType::Trigger}};
constexpr std::pair<const char*, AnimatorCondition::Mode> kModes[] = {
    {"if", AnimatorCondition::Mode::If},           {"ifNot", AnimatorCondition::Mode::IfNot},
    {"greater", AnimatorCondition::Mode::Greater}, {"less", AnimatorCondition::Mode::Less},
    {"equals", AnimatorCondition::Mode::Equals},   {"notEqual", AnimatorCondition::Mode::NotEqual}};

// Clip wins when both fields are present. Looping comes from the motion's own field first, then
// from the clip, then from the fallback, so a looping clip can be played once by writing false
// here. A clip that fails to load is reported but still yields a motion; just the lack of both
// fields yields none.
std::optional<AnimatorMotion> ReadMotion(JsonReader& r, bool loopFallback) {
    AnimatorMotion motion;
    if (r.Has("clip")) {
        std::string name = r.String("clip", "");
        motion.clip = LoadClip(name);
        if (!motion.clip) r.Report("clip: \"" + name + "\" is not a usable clip");
        motion.loop = r.Has("loop") ? r.Bool("loop", true) : (motion.clip ? motion.clip->loop : loopFallback);
    } else if (r.Has("skeleton")) {
        motion.skeletonAnimation = r.String("skeleton", "");
        motion.loop = r.Has("loop") ? r.Bool("loop", true) : loopFallback;
    } else {
        r.Report("clip or skeleton: a motion needs one");
        return std::nullopt;
    }
    return motion;
}

// Reads in dependency order: parameters, then states, then the default state and transitions,
// since each later part looks names up in the earlier ones.
class ControllerParser {
public:
    ControllerParser(const nlohmann::json& json, const std::string& sourceName) : r_(json, sourceName) {}

    std::shared_ptr<const AnimatorController> Parse() {
        auto c = std::make_shared<AnimatorController>();
        // Lets the nested readers search the controller while it is being filled. The local shared
        // pointer owns it, so c_ is of use during Parse alone.
        c_ = c.get();
        c->name = r_.Name();
        if (r_.Has("parameters"))
            c->parameters = r_.Records<AnimatorParameter>("parameters", [](JsonReader& p) {
                AnimatorParameter param;
                param.name = p.String("name", "");
                if (param.name.empty()) p.Report("name: missing");
                param.type = p.Choice("type", kParameterTypes, AnimatorParameterType::Bool);
                param.defaultValue = OptFloat(p, "default", 0);
                return std::optional<AnimatorParameter>(param);
            });
        // State also appends to this list while it runs, to make names searchable. The assignment
        // then replaces that working list, so no state is held twice.
        c->states = r_.Records<AnimatorState>("states", [this](JsonReader& s) { return State(s); });
        if (c->states.empty()) r_.Report("states: a controller needs at least one state");
        if (r_.Has("defaultState")) {
            std::string name = r_.String("defaultState", "");
            c->defaultState = c->FindState(name);
            if (c->defaultState < 0) r_.Report("defaultState: \"" + name + "\" is not a state");
        }
        if (r_.Has("transitions"))
            c->transitions = r_.Records<AnimatorTransition>("transitions",
                                                            [this](JsonReader& t) { return Transition(t); });
        // Reading carries on past a problem, so one load can report several; the result is refused
        // here as a whole.
        if (!r_.Ok()) return nullptr;
        return c;
    }

private:
    std::optional<AnimatorState> State(JsonReader& r) {
        AnimatorState s;
        s.name = r.String("name", "");
        // The search sees just the states read so far, so of two with the same name the second is
        // reported.
        if (s.name.empty() || c_->FindState(s.name) >= 0) r.Report("name: missing or used twice");
        s.speed = OptFloat(r, "speed", 1);
        s.speedParameter = OptString(r, "speedParameter");
        s.cycleOffsetParameter = OptString(r, "cycleOffsetParameter");
        if (r.Has("motions")) {
            s.blendParameter = r.String("blendParameter", "");
            // Starts far below ordinary thresholds so the first point passes. Points must not
            // descend, because BlendWeights walks them in order: 0, 0.5, 0.5 is accepted, and 0.4
            // after 0.5 is reported.
            float last = -1e30f;
            auto points = r.Records<std::pair<float, AnimatorMotion>>("motions", [&](JsonReader& m) {
                float threshold = m.Float("threshold", 0);
                if (threshold < last) m.Report("threshold: below the point before it");
                last = threshold;
                auto motion = ReadMotion(m, true);
                return motion ? std::optional(std::make_pair(threshold, *motion)) : std::nullopt;
            });
            if (points.empty()) r.Report("motions: a blend needs at least one motion");
            // The two lists run in parallel: thresholds[i] belongs to motions[i]. A state with a
            // single plain motion has no thresholds, which is why other methods ask for more than
            // one motion before blending.
            for (auto& [threshold, motion] : points) {
                s.thresholds.push_back(threshold);
                s.motions.push_back(motion);
            }
        } else if (auto motion = ReadMotion(r, true)) {
            s.motions.push_back(*motion);
        }
        // An empty name means the feature is not used.
        for (const std::string* p : {&s.blendParameter, &s.speedParameter, &s.cycleOffsetParameter})
            if (!p->empty() && !c_->FindParameter(*p)) r.Report("\"" + *p + "\" is not a parameter");
        c_->states.push_back(s);  // later states and transitions look names up while the list is read
        return s;
    }

    std::optional<AnimatorTransition> Transition(JsonReader& r) {
        AnimatorTransition t;
        std::string from = r.String("from", "");
        // Both "any" and an unknown name give -1, so the text itself has to be compared to tell
        // them apart. TryTransitions takes a negative from as any state.
        t.from = from == "any" ? -1 : c_->FindState(from);
        if (from != "any" && t.from < 0) r.Report("from: \"" + from + "\" is not a state (or \"any\")");
        std::string to = r.String("to", "");
        t.to = c_->FindState(to);
        if (t.to < 0) r.Report("to: \"" + to + "\" is not a state");
        if (r.Has("conditions"))
            t.conditions = r.Records<AnimatorCondition>("conditions", [this](JsonReader& k) {
                AnimatorCondition cond;
                cond.parameter = k.String("parameter", "");
                if (!c_->FindParameter(cond.parameter))
                    k.Report("parameter: not a parameter of this controller");
                cond.mode = k.Choice("mode", kModes, AnimatorCondition::Mode::If);
                cond.threshold = OptFloat(k, "threshold", 0);
                return std::optional<AnimatorCondition>(cond);
            });
        // The mere presence of the field turns the exit time on, so writing 0 differs from leaving
        // it out.
        t.hasExitTime = r.Has("exitTime");
        t.exitTime = OptFloat(r, "exitTime", 1);
        t.duration = std::max(0.f, OptFloat(r, "duration", 0));
        t.canTransitionToSelf = r.Has("canTransitionToSelf") && r.Bool("canTransitionToSelf", false);
        // An empty condition list counts as fulfilled, so a transition with neither would fire the
        // first time it was looked at.
        if (t.conditions.empty() && !t.hasExitTime) r.Report("a transition needs conditions or an exit time");
        return t;
    }

    JsonReader r_;
    AnimatorController* c_ = nullptr;
};

}  // namespace

int AnimatorController::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the parameters list and holds as long as that list is unchanged.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    for (const auto& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& json,
                                                                  const std::string& sourceName) {
    return ControllerParser(json, sourceName).Parse();
}

namespace {
// Built on first use, so it does not depend on the order in which global objects are set up.
animation_fields::DataCache<AnimatorController>& Cache() {
    static animation_fields::DataCache<AnimatorController> cache("animators", "controller",
                                                                 ParseAnimatorController);
    return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& name) {
    return Cache().Load(name);
}

void ClearAnimatorControllerCache() {
    Cache().Clear();
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: the same id on every run and every standard library.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return static_cast<int>(h);
}

// Drops the old parameter values and any fade. Event handlers are kept, so they may be set before
// or after. A null controller leaves the animator idle.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    hashes_.clear();
    fadeFrom_ = -1;
    current_ = {};
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        values_[p.name] = p.defaultValue;
        hashes_[StringToHash(p.name)] = p.name;
    }
    // Comes last because starting a state reads parameters, for a blend's length or a cycle
    // offset.
    if (!controller_->states.empty()) StartState(controller_->defaultState, 0, 0);
}

bool Animator::SetController(const std::string& controllerName) {
    auto controller = LoadAnimatorController(controllerName);
    // A failed load leaves the present controller running.
    if (!controller) return false;
    SetController(std::move(controller));
    return true;
}

void Animator::WarnOnce(const std::string& what) const {
    if (warned_.insert(what).second)
        Log::Warn("Animator '{}': {}", gameObject() ? gameObject()->name : std::string(), what);
}

// All kinds of parameter live in one map of floats, with bools and triggers as 0 or 1, and the
// type argument is not consulted. An unknown name gives null after one warning, so setters do
// nothing and getters return false or 0.
float* Animator::Value(const std::string& name, AnimatorParameterType) const {
    auto it = values_.find(name);
    if (it == values_.end()) {
        WarnOnce("no parameter \"" + name + "\"");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (float* v = Value(name, AnimatorParameterType::Bool)) *v = value ? 1.f : 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (float* v = Value(name, AnimatorParameterType::Float)) *v = value;
}
// A trigger is a bool that stays set until a transition that tests it is taken or ResetTrigger is
// called, so setting it twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(const std::string& name) {
    SetBool(name, false);
}
bool Animator::GetBool(const std::string& name) const {
    const float* v = Value(name, AnimatorParameterType::Bool);
    return v && *v != 0;
}
float Animator::GetFloat(const std::string& name) const {
    const float* v = Value(name, AnimatorParameterType::Float);
    return v ? *v : 0.f;
}

// Ids are those made by StringToHash and are turned back into names here. SetController fills the
// table, so an id is known only if the present controller has that parameter.
void Animator::SetBool(int id, bool value) {
    auto it = hashes_.find(id);
    if (it == hashes_.end()) return WarnOnce("no parameter with id " + std::to_string(id));
    SetBool(it->second, value);
}
void Animator::SetFloat(int id, float value) {
    auto it = hashes_.find(id);
    if (it == hashes_.end()) return WarnOnce("no parameter with id " + std::to_string(id));
    SetFloat(it->second, value);
}
void Animator::SetTrigger(int id) {
    SetBool(id, true);
}

// Cuts straight to the state, ending any fade, and restarts it even when it is already current. A
// normalizedTime of 0.5 in a state 2 seconds long starts it at 1 second.
bool Animator::Play(const std::string& state, float normalizedTime) {
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        WarnOnce("no state \"" + state + "\"");
        return false;
    }
    StartState(index, normalizedTime, 0);
    return true;
}

// The reference points into the controller, or to a static empty string when nothing plays, so
// copy it before changing the controller.
const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    if (!controller_ || current_.state < 0) return kNone;
    return controller_->states[static_cast<size_t>(current_.state)].name;
}

// Counts whole passes too: 2.5 means halfway through the third one.
float Animator::NormalizedTime() const {
    return current_.state < 0 ? 0.f : Normalized(current_);
}

void Animator::SetEventHandler(const std::string& event, std::function<void(const AnimationEvent&)> handler) {
    handlers_[event] = std::move(handler);
}

// Shares a weight of 1 between the two points around the value. With thresholds 0, 1, 3 and a
// value of 2, the weights are 0, 0.5, 0.5. Values outside the range give everything to the nearest
// end. The thresholds must be in ascending order.
std::vector<float> Animator::BlendWeights(const std::vector<float>& thresholds, float value) {
    std::vector<float> weights(thresholds.size(), 0.f);
    if (thresholds.empty()) return weights;
    if (value <= thresholds.front()) {
        weights.front() = 1;
        return weights;
    }
    for (size_t i = 1; i < thresholds.size(); ++i) {
        // With thresholds 0, 1, 1 and a value of 1, the search stops at the first 1, so the
        // earlier of two equal points gets the weight.
        if (value > thresholds[i]) continue;
        float span = thresholds[i] - thresholds[i - 1];
        float t = span > 0 ? (value - thresholds[i - 1]) / span : 1.f;
        weights[i - 1] = 1 - t;
        weights[i] = t;
        return weights;
    }
    weights.back() = 1;
    return weights;
}

SkeletonHost* Animator::Skeleton() const {
    if (auto* world = gameObject()->GetComponent<WorldSkeleton>()) return world;
    if (auto* ui = gameObject()->GetComponent<UiSkeleton>()) return ui;
    return nullptr;
}

// A blend's length is the weighted mean of its motions: a 1 second and a 0.5 second clip at equal
// weight give 0.75. It follows the blend parameter, so it is worked out on each call. A skeleton
// animation that cannot be found counts as 0.
float Animator::Length(const AnimatorState& state) const {
    std::vector<float> weights = state.motions.size() > 1
                                     ? BlendWeights(state.thresholds, GetFloat(state.blendParameter))
                                     : std::vector<float>{1.f};
    float length = 0;
    for (size_t i = 0; i < state.motions.size() && i < weights.size(); ++i) {
        const AnimatorMotion& m = state.motions[i];
        float d = 0;
        if (m.clip) {
            d = m.clip->duration;
        } else if (SkeletonHost* sk = Skeleton(); sk && sk->skeleton()) {
            if (const AnimationData* a = sk->skeleton()->data().FindAnimation(m.skeletonAnimation))
                d = a->duration;
        }
        length += d * weights[i];
    }
    return length;
}

// With a length of 2, a time of 3 and an offset of 0.25 the result is 1.75. A state of no length
// counts as one full pass, so an exit time of 1 is met at once.
float Animator::Normalized(const Playing& p) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    float length = Length(s);
    float offset = s.cycleOffsetParameter.empty() ? 0.f : GetFloat(s.cycleOffsetParameter);
    return (length > 0 ? p.time / length : 1.f) + offset;
}

// The state's own speed, its parameter and the animator's speed are multiplied, so a zero in any
// of them holds the state still.
float Animator::StateSpeed(const AnimatorState& state) const {
    float multiplier = state.speedParameter.empty() ? 1.f : GetFloat(state.speedParameter);
    return state.speed * multiplier * speed;
}

// An unknown parameter reads as 0. Equals and NotEqual compare floats exactly, so they suit values
// that are set outright, such as 2, better than computed ones.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    float v = GetFloat(c.parameter);
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            return v != 0;
        case AnimatorCondition::Mode::IfNot:
            return v == 0;
        case AnimatorCondition::Mode::Greater:
            return v > c.threshold;
        case AnimatorCondition::Mode::Less:
            return v < c.threshold;
        case AnimatorCondition::Mode::Equals:
            return v == c.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// Takes at most one transition per call and returns straight after it, since StartState changes
// the current state the loop compares with.
bool Animator::TryTransitions() {
    // Any-state transitions are looked at before the current state's own, each list in order.
    for (bool anyState : {true, false})
        for (const AnimatorTransition& t : controller_->transitions) {
            if ((t.from < 0) != anyState) continue;
            if (!anyState && t.from != current_.state) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target again and again.
            if (anyState && t.to == current_.state && !t.canTransitionToSelf) continue;
            // The normalised time is not wrapped, so an exit time of 0.75 is also met at 1.2, in
            // the second pass, and not just near 0.75 of each pass.
            if (t.hasExitTime && Normalized(current_) < t.exitTime) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const AnimatorCondition& c) { return ConditionHolds(c); }))
                continue;
            // Triggers are cleared only once the whole transition is certain. One that waits for
            // an exit time or another condition keeps its trigger set for a later frame.
            for (const AnimatorCondition& c : t.conditions) {
                const AnimatorParameter* p = controller_->FindParameter(c.parameter);
                if (p && p->type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;  // consumed
            }
            StartState(t.to, 0, t.duration);
            return true;
        }
    return false;
}

// Makes the state current and hands its skeleton animation to the skeleton. A fade needs both a
// positive length and a state to fade from; otherwise the change is a cut.
void Animator::StartState(int state, float normalizedTime, float fade) {
    if (fade > 0 && current_.state >= 0) {
        // Copied with its time before current_ is overwritten, so the outgoing state goes on from
        // where it was.
        from_ = current_;
        fadeFrom_ = from_.state;
        fadeDuration_ = fade;
        fadeTime_ = 0;
    } else {
        fadeFrom_ = -1;
    }
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    current_ = {state, 0};
    current_.time = normalizedTime * Length(s);
    // A skeleton on the object plays the state's animation itself: the cross-fade becomes its mix.
    SkeletonHost* sk = Skeleton();
    if (!sk || !sk->state()) return;
    // Track 0 plays one animation, so the first motion that names one is used whatever the blend
    // weights are.
    for (const AnimatorMotion& m : s.motions) {
        if (m.skeletonAnimation.empty()) continue;
        if (TrackEntry* entry = sk->state()->SetAnimation(0, m.skeletonAnimation, m.loop)) {
            entry->mixDuration = fade;
            // The state's cycle offset shifts where in its animation the skeleton starts, as it shifts
            // the state's normalised time.
            const float offset = s.cycleOffsetParameter.empty() ? 0.f : GetFloat(s.cycleOffsetParameter);
            entry->SetTrackTime(current_.time + offset * Length(s));
            entry->timeScale = StateSpeed(s);
        }
        break;
    }
}

// Adds each clip with its blend weight times the state's fade weight: 0.5 of a blend in a state
// faded in to 0.25 counts 0.125. Motions without a clip are left to the skeleton.
void Animator::AddPose(const Playing& p, float weight, ClipPose& pose) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    std::vector<float> weights = s.motions.size() > 1 ? BlendWeights(s.thresholds, GetFloat(s.blendParameter))
                                                      : std::vector<float>{1.f};
    float normalized = Normalized(p);
    for (size_t i = 0; i < s.motions.size() && i < weights.size(); ++i) {
        const AnimatorMotion& m = s.motions[i];
        if (!m.clip || weights[i] <= 0) continue;
        float d = m.clip->duration;
        // Clips of a blend share the normalised time, not seconds, so different lengths stay in
        // step. At 1.25, looping clips of 1 and 0.6 seconds are sampled at 0.25 and 0.15. A clip
        // that does not loop is held at its end.
        float at =
            m.loop ? d * (normalized - std::floor(normalized)) : d * std::min(std::max(normalized, 0.f), 1.f);
        pose.Add(*m.clip, at, weight * weights[i]);
    }
}

// Raises the events between the state time before this frame's step and the present one.
void Animator::RaiseEvents(const Playing& p, float before) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    std::vector<float> weights = s.motions.size() > 1 ? BlendWeights(s.thresholds, GetFloat(s.blendParameter))
                                                      : std::vector<float>{1.f};
    // The heaviest clip of a blend speaks for it: one set of events per pass.
    const AnimatorMotion* speaker = nullptr;
    // Starting at 0 means a clip without weight never speaks, and the strict comparison lets the
    // earlier of two equal clips win.
    float best = 0;
    for (size_t i = 0; i < s.motions.size() && i < weights.size(); ++i)
        if (s.motions[i].clip && weights[i] > best) best = weights[i], speaker = &s.motions[i];
    if (!speaker || speaker->clip->events.empty()) return;
    // State times are rescaled to the speaker's own seconds. In a state 0.75 long with a 1 second
    // speaker, a step from 0.3 to 0.375 covers its events from 0.4 to 0.5.
    float length = Length(s);
    if (!(length > 0)) return;
    float d = speaker->clip->duration;
    std::vector<const AnimationEvent*> passed;
    // The state's looping decides, not the clip file's.
    EventsPassed(speaker->clip->events, d, speaker->loop, before / length * d, p.time / length * d, passed);

    // Handlers may destroy the object, and this component with it, so the owner is held in a Ref
    // that can be tested after each call.
    Ref<GameObject> owner(gameObject());
    for (const AnimationEvent* e : passed) {
        if (!owner || !isActiveAndEnabled()) return;  // a handler switched it off or destroyed it
        bool handled = false;
        if (auto it = handlers_.find(e->name); it != handlers_.end() && it->second) {
            // Called through a copy, because the handler may itself call SetEventHandler for this
            // event and replace the function that is running.
            auto handler = it->second;
            handler(*e);
            handled = true;
        }
        if (!owner) return;
        // Receivers are told even when a named handler has already run.
        for (Behaviour* b : owner->GetComponents<Behaviour>())
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(b)) {
                receiver->OnAnimationEvent(*e);
                handled = true;
            }
        if (!handled) WarnOnce("nothing handles the event \"" + e->name + "\"");
    }
}

// One frame's work, in an order that matters: transitions first, then times, pose and events.
void Animator::EvaluateAnimation() {
    if (!controller_ || current_.state < 0) return;
    float dt = Time::deltaTime;
    if (!(dt > 0)) return;  // frozen at time scale 0
    // No transition is looked at during a fade. A trigger set meanwhile stays set and is tested
    // once the fade is over.
    if (fadeFrom_ < 0) TryTransitions();
    const AnimatorState& s = controller_->states[static_cast<size_t>(current_.state)];
    // Read after the transition test, so a state entered this frame raises its events from its own
    // start time.
    float before = current_.time;
    current_.time += dt * StateSpeed(s);
    if (fadeFrom_ >= 0) {
        from_.time += dt * StateSpeed(controller_->states[static_cast<size_t>(fadeFrom_)]);
        // The fade runs on plain frame time, unaffected by the speed of either state.
        fadeTime_ += dt;
    }
    // The speed parameter may have changed since the state began, so the skeleton is given the
    // speed anew each frame.
    if (SkeletonHost* sk = Skeleton(); sk && sk->state())
        if (TrackEntry* entry = sk->state()->GetCurrent(0)) entry->timeScale = StateSpeed(s);

    pose_.Clear();
    // With a fade of 0.2 seconds, after 0.05 the current state weighs 0.25 and the outgoing one
    // 0.75.
    float w = fadeFrom_ >= 0 && fadeDuration_ > 0 ? std::min(1.f, fadeTime_ / fadeDuration_) : 1.f;
    if (fadeFrom_ >= 0) AddPose(from_, 1 - w, pose_);
    AddPose(current_, w, pose_);
    // Cleared only after both poses are added, since the lines above still need to know that a
    // fade is running. Transitions are open again from the next frame.
    if (fadeFrom_ >= 0 && fadeTime_ >= fadeDuration_) fadeFrom_ = -1;
    pose_.Apply(*transform());
    // Last, because handlers may play another state, replace the controller or destroy the object,
    // and nothing after this reads them. The outgoing state of a fade raises no events.
    RaiseEvents(current_, before);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kAnimatorControllersReset{ResetStage::Engine, "animator controllers",
                                          [] { ClearAnimatorControllerCache(); }};
}  // namespace

}  // namespace engine
