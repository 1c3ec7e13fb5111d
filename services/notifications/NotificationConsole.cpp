/*
 * Keeps one live console and passes reminders through it to the queue manager. Awake claims
 * Instance, Start initialises the manager once the play count is high enough, and the two event
 * listeners live from enable to disable. Sending and cancelling give up without a log line when
 * the manager is missing or refuses, and flag the pending list as changed only on success.
 */
#include "services/notifications/NotificationConsole.h"

#include "core/helpers/StringFormat.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/util/Log.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

using engine::Log;

void NotificationConsole::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // A manager that is already assigned is kept; otherwise one is looked for on the same object.
    if (!manager) manager = GetComponent<platform::NotificationQueueManager>();
}

void NotificationConsole::Start() {
    // A duplicate turned away by Awake must not initialise a manager of its own.
    if (Instance.get() != this || !manager) return;
    const int prompt = BrisvelRemoteConfig::GetIntConfig(kPromptKey, kPromptDefault);
    // The master scene always holds the player data; without it the player counts as a first-timer.
    const int plays = PlayerDataManager::Instance ? PlayerDataManager::Instance->GetPlayTimes() : 1;
    // With the default prompt of 2, a player at 1 play gets the warning and a player at 2 gets the
    // manager initialised.
    if (plays >= prompt) {
        manager->Initialize({{kChannelId, kChannelName, kChannelDescription, platform::Importance::Default}});
    } else {
        // The test is "at least prompt", so the text says "more than prompt - 1": for 2 it reads
        // "more than 1 times".
        Log::Warn("{}", StringFormat::Format(
                            "Player must play more than {0} times to initialize notification", prompt - 1));
    }
}

void NotificationConsole::OnEnable() {
    // A set listenedTo_ means the listeners are attached, so a repeated enable does not add them
    // twice and have each event handled twice.
    if (!manager || listenedTo_) return;
    listenedTo_ = manager;
    deliveredListener_ = manager->LocalNotificationDelivered.AddListener(
        [this](const platform::PendingRecord& pending) { OnDelivered(pending); });
    expiredListener_ = manager->LocalNotificationExpired.AddListener(
        [this](const platform::PendingRecord& pending) { OnExpired(pending); });
}

void NotificationConsole::OnDisable() {
    // The listeners come off the manager they were added to, even if the manager field has been
    // pointed at another since.
    if (auto* listened = listenedTo_.get()) {
        listened->LocalNotificationDelivered.RemoveListener(deliveredListener_);
        listened->LocalNotificationExpired.RemoveListener(expiredListener_);
    }
    listenedTo_ = nullptr;
}

void NotificationConsole::OnDestroy() {
    // Only the holder clears the slot, so the end of a duplicate leaves the live console
    // reachable.
    if (Instance.get() == this) Instance = nullptr;
}

void NotificationConsole::OnApplicationFocus(bool focused) {
    if (focused) updatePendingNotifications = true;
}

void NotificationConsole::OnDelivered(const platform::PendingRecord& pending) {
    updatePendingNotifications = true;
    Log::Info("Notification with title \"{}\" was delivered.", pending->Notification->Title);
}

void NotificationConsole::OnExpired(const platform::PendingRecord& pending) {
    Log::Info("Notification with title \"{}\" expired and was not displayed.", pending->Notification->Title);
}

platform::PendingRecord NotificationConsole::SendNotification(const std::string& title,
                                                              const std::string& body,
                                                              const engine::DateTime& deliveryTime,
                                                              std::optional<int> badgeNumber,
                                                              bool reschedule) {
    if (!manager) return nullptr;
    auto notification = manager->CreateNotification();
    if (!notification) return nullptr;
    notification->Title = title;
    notification->Body = body;
    if (badgeNumber) notification->BadgeNumber = badgeNumber;
    notification->DeliveryTime = deliveryTime;
    auto pending = manager->ScheduleNotification(notification);
    if (!pending) return nullptr;
    // Reschedule belongs to the pending record, which exists only once the manager has accepted
    // the notification, so it cannot be set with the other fields.
    pending->Reschedule = reschedule;
    updatePendingNotifications = true;
    Log::Info("{}", StringFormat::Format("Queued event with ID \"{0}\" at {1}", notification->Id.value_or(0),
                                         deliveryTime.ToString()));
    return pending;
}

void NotificationConsole::CancelPendingNotificationItem(const platform::PendingRecord& pending) {
    if (!manager || !pending) return;
    const int id = pending->Notification->Id.value_or(0);
    // A refused cancel leaves the flag and the log untouched.
    if (!manager->CancelNotification(id)) return;
    updatePendingNotifications = true;
    Log::Info("{}", StringFormat::Format("Cancelled notification with ID \"{0}\"", id));
}
