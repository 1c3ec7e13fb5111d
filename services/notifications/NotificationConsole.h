#pragma once
// The scene object that owns the device's notification-queue manager. It initialises the manager
// only for players who have played enough ("notification_prompt_mini_lumora" plays or more), which
// asks for the notification permission, and schedules and cancels through it.
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "platform/notifications/NotificationQueueManager.h"

class NotificationConsole : public engine::Behaviour {
public:
    static inline engine::Ref<NotificationConsole> Instance;  // the one live console
    engine::Ref<platform::NotificationQueueManager> manager;  // placed with it
    bool updatePendingNotifications = false;                  // the pending list changed; nothing reads it

    static constexpr const char* kChannelId = "notifications";
    static constexpr const char* kChannelName = "Notifications";
    static constexpr const char* kChannelDescription = "Game notifications";
    static constexpr const char* kPromptKey = "notification_prompt_mini_lumora";
    static constexpr int kPromptDefault = 2;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // The pending record, or null when the manager made no notification (not initialised).
    platform::PendingRecord SendNotification(const std::string& title, const std::string& body,
                                             const engine::DateTime& deliveryTime,
                                             std::optional<int> badgeNumber = std::nullopt,
                                             bool reschedule = false);
    void CancelPendingNotificationItem(const platform::PendingRecord& pending);

private:
    void OnDelivered(const platform::PendingRecord& pending);
    void OnExpired(const platform::PendingRecord& pending);

    int deliveredListener_ = 0;
    int expiredListener_ = 0;
    engine::Ref<platform::NotificationQueueManager> listenedTo_;
};
