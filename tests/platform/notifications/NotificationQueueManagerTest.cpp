// The queue manager: the initialise gate, scheduling, its pending file (atomic, survives a relaunch,
// a damaged one is dropped), delivered and expired notices, and settling on the return to the
// foreground.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/FileStore.h"
#include "platform/device/DeviceFixture.h"
#include "platform/notifications/NotificationQueueManager.h"

using platform::NotificationQueueManager;
using platform::PendingRecord;

namespace {

// Drives NotificationQueueManager against the simulated device and checks three things against
// each other: the manager's pending list, the file it is kept in, and the device's own queue. A
// test normally calls Initialize, schedules through the helper, then moves the wall clock, steps
// frames or relaunches. Initialize is left to each test, because nothing can be scheduled before
// it and because it reads the pending file. After a relaunch it has to be called again on the new
// manager.
class NotificationQueueManagerTest : public DeviceTest {
protected:
    // The order matters: the grant goes into the settings before the base class sets up the
    // device, and the data directory is in place before a manager exists.
    void SetUp() override {
        settings.permissions.grantedAtStart = {platform::permission::kNotifications};
        DeviceTest::SetUp();
        UseDataDirectory();
        CreateManager();
    }
    // The manager of the previous launch is gone afterwards, so the pointer is renewed here.
    // Records fetched earlier belong to the old launch.
    void Relaunch() override {
        DeviceTest::Relaunch();
        CreateManager();
    }
    void CreateManager() {
        // The game object owns the component; this is only a plain pointer to it.
        manager = engine::GameObject::Create("console")->AddComponent<NotificationQueueManager>();
    }
    void Initialize() { manager->Initialize({{"notifications", "Notifications", "Game notifications"}}); }

