// Tags reported by the scene advance the tasks that accept them, by one per report, until done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "games/voice/live_event/LiveOpsController.h"
#include "games/voice/live_event/LiveOpsDataManager.h"

namespace {
using Data = LiveOpsDataManager;

// Fills in only the id, the target and the accepted tags; the other fields keep their defaults
// because progress does not need them here.
D_LiveOpsTask Task(const std::string& id, int numberToComplete, std::vector<std::string> accepted) {
    D_LiveOpsTask task;
    task.idTask = id;
    task.numberToComplete = numberToComplete;
    for (const std::string& name : accepted) task.acceptedTags.push_back({name});
    return task;
}

std::vector<D_Tag> Tags(std::vector<std::string> names) {
    std::vector<D_Tag> tags;
    for (const std::string& name : names) tags.push_back({name});
    return tags;
}

class TaskProgressTest : public ::testing::Test {
protected:
    // The empty store comes first so that progress starts at 0 in each test. The event must be in
    // dictData before Initialize, which takes the tasks from there into the manager.
    void SetUp() override {
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        controller = engine::GameObject::Create("LiveOpsController")->AddComponent<LiveOpsController>();
        auto event = std::make_shared<D_LiveOps>();
        event->id = "xmas";
        event->tasks = {Task("win_3", 3, {"normal_win", "live_ops_win"}), Task("stomp_1", 1, {"stomp"}),
                        Task("ride", 2, {"airship"})};
        // The event has to sit under key 0: that is the entry the controller takes as its current
        // event.
        controller->dictData[0] = event;
        controller->Initialize();
    }
    LiveOpsTaskManager& Manager() { return *controller->TaskManager(); }
    // Reads the stored progress and not a field of the task, in the manager's list order: win_3,
    // stomp_1, ride. So {2, 1, 1} means two of three wins, the stomp finished and one of two
    // rides.
    std::vector<int> Progress() {
        std::vector<int> progress;
        for (const auto& task : Manager().tasks) progress.push_back(Data::GetTaskProgress(task.idTask));
        return progress;
    }
    std::vector<bool> Done() {
        std::vector<bool> done;
        for (const auto& task : Manager().tasks) done.push_back(Data::IsTaskDone(task.idTask));
        return done;
    }
    LiveOpsController* controller = nullptr;
};
}  // namespace

TEST_F(TaskProgressTest, EachReportAdvancesTheTasksThatAcceptItByOne) {
    struct Step {
        std::vector<std::string> report;
        std::vector<int> progress;
        std::vector<bool> done;
    };
    // The rows build on each other, as nothing is reset between them, so a row cannot be moved or
    // removed alone. win_3 for example counts 1 in the first row, 2 in the fifth and 3 in the
    // seventh, where it reaches its target and is done.
    const Step steps[] = {
        {{"normal_win"}, {1, 0, 0}, {false, false, false}},
        {{"Normal_Win"}, {1, 0, 0}, {false, false, false}},                  // names match exactly
        {{}, {1, 0, 0}, {false, false, false}},                              // an empty report
        {{"coin"}, {1, 0, 0}, {false, false, false}},                        // matches nothing
        {{"normal_win", "live_ops_win"}, {2, 0, 0}, {false, false, false}},  // two of its tags: +1
        {{"stomp", "airship"}, {2, 1, 1}, {false, true, false}},             // one report, two tasks
        {{"live_ops_win"}, {3, 1, 1}, {true, true, false}},                  // the third report finishes it
        {{"normal_win", "stomp"}, {3, 1, 1}, {true, true, false}},           // done tasks are skipped
        {{"airship"}, {3, 1, 2}, {true, true, true}},
        {{"airship"}, {3, 1, 2}, {true, true, true}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Manager().CompleteTag(Tags(steps[i].report));
        EXPECT_EQ(Progress(), steps[i].progress);
        EXPECT_EQ(Done(), steps[i].done);
    }
}

TEST_F(TaskProgressTest, ATriggerReportsItsTagsOnlyToAnEventInTheScene) {
    // The trigger is given no controller; it has to find the one in the scene by itself, which is
    // what the second half takes away.
    auto* trigger = engine::GameObject::Create("Goal")->AddComponent<TaskTrigger>();
    trigger->tags = Tags({"stomp"});
    trigger->TriggerTaskDone();
    EXPECT_TRUE(Data::IsTaskDone("stomp_1"));

    engine::Destroy(controller->gameObject());
    // A frame passes after the destroy so that the trigger reports into a scene the controller has
    // left.
    engine::Runtime::StepFrames(1);
    trigger->tags = Tags({"airship"});
    trigger->TriggerTaskDone();  // no controller: nothing, no crash
    // The ride task accepts "airship", so a report that got through would have stored 1.
    EXPECT_EQ(Data::GetTaskProgress("ride"), 0);
}

TEST_F(TaskProgressTest, IncreasingADoneTaskChangesNothingAndTheClaimNoticeFollowsTheFlags) {
    EXPECT_FALSE(Manager().IsAnyTaskAbleToClaim());
    // Entry 1 is stomp_1 with a target of 1, so a single increase finishes it and makes it
    // claimable. The second increase must leave it at 1 and not go on to 2.
    Manager().IncreaseTaskProgress(Manager().tasks[1]);
    EXPECT_TRUE(Manager().IsAnyTaskAbleToClaim());
    Manager().IncreaseTaskProgress(Manager().tasks[1]);
    EXPECT_EQ(Data::GetTaskProgress("stomp_1"), 1);
    // The normal reward flag alone ends the notice, even though the video flag is still unset.
    Data::SetTaskRewardReceived("stomp_1");
    EXPECT_FALSE(Manager().IsAnyTaskAbleToClaim());
}

TEST_F(TaskProgressTest, TheManagerKeepsACopyOfTheEventsTasks) {
    // Emptying the event's own list must not reach the manager, which still has its three tasks.
    controller->DataLiveOps()->tasks.clear();
    EXPECT_EQ(Manager().tasks.size(), 3u);
    controller->dictData.clear();
    // A second Initialize replaces what the manager held. With no event it ends up with an empty
    // list, and the queries answer false instead of failing on the null event.
    controller->Initialize();
    EXPECT_EQ(controller->DataLiveOps(), nullptr) << "no event 0: no event";
    EXPECT_TRUE(Manager().tasks.empty());
    EXPECT_FALSE(controller->IsEventHappening());
    EXPECT_FALSE(controller->IsAbleToExchangeReward());
}
