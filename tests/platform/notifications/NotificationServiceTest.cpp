// The device's notification queue: ids, status, delivery when the wall clock passes the fire time
// (displayed only with the permission), the toast, and what survives a relaunch.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "platform/device/DeviceFixture.h"

using platform::DeviceNotification;
using platform::NotificationStatus;

namespace {

// Sends notifications to the device's queue, moves the wall clock past their fire times and checks
// status, toast, listener calls and the stored queue. The fixture grants the permission and
// registers channel_a, which a notification needs to be accepted. Delivery happens in a stepped
// frame or at a launch, not when the clock is moved, so tests step or relaunch before they look.
// Listeners hear of a delivery a frame later than the status and the toast show it.
class NotificationServiceTest : public DeviceTest {
protected:
    void SetUp() override {
        settings.permissions.grantedAtStart = {platform::permission::kNotifications};
        DeviceTest::SetUp();
        Notifications().RegisterNotificationChannel({"channel_a", "A", "A notifications"});
    }
    // Builds a notification that is due the given number of seconds from the present wall-clock
    // time. Moving the clock first therefore shifts the fire time too.
    static DeviceNotification In(int64_t seconds, const std::string& title = "Come back") {
        DeviceNotification n;
        n.Title = title;
        n.Text = "The lobby misses you";
        n.FireTime = engine::DateTime::FromUnixLocal(engine::Clock::NowUnix() + seconds);
        return n;
    }
    // One entry per notice: the id, and whether the notification was displayed.
    std::vector<std::pair<int, bool>> heard;
    // The listener writes into the fixture. It belongs to the current device, so call this after
    // UseDevice and not before.
    void Listen() {
        Notifications().AddDeliveryListener([this](int id, bool displayed) {
            heard.push_back({id, displayed});
        });
    }
};

TEST_F(NotificationServiceTest, DeliversWhenTheWallClockPassesTheFireTime) {
    Listen();
    const int id = Notifications().SendNotification(In(3600), "channel_a");
    // The first id is 1, which leaves 0 free to mean that a notification was refused.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    // One second short of the 3600, so it must still be waiting. The further second below makes it
    // due.
    MoveWallClock(3599);
    Step();
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    MoveWallClock(1);
    Step();
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    ASSERT_TRUE(Notifications().ToastShowing());
    EXPECT_EQ(Notifications().ToastShowing()->notification.Title, "Come back");
    EXPECT_TRUE(heard.empty());  // the notice reaches the game on the main thread, in the next frame
    Step();
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{id, true}}));
    // The toast goes after its three seconds.
    engine::Runtime::StepSeconds(3.1);
    EXPECT_FALSE(Notifications().ToastShowing());
}

TEST_F(NotificationServiceTest, WithoutThePermissionNothingIsDisplayed) {
    settings.permissions.grantedAtStart.clear();
    UseDevice(settings);
    // The device has just been replaced, so the channel from the set-up has to be registered
    // again.
    Notifications().RegisterNotificationChannel({"channel_a", "A", "A notifications"});
    Listen();
    const int id = Notifications().SendNotification(In(60), "channel_a");
    MoveWallClock(61);
    Step(2);
    // A notification that was dropped is Unknown and not Delivered, yet the listener is told once,
    // with false. The queue manager depends on that to report it as expired.
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    EXPECT_FALSE(Notifications().ToastShowing());
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{id, false}}));
}

TEST_F(NotificationServiceTest, UpdateCancelAndAnUnknownChannel) {
    const int id = Notifications().SendNotification(In(60, "first"), "channel_a");
    // An update replaces the contents and the fire time but keeps the id, and it adds no second
    // entry.
    EXPECT_TRUE(Notifications().UpdateScheduledNotification(id, In(7200, "moved"), "channel_a"));
    auto scheduled = Notifications().ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, id);
    EXPECT_EQ(scheduled[0].notification.Title, "moved");
    Notifications().CancelNotification(id);
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    // A cancelled id cannot be brought back by an update; a new notification has to be sent.
    EXPECT_FALSE(Notifications().UpdateScheduledNotification(id, In(60), "channel_a"));

    engine::testing::LogCapture logs;
    // An unknown channel gives id 0, and the notification is not queued at all.
    EXPECT_EQ(Notifications().SendNotification(In(60), "no_such_channel"), 0);
    EXPECT_TRUE(Notifications().ScheduledNotifications().empty());
    EXPECT_NE(logs.Text().find("no_such_channel"), std::string::npos);
}