    // Passes on the null that CreateNotification gives before Initialize. The delivery time counts
    // from the wall clock, so MoveWallClock makes it due without stepping through the time.
    PendingRecord Schedule(const std::string& title, int64_t inSeconds) {
        auto n = manager->CreateNotification();
        if (!n) return nullptr;
        n->Title = title;
        n->Body = "body of " + title;
        n->DeliveryTime = engine::DateTime::FromUnixLocal(engine::Clock::NowUnix() + inSeconds);
        return manager->ScheduleNotification(n);
    }
    // Reads the file as raw bytes, because the tests cut and extend it by single bytes. A file
    // that cannot be opened gives an empty string.
    std::string PendingFile() const {
        std::ifstream in(dir / NotificationQueueManager::kPendingFileName, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    NotificationQueueManager* manager = nullptr;
};

TEST_F(NotificationQueueManagerTest, NothingWorksBeforeInitialize) {
    engine::testing::LogCapture logs;
    EXPECT_EQ(manager->CreateNotification(), nullptr);
    EXPECT_FALSE(manager->CancelNotification(1));
    EXPECT_NE(logs.Text().find("Must call Initialize() first."), std::string::npos);
    EXPECT_TRUE(Notifications().ScheduledNotifications().empty());
}

TEST_F(NotificationQueueManagerTest, InitializeAsksForThePermissionOnce) {
    // The fixture has already granted the permission, so the device must start again with the
    // changed settings before Initialize has anything to ask for.
    settings.permissions.grantedAtStart.clear();
    Relaunch();
    Initialize();
    // Called while the first dialog is still up; it must not queue a second request.
    Initialize();
    EXPECT_EQ(Permissions().Requests(), std::vector<std::string>{platform::permission::kNotifications});
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    ASSERT_TRUE(SettleDialogs());
    EXPECT_TRUE(Permissions().HasUserAuthorizedPermission(platform::permission::kNotifications));
}

TEST_F(NotificationQueueManagerTest, ScheduledRecordsAreKeptInTheFileAcrossALaunch) {
    Initialize();
    auto record = Schedule("Reminder", 3600);
    ASSERT_TRUE(record);
    const int id = record->Notification->Id.value();
    // The returned record is the one the manager holds, so a change made through it ends up in the
    // file.
    record->Notification->BadgeNumber = 3;
    record->Reschedule = true;  // set after scheduling, as the console does
    Step();                     // the end of the frame writes the changed record
    ASSERT_EQ(Notifications().CheckScheduledNotificationStatus(id), platform::NotificationStatus::Scheduled);
    // The name with ".tmp" is the intermediate file of a write; if it were still there, a write
    // would not have been completed.
    EXPECT_FALSE(engine::FileStore(dir.Path())
                     .Exists(std::string(NotificationQueueManager::kPendingFileName) + ".tmp"));

    Relaunch();
    Initialize();
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    const auto& restored = *manager->PendingNotifications().front();
    EXPECT_EQ(restored.Notification->Id, id);
    EXPECT_EQ(restored.Notification->Title, "Reminder");
    EXPECT_EQ(restored.Notification->BadgeNumber, 3);
    EXPECT_TRUE(restored.Reschedule);
    // Comparing addresses shows that the lookup gives the listed record itself and not a copy, so
    // edits through either reach the file.
    EXPECT_EQ(manager->FindPending(id).get(), manager->PendingNotifications().front().get());
}

TEST_F(NotificationQueueManagerTest, ADamagedFileIsDroppedNotFatal) {
    Initialize();
    Schedule("one", 3600);
    Schedule("two", 7200);
    // Read with no frame in between: scheduling writes the file by itself and does not wait for
    // the end of the frame.
    const std::string good = PendingFile();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // All four are derived from or compared with a valid file. The third holds the complete list
    // plus one byte, so a reader that stops after the last record without checking for the end
    // would wrongly accept it.
    const Case cases[] = {{"not ours", "hello"},
                          {"cut short", good.substr(0, good.size() - 5)},
                          {"trailing bytes", good + "x"},
                          {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(NotificationQueueManager::Deserialize(c.bytes, error));
        EXPECT_FALSE(error.empty());
        // The bytes are placed between the relaunch and Initialize. That way nothing from the
        // earlier launch can overwrite them, and Initialize is the call that finds them.
        Relaunch();
        std::ofstream(dir / NotificationQueueManager::kPendingFileName, std::ios::binary) << c.bytes;
        engine::testing::LogCapture logs;
        Initialize();
        EXPECT_TRUE(manager->PendingNotifications().empty());
        EXPECT_NE(logs.Text().find(NotificationQueueManager::kPendingFileName), std::string::npos);
    }
    std::string error;
    // The undamaged bytes still give both records, so the failures above come from the damage and
    // not from the format.
    EXPECT_EQ(NotificationQueueManager::Deserialize(good, error)->size(), 2u);
}

// A disk that refuses the file (full, or a folder in its place) is asked again after a wait that
// grows, not every frame, and said once; the list lands as soon as the disk takes it.
TEST_F(NotificationQueueManagerTest, AFailingWriteBacksOffAndLandsOnceTheDiskTakesIt) {
    const auto file = dir.Path() / NotificationQueueManager::kPendingFileName;
    // A directory under the file's name makes each write fail.
    std::filesystem::create_directory(file);
    Initialize();
    engine::testing::LogCapture logs;
    // Scheduling succeeds even though the list cannot be stored; the record lives in memory until
    // a write gets through.
    ASSERT_TRUE(Schedule("Reminder", 3600));
    engine::Runtime::StepSeconds(8);
    EXPECT_GE(manager->FailedWrites(), 2);
    // Eight seconds are about 480 frames, so a retry in each frame would go far beyond this bound,
    // while the lower bound shows that retrying does happen.
    EXPECT_LE(manager->FailedWrites(), 20) << "eight seconds of frames";
    // One line per attempt at the most (the file store says each), and the retrying said once.
    EXPECT_LE(logs.entries.size(), static_cast<size_t>(manager->FailedWrites()) + 1) << logs.Text();
    const std::string text = logs.Text();
    // First and last occurrence being equal means at most one. Both searches would also agree if
    // the text were absent, which the next check rules out.
    EXPECT_EQ(text.find("trying again"), text.rfind("trying again")) << text;
    EXPECT_NE(text.find("trying again"), std::string::npos) << text;

    std::filesystem::remove(file);
    engine::Runtime::StepSeconds(6);  // longer than the longest wait
    EXPECT_NE(PendingFile().find("Reminder"), std::string::npos);
    const int failed = manager->FailedWrites();
    engine::Runtime::StepSeconds(1);
    // After a successful write the attempts stop, so the count stands still for another second.
    EXPECT_EQ(manager->FailedWrites(), failed);
}

TEST_F(NotificationQueueManagerTest, ADeliveredOneLeavesTheListAndIsAnnounced) {
    Initialize();
    std::vector<std::string> notices;
    manager->LocalNotificationDelivered.AddListener(
        [&](PendingRecord r) { notices.push_back("delivered " + r->Notification->Title); });
    manager->LocalNotificationExpired.AddListener(
        [&](PendingRecord r) { notices.push_back("expired " + r->Notification->Title); });
    Schedule("shown", 60);
    MoveWallClock(61);
    // Two frames: the device delivers in the first, and the notice reaches listeners in the next.
    Step(2);
    // Without the permission the device drops it: expired.
    Permissions().SetAnswer("notifications", platform::PermissionAnswer::Deny);
    // Scheduling is still accepted without the permission; it takes effect only at delivery time.
    Schedule("dropped", 60);
    MoveWallClock(61);
    Step(2);
    EXPECT_EQ(notices, (std::vector<std::string>{"delivered shown", "expired dropped"}));
    EXPECT_TRUE(manager->PendingNotifications().empty());
    std::string error;
    // An empty list is still written as a valid file. A file of zero bytes would be rejected as
    // damaged.
    EXPECT_TRUE(NotificationQueueManager::Deserialize(PendingFile(), error)->empty());
}

TEST_F(NotificationQueueManagerTest, TheForegroundSettlesTheListAgainstTheDevice) {
    Initialize();
    auto lost = Schedule("lost by the device", 7200);
    auto missed = Schedule("missed", 60);
    std::vector<std::string> expired;
    manager->LocalNotificationExpired.AddListener(
        [&](PendingRecord r) { expired.push_back(r->Notification->Title); });
    // The device's queue is cleared behind the app's back, and time passes while it is covered.
    Notifications().CancelAllNotifications();
    engine::Runtime::SetSuspended(true);
    MoveWallClock(120);
    // The list is settled inside this call, as no frame is stepped before the checks. At 120 s
    // "missed" is 60 s overdue and expires, while "lost by the device" has 7080 s left and is
    // scheduled again.
    engine::Runtime::SetSuspended(false);
    EXPECT_EQ(expired, std::vector<std::string>{"missed"});
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    const int id = lost->Notification->Id.value();
    // It comes back under its old id, so an id the game has kept remains valid.
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(id), platform::NotificationStatus::Scheduled);
    EXPECT_EQ(Notifications().ScheduledNotifications().front().notification.Title, "lost by the device");
}

}  // namespace
