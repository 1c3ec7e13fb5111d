#pragma once
// The active event's tasks and the rule that advances them. Reports count whether or not the event
// window is open and whatever level is being played.
#include <vector>

#include "engine/core/GameObject.h"
#include "games/voice/live_event/LiveOpsTask.h"

class LiveOpsTaskManager : public engine::Behaviour {
public:
    std::vector<D_LiveOpsTask> tasks;  // a copy of the event's, in its order

    void Initialize(const std::vector<D_LiveOpsTask>& eventTasks);
    // Every task not done that accepts one of the tags advances by one, however many of them match.
    void CompleteTag(const std::vector<D_Tag>& tags);
    // Progress + 1, stored at once; done at numberToComplete. Nothing for a task already done.
    void IncreaseTaskProgress(const D_LiveOpsTask& task);
    // Some task is done and its reward not claimed.
    bool IsAnyTaskAbleToClaim() const;
};

// A scene piece that reports its tags to the active event when something happens.
class TaskTrigger : public engine::Behaviour {
public:
    std::vector<D_Tag> tags;
    // Nothing when no event controller is in the scene.
    void TriggerTaskDone();
};
