#pragma once
// The device's local-notification service: channels, notifications scheduled at a local date-time,
// their status, update and cancel. Delivery happens when the wall clock passes a notification's fire
// time, whether the app is covered or not: with the notification permission it is displayed (a small
// toast in the window, and the delivered list, as the status bar holds it), without it it is dropped.
// Listeners (the queue manager) hear of each delivery on the main thread. The scheduled and delivered
// notifications, the channels and the id counter live in notification_queue.json in the data
// directory, written atomically at every change, so they survive the app as a phone's do.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "platform/device/DeviceStandInSettings.h"

namespace engine {
class Painter;
}

namespace platform {

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    Importance importance = Importance::Default;
};

struct DeviceNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::optional<int> Number;  // the badge
    engine::DateTime FireTime;  // local
};

struct DeviceNotificationRecord {
    int id = 0;
    std::string channel;
    DeviceNotification notification;
};

class NotificationService {
public:
    // An empty store path keeps everything in memory. `mayDisplay` tells whether the player allows
    // notifications at the moment of a delivery.
    NotificationService(NotificationsStandIn settings, std::string storePath,
                        std::function<bool()> mayDisplay);
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    void RegisterNotificationChannel(const NotificationChannel& channel);  // same id: replaced
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // A new id (from 1 up), or 0 when the channel is not registered (nothing is scheduled).
    int SendNotification(const DeviceNotification& notification, const std::string& channelId);
    // Schedules under a given id, replacing whatever holds it; false for an unknown channel or id <= 0.
    bool SendNotificationWithExplicitID(const DeviceNotification& notification, const std::string& channelId,
                                        int id);
    // New content and fire time for a scheduled notification; false when it is not scheduled.
    bool UpdateScheduledNotification(int id, const DeviceNotification& notification,
                                     const std::string& channelId);
    NotificationStatus CheckScheduledNotificationStatus(int id) const;
    // Takes a scheduled or delivered notification away (nothing when there is none).
    void CancelNotification(int id);
    void CancelAllNotifications();

    // Soonest first.
    std::vector<DeviceNotificationRecord> ScheduledNotifications() const;
    // Oldest first; the newest kDeliveredKept are kept, as a status bar would hold them.
    const std::vector<DeviceNotificationRecord>& DeliveredNotifications() const { return delivered_; }
    static constexpr size_t kDeliveredKept = 24;

    // Called on the main thread after each delivery with the id and whether it was displayed.
    using DeliveryListener = std::function<void(int id, bool displayed)>;
    int AddDeliveryListener(DeliveryListener listener) {
        return deliveryEvent_->AddListener(std::move(listener));
    }
    // Dropped once `owner` is destroyed.
    int AddDeliveryListener(const engine::Object* owner, DeliveryListener listener) {
        return deliveryEvent_->AddListener(owner, std::move(listener));
    }
    void RemoveDeliveryListener(int listenerId) { deliveryEvent_->RemoveListener(listenerId); }

    // The toast in the window, if one is up (tests).
    std::optional<DeviceNotificationRecord> ToastShowing() const;

    // Delivers what is due now; a frame system calls it (in every frame, covered or not).
    void Deliver();
    // Installs that frame system (again after Runtime::Reset removed it).
    void EnsureTicking();

private:
    struct Scheduled {
        DeviceNotificationRecord record;
        int64_t fireUnix = 0;
    };
    struct Toast {
        DeviceNotificationRecord record;
        double shownAt = -1;  // monotonic; -1 until it reaches the front of the queue
    };

    bool HasChannel(const std::string& id) const;
    void Schedule(const DeviceNotification& notification, const std::string& channelId, int id);
    void AddDelivered(const DeviceNotificationRecord& record);
    void ShowToast(const DeviceNotificationRecord& record);
    void UpdateToasts();
    void DrawToast(engine::Painter& painter) const;
    void Notify(int id, bool displayed);
    void Load();
    // The queue is written once at the end of a frame that changed it (a start schedules several
    // notifications at once, and each durable write waits for the disk), or when the service goes.
    void Save() { savePending_ = true; }
    void WritePending();
    void Write() const;

    NotificationsStandIn settings_;
    std::string storePath_;
    bool savePending_ = false;
    std::function<bool()> mayDisplay_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    std::vector<DeviceNotificationRecord> delivered_;
    int nextId_ = 1;
    // Shared with the notices in flight, which skip listeners that are gone by the time they run.
    std::shared_ptr<engine::Event<int, bool>> deliveryEvent_ = std::make_shared<engine::Event<int, bool>>();
    std::vector<Toast> toasts_;
    int toastLayer_ = 0;
    int system_ = 0;
};

}  // namespace platform
