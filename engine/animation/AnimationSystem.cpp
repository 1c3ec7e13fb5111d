#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/FrameChanges.h"
#include "engine/core/Runtime.h"

namespace engine::animation_system {

namespace {
struct Member {
    Ref<Behaviour> owner;
    IAnimated* animated;
};
struct SystemState {
    std::vector<Member> members;
    int systemId = -1;
};
SystemState& S() {
    static SystemState s;
    return s;
}

void EvaluateAll() {
    auto& s = S();
    // A copy: an evaluation may enable or disable others (an animation event's handler).
    std::vector<Member> members = s.members;
    for (const Member& m : members)
        if (m.owner && m.owner->isActiveAndEnabled()) {
            FrameChanges::Note();
            m.animated->EvaluateAnimation();
        }
    std::erase_if(s.members, [](const Member& m) { return !m.owner; });
}

// Runtime::Reset removes every system and object: start over with no members.
void EnsureInstalled() {
    auto& s = S();
    if (s.systemId >= 0 && Runtime::HasSystem(s.systemId)) return;
    s.members.clear();
    s.systemId = Runtime::AddSystem(Phase::Animation, EvaluateAll);
}
}  // namespace

void Join(Behaviour* owner, IAnimated* animated) {
    EnsureInstalled();
    Leave(animated);
    S().members.push_back({Ref<Behaviour>(owner), animated});
}

void Leave(const IAnimated* animated) {
    std::erase_if(S().members, [animated](const Member& m) { return m.animated == animated; });
}

}  // namespace engine::animation_system
