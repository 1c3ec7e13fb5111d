#pragma once
// Registers the game's two notification channels when it starts and keeps one come-back reminder
// scheduled 24 hours ahead, its title and body drawn from the Spin text set. Placed in a scene; it
// does not create itself. The ids of its reminders are kept in the preferences, so the reminder of
// an earlier launch is moved on, not joined by a second one.
#include <memory>

#include "core/helpers/Singleton.h"
#include "platform/notifications/NotificationService.h"
#include "services/notifications/DataNotification.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    int identifierSpin = 0;
    int identifierOpenApp = 0;
    platform::NotificationChannel luckyChanel{"channel_lucky", "Spin Channel", "Spin notifications",
                                              platform::Importance::Default};
    platform::NotificationChannel openAppChanel{"channel_open_app", "Open App Channel",
                                                "Open App notifications", platform::Importance::Default};
    std::shared_ptr<DataNotification> data;

    static constexpr const char* kIdentifierSpinKey = "NotificationManager_identifierSpin";
    static constexpr const char* kIdentifierOpenAppKey = "NotificationManager_identifierOpenApp";
    static constexpr int64_t kReminderDelaySeconds = 24 * 60 * 60;

    void Start() override;
    void InitNotiChanel();
    void SendNotiOpenApp();
    void SendNotiLuckyWheel();  // nothing calls it

private:
    // Schedules, moves on or replaces the reminder held in `identifier` on `channel`.
    void SendReminder(int& identifier, const char* storedKey, const std::string& channel);
};
