// The come-back reminder: two channels, one reminder 24 hours ahead per launch, never two across
// launches, and none from an empty text set.
#include "NotificationFixture.h"
#include "services/notifications/NotificationManager.h"

namespace {

// Launches the come-back manager, whose start registers its channels and schedules one reminder
// from the Spin text set. LaunchManager creates it and steps once, after which the device's
// schedule can be read; no console and no play count are involved. The reminder's identifier has
// to outlast a relaunch, because the next start uses it to clear the old reminder before
// scheduling a new one. The relaunch tests therefore compare device records with
// identifierOpenApp.
class NotificationManagerTest : public NotificationTest {
protected:
    NotificationManager* LaunchManager() {
        NotificationManager* manager = CreateNotificationManager();
        Step();
        return manager;
    }
};

TEST_F(NotificationManagerTest, RegistersTheTwoChannelsInOrder) {
    LaunchManager();
    const auto& channels = Notifications().Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].Id, "channel_lucky");
    EXPECT_EQ(channels[0].Name, "Spin Channel");
    EXPECT_EQ(channels[0].Description, "Spin notifications");
    EXPECT_EQ(channels[1].Id, "channel_open_app");
    EXPECT_EQ(channels[1].Name, "Open App Channel");
    EXPECT_EQ(channels[1].Description, "Open App notifications");
    for (const auto& c : channels) EXPECT_EQ(c.importance, platform::Importance::Default);
}

TEST_F(NotificationManagerTest, OneComeBackReminderADayAheadPerLaunchAndNeverTwo) {
    // The same texts the manager draws from. The test does not rely on which title or content is
    // drawn, only on both being in the Spin lists.
    const auto data = LoadDataNotification();
    ASSERT_TRUE(data);
    const DataNoti& spin = data->DictDataNoti.at(TypeNoti::Spin);
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        // The first pass uses the launch already made by SetUp.
        if (launch > 0) {
            Relaunch();
            // Three hours later the previous reminder is still 21 hours away, so without
            // replacement it would be listed beside the new one.
            MoveWallClock(3 * 3600);
        }
        NotificationManager* manager = LaunchManager();
        const auto scheduled = Scheduled();
        ASSERT_EQ(scheduled.size(), 1u);
        const auto& reminder = scheduled.front();
        EXPECT_EQ(reminder.id, manager->identifierOpenApp);
        EXPECT_EQ(reminder.channel, "channel_open_app");
        EXPECT_EQ(reminder.notification.FireTime, FromNow(24 * 3600));
        EXPECT_EQ(reminder.notification.SmallIcon, "icon_small");
        EXPECT_EQ(reminder.notification.LargeIcon, "icon_large");
        EXPECT_NE(std::find(spin.ListTitles.begin(), spin.ListTitles.end(), reminder.notification.Title),
                  spin.ListTitles.end());
        EXPECT_NE(std::find(spin.ListContents.begin(), spin.ListContents.end(), reminder.notification.Text),
                  spin.ListContents.end());
    }
}

TEST_F(NotificationManagerTest, AfterADeliveredReminderTheNextLaunchSchedulesAFreshOne) {
    // Permission is granted from the start, so the reminder counts as shown when its time comes;
    // the test depends on the Delivered status below.
    settings.permissions.grantedAtStart = {platform::permission::kNotifications};
    UseDevice(settings);
    LaunchManager();
    // Kept by value, since the relaunch and the next start bring a new manager with a new
    // identifier.
    const int first = Scheduled().front().id;
    MoveWallClock(25 * 3600);  // the app stayed closed past the reminder, which the device showed
    Relaunch();
    ASSERT_EQ(Notifications().CheckScheduledNotificationStatus(first),
              platform::NotificationStatus::Delivered);
    NotificationManager* manager = LaunchManager();
    // The new launch also removes the reminder that was already shown: the device no longer knows
    // its id.
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(first), platform::NotificationStatus::Unknown);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_NE(manager->identifierOpenApp, first);
    EXPECT_EQ(Scheduled().front().notification.FireTime, FromNow(24 * 3600));
}

TEST_F(NotificationManagerTest, AnEmptyTextSetGivesNoReminder) {
    engine::testing::LogCapture logs;
    auto* object = engine::GameObject::Create("NotificationManager");
    auto* manager = object->AddComponent<NotificationManager>();
    // Set between adding the component and the first step, so the manager starts with this set.
    manager->data = std::make_shared<DataNotification>();
    // Indexing creates the Spin entry with one title and no contents. A reminder needs both, so
    // half a set counts as empty.
    manager->data->DictDataNoti[TypeNoti::Spin].ListTitles = {"only a title"};
    Step();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_NE(logs.Text().find("Spin text set"), std::string::npos);
    // With no data at all, a direct request has to return without scheduling anything.
    manager->data = nullptr;
    manager->SendNotiLuckyWheel();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationManagerTest, TheLuckyWheelReminderUsesItsOwnChannelAndId) {
    NotificationManager* manager = LaunchManager();
    manager->SendNotiLuckyWheel();
    // The second call replaces the first, so two entries remain: the launch's come-back reminder
    // and one lucky wheel reminder.
    manager->SendNotiLuckyWheel();
    const auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_NE(manager->identifierSpin, manager->identifierOpenApp);
    EXPECT_EQ(Notifications().CheckScheduledNotificationStatus(manager->identifierSpin),
              platform::NotificationStatus::Scheduled);
    int onLucky = 0;
    // Each comparison adds 1 or 0, which counts the entries on the lucky channel.
    for (const auto& r : scheduled) onLucky += r.channel == "channel_lucky";
    EXPECT_EQ(onLucky, 1);
}

}  // namespace
