#pragma once
// The campaign reminders the lobby list schedules as local notifications. The texts file, the
// notification console and the device queue come with the device services; until then a reminder is
// only remembered (the last one per message, as scheduling one replaces the one pending for the same
// message) and every request is recorded, so the list's scheduling can be checked without a device.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

class NotificationHelper {
public:
    // The value is also the reminder's line in "notification.csv", counted from 0.
    enum class Message : int {
        REPLAY = 0,
        DAILY_REWARD = 1,
        COMBO_DASH = 2,
        CAMPAIGN_2 = 3,
        DAILY_CHALLENGE = 4,
        CAMPAIGN_1_DAY = 5,
        CAMPAIGN_15_MIN = 6,
        CAMPAIGN_7_DAY = 7,
    };

    // Schedules `message` at the local `deliveryTime`, replacing the one scheduled for it earlier in
    // this run. The placeholders {0}, {1} ... of the title and the body take argsTitle and args.
    static void SendNotificationMessage(Message message, const engine::DateTime& deliveryTime,
                                        const std::vector<std::string>& argsTitle = {},
                                        const std::vector<std::string>& args = {},
                                        std::optional<int> badgeNumber = std::nullopt,
                                        bool reschedule = false);

    struct Pending {
        Message message = Message::REPLAY;
        engine::DateTime deliveryTime;
        bool reschedule = false;
        bool operator==(const Pending&) const = default;
    };
    // The reminder last scheduled for each message during this run.
    static inline std::map<Message, Pending> PushedMessageID;
    // Every request, in order.
    static inline std::vector<Pending> recordedCalls;
    static void ClearRecorded() {
        PushedMessageID.clear();
        recordedCalls.clear();
    }
};
