#pragma once
// The lobby list's campaign reminders. Each `Message` takes its title and body from one line of
// data/notification.csv (line n for the message of value n: the title, a comma, the body; a second
// comma ends the body) and is scheduled through the NotificationConsole. A message scheduled again
// replaces the reminder scheduled for it before, in this run or an earlier one: the id of the last
// reminder of each message is kept in the preferences, so a relaunch does not leave two.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/helpers/StringFormat.h"
#include "engine/core/Clock.h"
#include "platform/notifications/NotificationQueueManager.h"

// The value is also the message's line in notification.csv, counted from 0.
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

std::string MessageName(Message message);

class NotificationHelper {
public:
    using FormatArgs = std::vector<StringFormat::Arg>;
    static constexpr const char* kTextFile = "notification.csv";

    // The pending reminder last scheduled for each message; for the run of the app.
    static std::map<Message, platform::PendingRecord>& PushedMessageID();

    // A journal of the requests made (before any scheduling), for the screens' tests; capped.
    struct Request {
        Message message;
        engine::DateTime deliveryTime;
        bool reschedule = false;
    };
    static inline std::vector<Request> recordedCalls;
    static void ClearRecorded() { recordedCalls.clear(); }

    // Schedules `message` at `deliveryTime` (local), replacing the one scheduled for it earlier. The
    // text file is read asynchronously, so the reminder is scheduled in a later frame (or not at all:
    // a missing file, a line the file lacks, or no initialised console).
    static void SendNotificationMessage(Message message, const engine::DateTime& deliveryTime,
                                        const std::optional<FormatArgs>& argsTitle = std::nullopt,
                                        const std::optional<FormatArgs>& args = std::nullopt,
                                        std::optional<int> badgeNumber = std::nullopt,
                                        bool reschedule = false);

    struct MessageTexts {
        std::string title;
        std::string body;
    };
    // Line `line` of the file's text; nothing when the file has no such line.
    static std::optional<MessageTexts> ReadLine(const std::string& text, int line);
    // The text with its placeholders filled; the text as it stands when a placeholder has no value.
    static std::string FormatText(const std::string& text, const FormatArgs& args);
    // The preference that keeps the id of a message's last reminder.
    static std::string StoredIdKey(Message message);

    static void ResetLaunchState();  // tests: a new run
};
