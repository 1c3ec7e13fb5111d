// The console: the play-count gate on the queue manager (and with it the permission request), and
// scheduling, cancelling and the notices through it.
#include <filesystem>

#include "NotificationFixture.h"

namespace {

using engine::testing::LogCapture;

// Launches a console with a chosen play count and follows what it lets through to the device.
// LaunchConsole steps and settles the permission dialog, so the gate is already decided when a
// test looks; remote values therefore have to be active before it is called. Past the gate, tests
// send and cancel, then compare the device's schedule, the manager's pending list and the captured
// log. The console raises updatePendingNotifications when that list changes, so tests lower it
// before an action to see that action raise it.
class NotificationConsoleTest : public NotificationTest {};

TEST_F(NotificationConsoleTest, BelowThePromptNoPermissionIsAskedAndNothingIsScheduled) {
    // Captures before the launch, since the gate's message is logged while the console starts.
    LogCapture logs;
    NotificationConsole* console = LaunchConsole(1);  // a first launch: play count 1, remote value absent (2)
    EXPECT_FALSE(console->manager->Initialized());
    EXPECT_TRUE(Permissions().Requests().empty());
    EXPECT_NE(logs.Text().find("Player must play more than 1 times to initialize notification"),
              std::string::npos);

    // Both ways in are tried: the helper, which reads its text file on a later frame, and the
    // console directly, which answers null. The steps that follow give the helper's request time
    // to get through if the gate let it.
    NotificationHelper::SendNotificationMessage(Message::CAMPAIGN_1_DAY, FromNow(86400));
    EXPECT_EQ(console->SendNotification("t", "b", FromNow(60)), nullptr);
    Step(3);
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(NotificationHelper::PushedMessageID().empty());
    EXPECT_NE(logs.Text().find("Must call Initialize() first."), std::string::npos);
}

TEST_F(NotificationConsoleTest, ThePlayCountAndTheRemoteValueOpenTheGate) {
    struct Case {
        int plays;
        std::optional<std::string> remote;
        bool initialised;
    };
    // The gate opens once the play count reaches the remote value, or 2 when there is none. So 1
    // play is too few by default but enough for "1" or "0", and 2 plays fall short of "3".
    const Case cases[] = {{1, std::nullopt, false}, {2, std::nullopt, true}, {1, "1", true},
                          {1, "0", true},           {2, "3", false},         {3, "3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plays << " plays, remote " << c.remote.value_or("absent"));
        // A fresh installation each time: no files, no preferences.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry);
        engine::Prefs::DeleteAll();
        back = {};  // the remote configuration's cache too
        // Comes after the wipe, so the new launch cannot read back files or preferences of the
        // previous case.
        Relaunch();
        if (c.remote) {
            // Has to finish before the console is created, because the gate is decided during the
            // console's start.
            ASSERT_TRUE(StartRemoteConfig({{NotificationConsole::kPromptKey, *c.remote}}));
        }
        NotificationConsole* console = LaunchConsole(c.plays);
        EXPECT_EQ(console->manager->Initialized(), c.initialised);
        // An open gate asks for the permission exactly once and registers the channel; a closed
        // one does neither.
        EXPECT_EQ(Permissions().Requests().size(), c.initialised ? 1u : 0u);
        EXPECT_EQ(Notifications().Channels().empty(), !c.initialised);
    }
}

TEST_F(NotificationConsoleTest, SendQueuesWithTheCallersDetailsAndCancelTakesItBack) {
    NotificationConsole* console = LaunchConsole();
    ASSERT_TRUE(console->manager->Initialized());
    const auto& channel = Notifications().Channels().front();
    EXPECT_EQ(channel.Id, "notifications");
    EXPECT_EQ(channel.Name, "Notifications");
    EXPECT_EQ(channel.Description, "Game notifications");

    LogCapture logs;
    // Lowered by hand, so the later check can only pass if the send raised it.
    console->updatePendingNotifications = false;
    auto pending = console->SendNotification("Title", "Body", FromNow(86400), 5, true);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->Notification->Id, 1);
    EXPECT_EQ(pending->Notification->BadgeNumber, 5);
    EXPECT_TRUE(pending->Reschedule);
    EXPECT_TRUE(console->updatePendingNotifications);
    // 86400 seconds are one day, so the logged time is the launch's time of day on the next date.
    EXPECT_NE(logs.Text().find("Queued event with ID \"1\" at 2026-12-03 09:30:00"), std::string::npos)
        << logs.Text();
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.Number, 5);
    EXPECT_EQ(Scheduled()[0].channel, "notifications");

    console->updatePendingNotifications = false;
    console->CancelPendingNotificationItem(pending);
    EXPECT_TRUE(console->updatePendingNotifications);
    // Cancelling has to clear both sides: the device's schedule here and the manager's own list
    // below.
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(console->manager->PendingNotifications().empty());
    EXPECT_NE(logs.Text().find("Cancelled notification with ID \"1\""), std::string::npos);
}

TEST_F(NotificationConsoleTest, TheNoticesAreOnlyLogged) {
    NotificationConsole* console = LaunchConsole();
    console->SendNotification("Shown", "b", FromNow(60));
    LogCapture logs;
    console->updatePendingNotifications = false;
    // One second past the 60-second delay. Moving the clock alone is not enough: the steps let the
    // manager notice that the time has come.
    MoveWallClock(61);
    Step(2);
    EXPECT_NE(logs.Text().find("Notification with title \"Shown\" was delivered."), std::string::npos);
    EXPECT_TRUE(console->updatePendingNotifications);

    // With the permission refused, the same passage of time ends in expiry instead of delivery,
    // and the log says so.
    Permissions().SetAnswer("notifications", platform::PermissionAnswer::Deny);
    console->SendNotification("Hidden", "b", FromNow(60));
    MoveWallClock(61);
    Step(2);
    EXPECT_NE(logs.Text().find("Notification with title \"Hidden\" expired and was not displayed."),
              std::string::npos);
}

TEST_F(NotificationConsoleTest, ASecondConsoleRemovesItself) {
    NotificationConsole* first = LaunchConsole();
    NotificationConsole* second = CreateNotificationConsole();
    // The second object is gone after the step, so its raw pointer must not be used then; this
    // reference turns false instead.
    const engine::Ref<engine::GameObject> secondObject(second->gameObject());
    Step();
    EXPECT_EQ(NotificationConsole::Instance.get(), first);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Permissions().Requests().size(), 1u);  // the removed one never initialised anything
}

}  // namespace
