/*
 * SendNotificationMessage cancels the message's earlier reminder at once, then starts a routine on
 * the console that reads the text on a later frame and schedules the new one. The map of pending
 * records serves repeats within a run; the id stored in the preferences serves the first request
 * after a relaunch. If the routine then fails to find its text, the message is left with no
 * reminder, since the old one is already cancelled.
 */
#include "services/notifications/NotificationHelper.h"

#include "core/helpers/EnumNames.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "services/notifications/NotificationConsole.h"

using engine::Log;

namespace {

// The names become part of the preference keys, so changing one loses track of a reminder stored
// under the old name. A new Message needs an entry here and a larger count.
constexpr EnumNameTable<Message, 8> kMessageNames = {
    {Message::REPLAY, "REPLAY"},
    {Message::DAILY_REWARD, "DAILY_REWARD"},
    {Message::COMBO_DASH, "COMBO_DASH"},
    {Message::CAMPAIGN_2, "CAMPAIGN_2"},
    {Message::DAILY_CHALLENGE, "DAILY_CHALLENGE"},
    {Message::CAMPAIGN_1_DAY, "CAMPAIGN_1_DAY"},
    {Message::CAMPAIGN_15_MIN, "CAMPAIGN_15_MIN"},
    {Message::CAMPAIGN_7_DAY, "CAMPAIGN_7_DAY"},
};

// A reminder of `message` scheduled in an earlier run and still pending in the console's manager.
platform::PendingRecord PendingFromEarlierRun(Message message) {
    const std::string key = NotificationHelper::StoredIdKey(message);
    // Without this check a message that was never scheduled would be looked up as id 0, which
    // could match some other reminder.
    if (!engine::Prefs::HasKey(key)) return nullptr;
    NotificationConsole* console = NotificationConsole::Instance.get();
    if (!console || !console->manager) return nullptr;
    return console->manager->FindPending(engine::Prefs::GetInt(key, 0));
}

// The parameters are taken by value because the routine outlives the call that starts it:
// references to the caller's arguments would dangle after the first suspension.
engine::Routine ReadAndSchedule(Message message, engine::DateTime deliveryTime,
                                std::optional<NotificationHelper::FormatArgs> argsTitle,
                                std::optional<NotificationHelper::FormatArgs> args,
                                std::optional<int> badgeNumber, bool reschedule) {
    // The file lies in the application package: a request that completes on a later frame.
    auto request = engine::NextFrame();
    co_await request;
    const std::optional<std::string> text = engine::LoadText(NotificationHelper::kTextFile);
    if (!text) {
        Log::Error("{}: the request failed; reminder {} is not scheduled", NotificationHelper::kTextFile,
                   MessageName(message));
        co_return;
    }
    auto texts = NotificationHelper::ReadLine(*text, static_cast<int>(message));
    if (!texts) {
        Log::Error("{} has no line {} for {}; it is not scheduled", NotificationHelper::kTextFile,
                   static_cast<int>(message), MessageName(message));
        co_return;
    }
    // Without arguments the text is used unformatted, so any placeholders stay visible in it.
    if (argsTitle) texts->title = NotificationHelper::FormatText(texts->title, *argsTitle);
    if (args) texts->body = NotificationHelper::FormatText(texts->body, *args);
    // The console is fetched again because it may have been destroyed while the routine was
    // waiting.
    NotificationConsole* console = NotificationConsole::Instance.get();
    if (!console) co_return;
    // A second request for the message made before this one's file read finished has scheduled its
    // reminder meanwhile: this one replaces it too, so a message never has two.
    auto& pushed = NotificationHelper::PushedMessageID();
    if (auto scheduled = pushed.find(message); scheduled != pushed.end()) {
        console->CancelPendingNotificationItem(scheduled->second);
        pushed.erase(scheduled);
    }
    auto pending =
        console->SendNotification(texts->title, texts->body, deliveryTime, badgeNumber, reschedule);
    Log::Info("{}: {}", texts->title, texts->body);
    // A refused notification leaves neither a map entry nor a stored id, so the two go on naming
    // only reminders that were really scheduled.
    if (!pending) co_return;
    NotificationHelper::PushedMessageID()[message] = pending;
    engine::Prefs::SetInt(NotificationHelper::StoredIdKey(message), pending->Notification->Id.value_or(0));
}

}  // namespace

