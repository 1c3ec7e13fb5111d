#pragma once
// A small finite state machine: integer state ids, an ordered action list per state and event
// transitions. Complaints (duplicate or unknown states, missing transitions ...) are warnings in the
// engine log; each leaves the machine as it was.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FSM;
class FSMState;

class FSMAction {
public:
    explicit FSMAction(FSMState* owner) : owner_(owner) {}
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    FSMState* GetOwner() const { return owner_; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}

    // How the action reads in the machine's warnings: its class name.
    virtual std::string ToString() const;

private:
    FSMState* owner_;
};

// One pass over a state's actions calls this with each action in turn.
using StateActionProcessor = std::function<void(FSMAction&)>;

class FSMState {
public:
    FSMState(int id, FSM* owner) : id_(id), owner_(owner) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // A second transition for the same event is refused with an error; the first one stays.
    void AddTransition(int eventId, FSMState* destination);
    FSMState* GetTransition(int eventId) const;

    // Refuses an action already in the list; appends one owned by another state, with a warning.
    void AddAction(std::shared_ptr<FSMAction> action);
    // An action of the machine's current state gets its OnExit first. True when it was in the list.
    bool RemoveAction(const FSMAction* action);
    const std::vector<std::shared_ptr<FSMAction>>& GetActions() const { return actions_; }

    int GetId() const { return id_; }
    FSM* GetOwner() const { return owner_; }
    void SendEvent(int eventId);

private:
    bool Contains(const FSMAction* action) const;

    int id_;
    FSM* owner_;
    std::map<int, FSMState*> transitionMap_;
    std::vector<std::shared_ptr<FSMAction>> actions_;
};

class FSM {
public:
    explicit FSM(std::string name) : name_(std::move(name)) {}
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name_; }

    // Null (with a warning) when the id exists already.
    FSMState* AddState(int id);
    FSMState* GetState(int id) const;
    // Changes to the state with that id; an unknown id only warns.
    void Start(int stateId);
    // Exits the current state (if any), then enters `state`; the current state is exited and entered again.
    void ChangeToState(FSMState* state);

    // The passes of the engine's update phases; nothing happens before the first state change.
    void Update();
    void LateUpdate();
    void FixedUpdate();

    // Follows the current state's transition for the event; warns when there is none or no current state.
    void SendEvent(int eventId);
    FSMState* ResolveTransition(int eventId) const;
    // The current state's id; -1 (with a warning) before the first state change.
    int GetCurrentState() const;
    FSMState* CurrentState() const { return currentState_; }

    // Runs `processor` over the state's actions. The list length is read again at every step, so an
    // action added during the pass still runs in it; as soon as an action has changed the machine's
    // state the pass ends, so nothing more of the old state runs.
    void ProcessActions(FSMState& state, const StateActionProcessor& processor);

private:
    std::string name_;
    FSMState* currentState_ = nullptr;
    std::map<int, std::unique_ptr<FSMState>> stateMap_;
};
