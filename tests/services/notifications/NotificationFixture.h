#pragma once
// A launch with the notification console placed as the master scene places it, and its files kept in a
// scratch data directory so that a relaunch reads them back.
#include "services/device/DeviceServiceFixture.h"
#include "services/notifications/NotificationConsole.h"
#include "services/notifications/NotificationHelper.h"
#include "services/notifications/NotificationObjects.h"

class NotificationTest : public DeviceServiceTest {
protected:
    void SetUp() override {
        DeviceServiceTest::SetUp();
        UseDataDirectory();
    }

    // The console of this launch, after its start (and the permission dialog, when it asked).
    NotificationConsole* LaunchConsole(int plays = 2) {
        PlayerData().SetPlayTimes(plays);
        NotificationConsole* console = CreateNotificationConsole();
        Step();
        SettleDialogs();
        return console;
    }
    static std::vector<platform::DeviceNotificationRecord> Scheduled() {
        return Notifications().ScheduledNotifications();
    }
    static engine::DateTime FromNow(int64_t seconds) {
        return engine::DateTime::FromUnixLocal(engine::Clock::NowUnix() + seconds);
    }
    // Requests a reminder and lets its file read finish.
    static void SendAndSettle(Message message, int64_t inSeconds) {
        NotificationHelper::SendNotificationMessage(message, FromNow(inSeconds));
        Step(2);
    }
};