std::string MessageName(Message message) {
    return EnumName(kMessageNames, message);
}

// REPLAY is kept under "NotificationHelper_PushedMessageID_REPLAY".
std::string NotificationHelper::StoredIdKey(Message message) {
    return "NotificationHelper_PushedMessageID_" + MessageName(message);
}

std::map<Message, platform::PendingRecord>& NotificationHelper::PushedMessageID() {
    static std::map<Message, platform::PendingRecord> pushed;
    return pushed;
}

// The preferences stay as they are, so the next request for a message takes the path of a relaunch
// and finds its reminder by the stored id.
void NotificationHelper::ResetLaunchState() {
    PushedMessageID().clear();
}

void NotificationHelper::SendNotificationMessage(Message message, const engine::DateTime& deliveryTime,
                                                 const std::optional<FormatArgs>& argsTitle,
                                                 const std::optional<FormatArgs>& args,
                                                 std::optional<int> badgeNumber, bool reschedule) {
    // Recorded before anything can fail, so requests made without a console are listed too. Once
    // 1000 are held, further ones are dropped and the oldest stay.
    if (recordedCalls.size() < 1000) recordedCalls.push_back({message, deliveryTime, reschedule});
    NotificationConsole* console = NotificationConsole::Instance.get();
    auto& pushed = PushedMessageID();
    auto earlier = pushed.find(message);
    // The record from this run comes first; the stored id is consulted only when the map has no
    // entry.
    platform::PendingRecord previous =
        earlier != pushed.end() ? earlier->second : PendingFromEarlierRun(message);
    if (previous && console) {
        console->CancelPendingNotificationItem(previous);
        engine::Prefs::DeleteKey(StoredIdKey(message));
    }
    // Without a console nothing was cancelled and the stored id is kept, so a later request can
    // still find the old reminder through it.
    pushed.erase(message);
    if (!console) {
        Log::Error("no NotificationConsole: reminder {} is not scheduled", MessageName(message));
        return;
    }
    console->StartRoutine(ReadAndSchedule(message, deliveryTime, argsTitle, args, badgeNumber, reschedule));
}

std::optional<NotificationHelper::MessageTexts> NotificationHelper::ReadLine(const std::string& text,
                                                                             int line) {
    if (line < 0) return std::nullopt;
    size_t start = 0;
    for (int i = 0; i < line; ++i) {
        const size_t feed = text.find('\n', start);
        if (feed == std::string::npos) return std::nullopt;
        start = feed + 1;
    }
    // A file that ends with a line feed has no line after it (and an empty file has none at all).
    if (start >= text.size()) return std::nullopt;
    size_t end = text.find('\n', start);
    std::string content = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!content.empty() && content.back() == '\r') content.pop_back();  // a file saved with CR LF
    MessageTexts texts;
    const size_t comma = content.find(',');
    // Without a comma the position is npos, so substr takes the whole line as the title and the
    // body stays empty. An empty line between others therefore gives empty texts, not a missing
    // line.
    texts.title = content.substr(0, comma);
    if (comma != std::string::npos) {
        const size_t second = content.find(',', comma + 1);
        texts.body =
            content.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1);
    }
    return texts;
}

std::string NotificationHelper::FormatText(const std::string& text, const FormatArgs& args) {
    // Placeholders count from 0: a text whose highest is {1} needs two values, and with one given
    // 1 >= 1 holds, so it is returned unfilled.
    if (StringFormat::HighestIndex(text) >= static_cast<int>(args.size())) {
        Log::Error("\"{}\" needs more than the {} value(s) given; it is left as it is", text, args.size());
        return text;
    }
    return StringFormat::FormatList(text, args);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetNotifications() {
    // Both containers are static and outlive any scene, so they have to be emptied by hand.
    NotificationHelper::ResetLaunchState();
    NotificationHelper::recordedCalls.clear();
}
const engine::ResetHook kNotificationsReset{engine::ResetStage::Game, "notifications", ResetNotifications};
}  // namespace
