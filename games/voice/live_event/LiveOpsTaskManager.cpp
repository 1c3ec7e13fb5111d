/*
 * Moves the active event's tasks forward from scene reports. A trigger finds the controller's
 * manager, which runs the tags past its own list of tasks; progress and done flags live in
 * LiveOpsDataManager under the task id.
 */
#include "games/voice/live_event/LiveOpsTaskManager.h"

#include "games/voice/live_event/LiveOpsController.h"
#include "games/voice/live_event/LiveOpsDataManager.h"

void LiveOpsTaskManager::Initialize(const std::vector<D_LiveOpsTask>& eventTasks) {
    tasks = eventTasks;
}

void LiveOpsTaskManager::CompleteTag(const std::vector<D_Tag>& tags) {
    for (const D_LiveOpsTask& task : tasks) {
        if (LiveOpsDataManager::IsTaskDone(task.idTask)) continue;
        if (task.IsAcceptTags(tags)) IncreaseTaskProgress(task);
    }
}

void LiveOpsTaskManager::IncreaseTaskProgress(const D_LiveOpsTask& task) {
    if (LiveOpsDataManager::IsTaskDone(task.idTask)) return;
    // With numberToComplete 3, a stored progress of 2 becomes 3 and the task is marked done in the
    // same call.
    const int progress = LiveOpsDataManager::GetTaskProgress(task.idTask) + 1;
    LiveOpsDataManager::SetTaskProgress(task.idTask, progress);
    if (progress >= task.numberToComplete) LiveOpsDataManager::SetTaskDone(task.idTask);
}

bool LiveOpsTaskManager::IsAnyTaskAbleToClaim() const {
    for (const D_LiveOpsTask& task : tasks)
        if (LiveOpsDataManager::IsTaskDone(task.idTask) &&
            !LiveOpsDataManager::IsTaskRewardReceived(task.idTask))
            return true;
    return false;
}

void TaskTrigger::TriggerTaskDone() {
    // A trigger holds no link to the event, so it works unchanged in scenes without one.
    LiveOpsController* controller = LiveOpsController::Instance.get();
    if (!controller) return;
    if (LiveOpsTaskManager* manager = controller->TaskManager()) manager->CompleteTag(tags);
}
