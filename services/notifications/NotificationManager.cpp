/*
 * Start reads back the ids of the last reminders, registers the channels, then renews the open-app
 * reminder. The order matters: SendReminder chooses between updating and sending by the status of
 * the stored id, and it posts to a channel that must exist by then.
 */
#include "services/notifications/NotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/device/Device.h"

void NotificationManager::Start() {
    identifierSpin = engine::Prefs::GetInt(kIdentifierSpinKey, 0);
    identifierOpenApp = engine::Prefs::GetInt(kIdentifierOpenAppKey, 0);
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
    auto& notifications = platform::Device::Notifications();
    notifications.RegisterNotificationChannel(luckyChanel);
    notifications.RegisterNotificationChannel(openAppChanel);
}

void NotificationManager::SendNotiOpenApp() {
    SendReminder(identifierOpenApp, kIdentifierOpenAppKey, openAppChanel.Id);
}

void NotificationManager::SendNotiLuckyWheel() {
    SendReminder(identifierSpin, kIdentifierSpinKey, luckyChanel.Id);
}

// The identifier is a reference to the member, so a new id reaches the field as well as the
// preference under storedKey.
void NotificationManager::SendReminder(int& identifier, const char* storedKey, const std::string& channel) {
    // Both reminders read the Spin set; the Open_App set is authored but not used.
    const DataNoti* texts = nullptr;
    if (data)
        if (auto it = data->DictDataNoti.find(TypeNoti::Spin); it != data->DictDataNoti.end())
            texts = &it->second;
    if (!texts || texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::Log::Error("NotificationManager: the Spin text set has no title or no content; no reminder");
        return;
    }
    platform::DeviceNotification notification;
    // Title and content are drawn independently, so any title can meet any content: 3 titles and 4
    // contents make 12 pairs.
    notification.Title = engine::Random::Pick(texts->ListTitles);
    notification.Text = engine::Random::Pick(texts->ListContents);
    notification.SmallIcon = "icon_small";
    notification.LargeIcon = "icon_large";
    // The delay counts from this call: a launch at 10:00 aims at 10:00 the next day, and another
    // at 18:00 moves the reminder to 18:00.
    notification.FireTime = engine::DateTime::FromUnixLocal(engine::Clock::NowUnix() + kReminderDelaySeconds);

    auto& device = platform::Device::Notifications();
    switch (device.CheckScheduledNotificationStatus(identifier)) {
        case platform::NotificationStatus::Scheduled:
            // The reminder keeps its id, so there is nothing to store.
            device.UpdateScheduledNotification(identifier, notification, channel);
            return;
        case platform::NotificationStatus::Delivered:
            // The last one has been shown; it goes from the status bar and a new one takes its place,
            // so every launch leaves one reminder ahead.
            device.CancelNotification(identifier);
            [[fallthrough]];
        case platform::NotificationStatus::Unknown:
            identifier = device.SendNotification(notification, channel);
            // Without the stored id the next launch could not recognise this reminder and would
            // add a second one.
            engine::Prefs::SetInt(storedKey, identifier);
            return;
        // Any other status leaves the reminder and the stored id as they are.
        default:
            return;
    }
}