TEST_F(NotificationServiceTest, TheQueueSurvivesARelaunchAndIdsAreNeverReused) {
    UseDataDirectory();
    Notifications().RegisterNotificationChannel({"channel_a", "A", "A notifications"});
    const int soon = Notifications().SendNotification(In(600, "soon"), "channel_a");
    const int later = Notifications().SendNotification(In(86400, "later"), "channel_a");
    Relaunch();
    // The channel comes back from the stored queue, without being registered again.
    EXPECT_EQ(Notifications().Channels().size(), 1u);
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(later), NotificationStatus::Scheduled);
    // The id counter has to survive the relaunch too. If it started again at 1, the new
    // notification would share its id with "soon".
    EXPECT_GT(Notifications().SendNotification(In(60), "channel_a"), later);

    // An hour with the app closed: "soon" was delivered meanwhile, with no toast for a closed app.
    Relaunch();
    MoveWallClock(3600);
    // No frame is stepped after this, so overdue entries are handled during the launch itself. At
    // 3600 s the one due at 600 is past, while the one due at 86400 still waits.
    Relaunch();
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(soon), NotificationStatus::Delivered);
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(later), NotificationStatus::Scheduled);
    EXPECT_FALSE(Notifications().ToastShowing());
}

// A start that registers its channel and schedules several notifications writes the queue once, at
// the end of that frame, with all of them.
TEST_F(NotificationServiceTest, ChangesInOneFrameAreWrittenOnceAtItsEnd) {
    UseDataDirectory();
    const auto file = platform::PlatformPaths::DataFile("notification_queue.json");
    // Lets a write that is still due happen first; otherwise it could recreate the file after the
    // removal and spoil the check below.
    Step();
    std::filesystem::remove(file);
    Notifications().RegisterNotificationChannel({"channel_b", "B", "B notifications"});
    const int first = Notifications().SendNotification(In(600, "first"), "channel_b");
    const int second = Notifications().SendNotification(In(900, "second"), "channel_b");
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written before the frame ends";
    Step();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("channel_b"), std::string::npos);
    EXPECT_NE(written.find("first"), std::string::npos);
    EXPECT_NE(written.find("second"), std::string::npos);
    // Removing the file makes a needless write visible, because it would bring the file back.
    std::filesystem::remove(file);
    Step();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a frame that changed nothing writes nothing";

    // Changes made just before the app closes are written as the service goes.
    Notifications().CancelNotification(first);
    // No frame ends between the cancellation and this relaunch, so only the write on closing can
    // carry it over. The file was also deleted above, so finding "second" again shows that the
    // whole queue is written and not just the change.
    Relaunch();
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(first), NotificationStatus::Unknown);
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(second), NotificationStatus::Scheduled);
}

TEST_F(NotificationServiceTest, TheStatusBarKeepsTheNewestDelivered) {
    // Ids 1 to 30 fall due 10 to 39 s from now, so at 100 s a single frame has to deliver them
    // all, oldest first.
    for (int i = 0; i < 30; ++i) Notifications().SendNotification(In(10 + i), "channel_a");
    MoveWallClock(100);
    Step();
    const auto& delivered = Notifications().DeliveredNotifications();
    ASSERT_EQ(delivered.size(), platform::NotificationService::kDeliveredKept);
    EXPECT_EQ(delivered.back().id, 30);
    // The oldest ones are dropped. If 5 were kept, for example, the front would be 30 - 5 + 1 =
    // 26, and ids 26 to 30 would remain.
    EXPECT_EQ(delivered.front().id, 30 - static_cast<int>(platform::NotificationService::kDeliveredKept) + 1);
}

TEST_F(NotificationServiceTest, TheToastIsDrawnOverEverythingAtTheTop) {
    // Half the 1080 x 1920 test screen in each direction. Pixel rows count from the bottom here,
    // so y = 900 of 960 lies 60 pixels below the top edge.
    ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
    Notifications().SendNotification(In(1), "channel_a");
    auto pixel = [] {
        engine::Renderer::Render();
        return engine::Renderer::offscreen()->GetPixel(270, 900);  // the card's middle, near the top
    };
    const engine::Color32 before = pixel();
    MoveWallClock(2);
    Step();
    const engine::Color32 during = pixel();
    EXPECT_NE(before, during);
    // Being different is not enough: high red and green values show that the light card itself
    // covers the pixel.
    EXPECT_GT(during.r, 200);
    EXPECT_GT(during.g, 200);
    engine::Runtime::StepSeconds(3.1);
    // The pixel returns to exactly its earlier colour once the three seconds are over, so the
    // toast leaves nothing behind.
    EXPECT_EQ(pixel(), before);
    // The renderer is shared by the whole process, so it is shut down here and not left running
    // for the next test.
    engine::Renderer::Shutdown();
}

}  // namespace
