/*
 * Runs a finite state machine whose states hold lists of actions and a map from event ids to
 * destination states. The FSM owns its states, and Start or SendEvent makes one of them current
 * through ChangeToState, which runs exit actions, switches, and runs enter actions. The update
 * calls pass through ProcessActions to the current state's actions. An action may change the state
 * or remove itself in the middle of a pass, so ProcessActions checks for this at each step.
 */
#include "core/fsm/FSM.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "core/helpers/StringFormat.h"
#include "engine/util/Log.h"

// The demangler allocates its result with malloc, hence std::free as the deleter. If demangling
// fails, the raw type name is returned.
std::string FSMAction::ToString() const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

// ---------------- FSMState ----------------

void FSMState::AddTransition(int eventId, FSMState* destination) {
    // The first destination registered for an event wins; a second one is logged and ignored.
    if (transitionMap_.count(eventId)) {
        engine::Log::Error(
            "{}", StringFormat::Format("state {0} already contains transition for {1}", id_, eventId));
        return;
    }
    transitionMap_[eventId] = destination;
}

FSMState* FSMState::GetTransition(int eventId) const {
    auto found = transitionMap_.find(eventId);
    return found == transitionMap_.end() ? nullptr : found->second;
}

bool FSMState::Contains(const FSMAction* action) const {
    return std::any_of(actions_.begin(), actions_.end(), [action](auto& a) { return a.get() == action; });
}

void FSMState::AddAction(std::shared_ptr<FSMAction> action) {
    if (!action) return;
    if (Contains(action.get())) {
        engine::Log::Warn("This state already contains {}", action->ToString());
        return;
    }
    // An action owned by another state is only warned about and is still added.
    if (action->GetOwner() != this) engine::Log::Warn("This state doesn't own {}", action->ToString());
    actions_.push_back(std::move(action));
}

// Returns false only when this state doesn't hold the action. If the FSM's current state holds it,
// the action gets its OnExit first, so whatever it started on entering can be ended before it
// leaves the list.
bool FSMState::RemoveAction(const FSMAction* action) {
    if (!Contains(action)) return false;
    FSMState* current = owner_ ? owner_->CurrentState() : nullptr;
    if (current && current->Contains(action)) {
        // Keep it alive through its own OnExit, which may touch this list.
        auto keep = *std::find_if(current->actions_.begin(), current->actions_.end(),
                                  [action](auto& a) { return a.get() == action; });
        keep->OnExit();
    }
    // The search is made after OnExit because that call may have changed the list, which would
    // invalidate an iterator found earlier.
    auto found =
        std::find_if(actions_.begin(), actions_.end(), [action](auto& a) { return a.get() == action; });
    if (found == actions_.end()) return true;  // its OnExit took it out already
    actions_.erase(found);
    return true;
}

void FSMState::SendEvent(int eventId) {
    if (owner_) owner_->SendEvent(eventId);
}

// ---------------- FSM ----------------

FSMState* FSM::AddState(int id) {
    if (stateMap_.count(id)) {
        engine::Log::Warn("The FSM already contains: {}", id);
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(id, this);
    FSMState* raw = state.get();
    stateMap_[id] = std::move(state);
    return raw;
}

FSMState* FSM::GetState(int id) const {
    auto found = stateMap_.find(id);
    return found == stateMap_.end() ? nullptr : found->second.get();
}

// Starting while a state is already current counts as a normal change, so the old state's OnExit
// actions run.
void FSM::Start(int stateId) {
    FSMState* state = GetState(stateId);
    if (!state) {
        engine::Log::Warn("The FSM doesn't contain: {}", stateId);
        return;
    }
    ChangeToState(state);
}

void FSM::ChangeToState(FSMState* state) {
    if (!state) return;
    if (currentState_) ProcessActions(*currentState_, [](FSMAction& action) { action.OnExit(); });
    // The switch falls between the two passes: OnExit still sees the old state as current, and an
    // event sent from OnEnter is looked up in the new state's transitions.
    currentState_ = state;
    ProcessActions(*state, [](FSMAction& action) { action.OnEnter(); });
}

void FSM::Update() {
    if (currentState_) ProcessActions(*currentState_, [](FSMAction& action) { action.OnUpdate(); });
}

void FSM::LateUpdate() {
    if (currentState_) ProcessActions(*currentState_, [](FSMAction& action) { action.OnLateUpdate(); });
}

void FSM::FixedUpdate() {
    if (currentState_) ProcessActions(*currentState_, [](FSMAction& action) { action.OnFixedUpdate(); });
}

// An event has effect only through the current state's transitions. Without a current state or a
// matching transition it is logged and dropped, not queued.
void FSM::SendEvent(int eventId) {
    if (!currentState_) {
        engine::Log::Warn("The FSM {} has no current state for event {}", name_, eventId);
        return;
    }
    if (FSMState* destination = currentState_->GetTransition(eventId)) {
        ChangeToState(destination);
        return;
    }
    engine::Log::Warn("{}{}",
                      StringFormat::Format("The current state {0} of FSM {1} has no transition for event ",
                                           currentState_->GetId(), name_),
                      eventId);
}

// Looks up where an event would lead without changing state or logging; null means no current
// state or no transition.
FSMState* FSM::ResolveTransition(int eventId) const {
    return currentState_ ? currentState_->GetTransition(eventId) : nullptr;
}

int FSM::GetCurrentState() const {
    if (!currentState_) {
        engine::Log::Warn("The FSM {} has no current state", name_);
        return -1;
    }
    return currentState_->GetId();
}

void FSM::ProcessActions(FSMState& state, const StateActionProcessor& processor) {
    const auto& actions = state.GetActions();
    if (actions.empty()) return;
    FSMState* remembered = currentState_;
    for (size_t i = 0; i < actions.size(); ++i) {
        // Once an action has switched the state, the rest of the old state's actions are skipped.
        // With actions A, B and C, if B's OnUpdate moves to another state, C gets no OnUpdate in
        // that pass.
        if (currentState_ != remembered) break;
        std::shared_ptr<FSMAction> action = actions[i];  // an action may remove itself while it runs
        processor(*action);
    }
}
