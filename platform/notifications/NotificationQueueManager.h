#pragma once
// The local-notification service's queue manager: a component the game places in a scene and
// initialises once. It creates notifications, schedules them on the device at a local date-time and
// keeps the list of those still pending in notifications.bin in the data directory (written
// atomically whenever the list or a record in it changes). It hears of deliveries from the device:
// a displayed one is "delivered", one the device could not display (notifications not allowed) has
// "expired". When the app comes back to the foreground it settles the list against the device and
// schedules again what the device no longer holds but is still due later.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "platform/notifications/NotificationService.h"

namespace platform {

class GameNotification {
public:
    std::optional<int> Id;  // assigned when scheduled
    std::string Title;
    std::string Body;
    std::string Group;
    std::optional<int> BadgeNumber;
    std::string SmallIcon = "icon_small";
    std::string LargeIcon = "icon_large";
    std::optional<engine::DateTime> DeliveryTime;  // local
    bool Scheduled = false;
    std::string ChannelId;  // the manager's default channel unless set
};

struct PendingNotification {
    std::shared_ptr<GameNotification> Notification;
    bool Reschedule = false;
};

using PendingRecord = std::shared_ptr<PendingNotification>;

class NotificationQueueManager : public engine::Behaviour {
public:
    static constexpr const char* kPendingFileName = "notifications.bin";
    static constexpr const char* kNotInitialized = "Must call Initialize() first.";

    bool Initialized() const { return initialized_; }
    // Registers the channels (the first is the default), asks for the notification permission and
    // takes up the pending list an earlier run left. Later calls do nothing.
    void Initialize(const std::vector<NotificationChannel>& channels);

    // Null, with the error kNotInitialized, before Initialize.
    std::shared_ptr<GameNotification> CreateNotification();
    // Schedules at the notification's DeliveryTime; null (and the reason logged) before Initialize or
    // without a delivery time. A notification that already has an id is scheduled again under it.
    PendingRecord ScheduleNotification(const std::shared_ptr<GameNotification>& notification);
    // False, with the error kNotInitialized, before Initialize.
    bool CancelNotification(int id);
    void CancelAllNotifications();

    const std::vector<PendingRecord>& PendingNotifications() const { return pending_; }
    // Writes of the pending list that failed this run (a full disk, a folder gone).
    int FailedWrites() const { return failedWrites_; }
    PendingRecord FindPending(int id) const;

    engine::Event<PendingRecord> LocalNotificationDelivered;
    engine::Event<PendingRecord> LocalNotificationExpired;

    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The file's contents (tests read and spoil it).
    static std::string Serialize(const std::vector<PendingRecord>& pending);
    static std::optional<std::vector<PendingRecord>> Deserialize(const std::string& bytes,
                                                                 std::string& error);

private:
    void OnDeviceDelivery(int id, bool displayed);
    void Settle();
    void Remove(const PendingRecord& record);
    void LoadPending();
    void SavePending();

    bool initialized_ = false;
    std::string defaultChannel_;
    std::vector<PendingRecord> pending_;
    std::string lastWritten_;
    int deliveryListener_ = 0;
    static constexpr double kFirstRetrySeconds = 0.05, kLongestRetrySeconds = 5.0;
    double retrySeconds_ = 0;  // 0: the last write landed
    double nextWriteAt_ = 0;   // on the monotonic clock
    int failedWrites_ = 0;
};

}  // namespace platform
