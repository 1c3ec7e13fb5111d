/*
 * Plays the device's side of notifications: it holds what is scheduled, delivers what falls due,
 * shows a toast for it and keeps its state in a JSON file. The constructor loads the file and adds
 * an overlay-phase step that runs Deliver and then WritePending. When its time comes an entry
 * moves from scheduled_ to delivered_, or is dropped if display is not allowed, and in both cases
 * the outcome is posted to the main thread for the listeners. Entries that fell due before the
 * start are sorted out while loading, without toast or post.
 */
#include "platform/notifications/NotificationService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/FileStore.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/device/DeviceOverlay.h"

namespace platform {
namespace {

// The number is left out when there is none, and FromJson tests for the key, so a badge of 0 and
// no badge stay apart in the file.
nlohmann::json ToJson(const DeviceNotificationRecord& r) {
    nlohmann::json json{{"id", r.id},
                        {"channel", r.channel},
                        {"title", r.notification.Title},
                        {"text", r.notification.Text},
                        {"small_icon", r.notification.SmallIcon},
                        {"large_icon", r.notification.LargeIcon},
                        {"fire_time", r.notification.FireTime.ToString()}};
    if (r.notification.Number) json["number"] = *r.notification.Number;
    return json;
}

// Null when the reader met a problem, the time does not parse or the id is not positive. A missing
// id reads as 0 and is refused that way.
std::optional<DeviceNotificationRecord> FromJson(const nlohmann::json& json, const std::string& source) {
    engine::JsonReader reader(json, source);
    DeviceNotificationRecord r;
    r.id = reader.Int("id", 0);
    r.channel = reader.String("channel", "");
    r.notification.Title = reader.String("title", "");
    r.notification.Text = reader.String("text", "");
    r.notification.SmallIcon = reader.String("small_icon", "");
    r.notification.LargeIcon = reader.String("large_icon", "");
    if (json.is_object() && json.contains("number")) r.notification.Number = reader.Int("number", 0);
    const auto fire = engine::DateTime::Parse(reader.String("fire_time", ""));
    if (!reader.Ok() || !fire || r.id <= 0) return std::nullopt;
    r.notification.FireTime = *fire;
    return r;
}

}  // namespace

// Load needs the path and mayDisplay_ in place, and it runs before the step is added, so the first
// Deliver already works on the stored entries.
NotificationService::NotificationService(NotificationsStandIn settings, std::string storePath,
                                         std::function<bool()> mayDisplay)
    : settings_(settings), storePath_(std::move(storePath)), mayDisplay_(std::move(mayDisplay)) {
    Load();
    EnsureTicking();
}

// Writes what is still waiting, then takes out the step and the toast layer, whose callbacks hold
// `this`.
NotificationService::~NotificationService() {
    WritePending();
    engine::Runtime::RemoveSystem(system_);
    if (toastLayer_) engine::Renderer::RemoveScreenLayer(toastLayer_);
}

// Does nothing while the runtime still has the step, and adds a new one if the runtime has dropped
// it.
void NotificationService::EnsureTicking() {
    if (system_ && engine::Runtime::HasSystem(system_)) return;
    // Deliver goes first so that what it changes can be written in the same frame.
    system_ = engine::Runtime::AddSystem(engine::Phase::Overlay, [this] {
        Deliver();
        WritePending();
    });
}

bool NotificationService::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == id; });
}

// A known id gets the new settings in its old place instead of a second entry.
void NotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

// The common end of the sending and updating calls, which have checked the channel and the id. The
// id is cleared from both lists first, so a delivered notification that is scheduled again counts
// as scheduled only.
void NotificationService::Schedule(const DeviceNotification& notification, const std::string& channelId,
                                   int id) {
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.record.id == id; });
    std::erase_if(delivered_, [id](const DeviceNotificationRecord& r) { return r.id == id; });
    scheduled_.push_back({{id, channelId, notification}, notification.FireTime.ToUnixLocal()});
    // Keeps new ids clear of explicit ones: with nextId_ at 12, id 40 moves it to 41, while id 5
    // leaves it at 12.
    nextId_ = std::max(nextId_, id + 1);
    Save();
}

// Returns 0 for an unknown channel, which the queue manager turns into a null record.
int NotificationService::SendNotification(const DeviceNotification& notification,
                                          const std::string& channelId) {
    if (!HasChannel(channelId)) {
        engine::Log::Error("notifications: no channel \"{}\"; the notification is dropped", channelId);
        return 0;
    }
    // Copied first, because Schedule moves nextId_ past it.
    const int id = nextId_;
    Schedule(notification, channelId, id);
    return id;
}

// Takes any positive id, whether or not it was given out here, and replaces the entry that holds
// it.
bool NotificationService::SendNotificationWithExplicitID(const DeviceNotification& notification,
                                                         const std::string& channelId, int id) {
    if (id <= 0 || !HasChannel(channelId)) {
        engine::Log::Error("notifications: cannot schedule id {} on channel \"{}\"", id, channelId);
        return false;
    }
    Schedule(notification, channelId, id);
    return true;
}

// Works only on an entry still waiting. For a delivered id it returns false, where
// SendNotificationWithExplicitID would schedule it anew.
bool NotificationService::UpdateScheduledNotification(int id, const DeviceNotification& notification,
                                                      const std::string& channelId) {
    if (CheckScheduledNotificationStatus(id) != NotificationStatus::Scheduled || !HasChannel(channelId))
        return false;
    Schedule(notification, channelId, id);
    return true;
}

// Unknown covers more than ids never used: cancelled ones, ones that were not displayed and
// delivered ones pushed out by the kDeliveredKept limit.
NotificationStatus NotificationService::CheckScheduledNotificationStatus(int id) const {
    for (const auto& s : scheduled_)
        if (s.record.id == id) return NotificationStatus::Scheduled;
    for (const auto& r : delivered_)
        if (r.id == id) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

void NotificationService::CancelNotification(int id) {
    const size_t before = scheduled_.size() + delivered_.size();
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.record.id == id; });
    std::erase_if(delivered_, [id](const DeviceNotificationRecord& r) { return r.id == id; });
    // The sizes differ only if the id was in one of the lists, so cancelling an unknown id asks
    // for no save.
    if (scheduled_.size() + delivered_.size() != before) Save();
}

// The channels and nextId_ stay, so numbering goes on from where it was.
void NotificationService::CancelAllNotifications() {
    scheduled_.clear();
    delivered_.clear();
    Save();
}

// Sorts a copy by fire time and moves the records out of it; scheduled_ keeps its own order. Equal
// times stay in the order they were scheduled.
std::vector<DeviceNotificationRecord> NotificationService::ScheduledNotifications() const {
    auto sorted = scheduled_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.fireUnix < b.fireUnix; });
    std::vector<DeviceNotificationRecord> records;
    for (auto& s : sorted) records.push_back(std::move(s.record));
    return records;
}

// Posted, so that listeners, which may schedule or cancel, run outside Deliver. The task holds a
// weak pointer and does nothing once the event is gone; lock keeps the event alive through the
// call.
void NotificationService::Notify(int id, bool displayed) {
    std::weak_ptr<engine::Event<int, bool>> event = deliveryEvent_;
    Platform::MainThread().Post(0, [event, id, displayed] {
        if (auto alive = event.lock()) alive->Invoke(id, displayed);
    });
}

// The newest is at the back, so going over the limit drops the oldest from the front.
void NotificationService::AddDelivered(const DeviceNotificationRecord& record) {
    delivered_.push_back(record);
    if (delivered_.size() > kDeliveredKept)
        delivered_.erase(delivered_.begin(), delivered_.begin() + (delivered_.size() - kDeliveredKept));
}

void NotificationService::Deliver() {
    // Runs ahead of the early return below, so a toast also ends on frames where nothing falls
    // due.
    UpdateToasts();
    const int64_t now = engine::Clock::NowUnix();
    std::vector<Scheduled> due;
    // What is still to come stays in front, and an entry due this very second counts as due. With
    // now at 100 and times 90, 150 and 100, the 150 stays while 90 and 100 move to `due`.
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [now](const Scheduled& s) { return s.fireUnix > now; });
    std::move(split, scheduled_.end(), std::back_inserter(due));
    scheduled_.erase(split, scheduled_.end());
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireUnix < b.fireUnix; });
    // Asked once, so all entries of one batch get the same answer. Without a callback display is
    // allowed.
    const bool displayed = !mayDisplay_ || mayDisplay_();
    for (const auto& s : due) {
        // An entry that may not be displayed goes into neither list, and its status becomes
        // Unknown.
        if (displayed) {
            AddDelivered(s.record);
            ShowToast(s.record);
        } else {
            engine::Log::Info("notifications: \"{}\" was not displayed: notifications are not allowed",
                              s.record.notification.Title);
        }
        Notify(s.record.id, displayed);
    }
    Save();
}

// ---- the toast ----

void NotificationService::ShowToast(const DeviceNotificationRecord& record) {
    // The -1 marks a toast that has not been on screen yet; its time starts when it reaches the
    // front, so waiting behind others costs it nothing.
    toasts_.push_back({record, -1});
    if (!toastLayer_)
        toastLayer_ = engine::Renderer::AddScreenLayer(
            device_overlay::kToastOrder, [this](engine::Painter& painter) { DrawToast(painter); });
    UpdateToasts();
}

void NotificationService::UpdateToasts() {
    const double now = engine::Clock::Monotonic();
    // Suppose toastSeconds is 4 and the first of two toasts appeared at 10. At 14 it is erased,
    // the loop stops at the second because that one is unstamped, and the line after the loop
    // stamps it with 14.
    while (!toasts_.empty() && toasts_.front().shownAt >= 0 &&
           now >= toasts_.front().shownAt + settings_.toastSeconds)
        toasts_.erase(toasts_.begin());
    if (!toasts_.empty() && toasts_.front().shownAt < 0) toasts_.front().shownAt = now;
    // An empty queue gives the layer back; the 0 lets ShowToast add a new one next time.
    if (toasts_.empty() && toastLayer_) {
        engine::Renderer::RemoveScreenLayer(toastLayer_);
        toastLayer_ = 0;
    }
}

std::optional<DeviceNotificationRecord> NotificationService::ToastShowing() const {
    if (toasts_.empty()) return std::nullopt;
    return toasts_.front().record;
}

void NotificationService::DrawToast(engine::Painter& painter) const {
    if (toasts_.empty()) return;
    const auto& n = toasts_.front().record.notification;
    const device_overlay::OverlayPainter c(painter);
    // The card spans x 40 to 1040 and y 1640 to 1880. The positions below are fixed numbers, not
    // derived from it, so moving the card means moving them too.
    const engine::Rect card{40, 1640, 1000, 240};
    // Drawn before the card, which then covers all but a strip 6 units high.
    c.Box({card.x, card.y - 6, card.width, card.height}, {0, 0, 0, 0.25f}, 44);  // shadow
    c.Box(card, {0.98f, 0.98f, 0.99f, 0.97f}, 44);
    c.Box({80, 1780, 60, 60}, {0.95f, 0.55f, 0.15f, 1}, 16);  // the app's small icon
    c.Text("serolin  \xC2\xB7  now", {160, 1834}, 32, {0.4f, 0.4f, 0.45f, 1});
    c.Text(n.Title, {80, 1762}, 44, {0.1f, 0.1f, 0.13f, 1}, true, 920);
    c.Text(n.Text, {80, 1700}, 38, {0.25f, 0.25f, 0.3f, 1}, false, 920);
}

// ---- the file ----

void NotificationService::Load() {
    // Without a path nothing is read here or written in Write, and the state lives in memory only.
    if (storePath_.empty()) return;
    const std::filesystem::path path(storePath_);
    engine::FileStore store(path.parent_path().string());
    const std::string file = path.filename().string();
    if (!store.Exists(file)) return;
    const auto read = store.Read(file);
    auto json = read ? engine::ParseJson(read.contents, storePath_) : std::nullopt;
    // A failed read and broken JSON end the same way, with the lists still empty.
    if (!json || !json->is_object()) {
        engine::Log::Error("{}: unreadable; the device starts with no notifications", storePath_);
        return;
    }
    engine::JsonReader root(*json, storePath_);
    // Lifted to at least 1, since ids must be positive. The entries below raise it further: a
    // stored 3 with an entry of id 9 ends at 10.
    nextId_ = std::max(1, root.Int("next_id", 1));
    // A channel without an id is skipped, and a missing importance reads as 3.
    for (const auto& c : root.Records<NotificationChannel>("channels", [](engine::JsonReader& r) {
             NotificationChannel channel{r.String("id", ""), r.String("name", ""),
                                         r.String("description", ""),
                                         static_cast<Importance>(r.Int("importance", 3))};
             return channel.Id.empty() ? std::nullopt : std::optional(channel);
         }))
        channels_.push_back(c);
    const std::string source = storePath_;
    for (auto& r : root.Records<DeviceNotificationRecord>(
             "scheduled", [&source](engine::JsonReader& e) { return FromJson(e.Json(), source); })) {
        nextId_ = std::max(nextId_, r.id + 1);
        scheduled_.push_back({r, r.notification.FireTime.ToUnixLocal()});
    }
    for (auto& r : root.Records<DeviceNotificationRecord>(
             "delivered", [&source](engine::JsonReader& e) { return FromJson(e.Json(), source); })) {
        nextId_ = std::max(nextId_, r.id + 1);
        delivered_.push_back(r);
    }
    if (!root.Ok())
        engine::Log::Error("{}: {} problem(s); the readable entries are kept", storePath_, root.Problems());
    // What fell due while the app was not running was delivered then, with no app to hear of it.
    const int64_t now = engine::Clock::NowUnix();
    const bool displayed = !mayDisplay_ || mayDisplay_();
    std::vector<Scheduled> keep;
    // Past entries join delivered_ or, if display is not allowed now, disappear. The queue manager
    // learns of either by asking for the status when it settles.
    for (auto& s : scheduled_) {
        if (s.fireUnix > now)
            keep.push_back(std::move(s));
        else if (displayed)
            AddDelivered(s.record);
    }
    scheduled_ = std::move(keep);
}

// The flag collects changes into one write. It is cleared before writing, so a write that fails is
// logged and not repeated until the flag is set again.
void NotificationService::WritePending() {
    if (!savePending_) return;
    savePending_ = false;
    Write();
}

// Builds the whole document from the lists each time. Toasts are not stored, and neither is
// fireUnix, which Load works out again from the fire time.
void NotificationService::Write() const {
    if (storePath_.empty()) return;
    nlohmann::json json{{"next_id", nextId_},
                        {"channels", nlohmann::json::array()},
                        {"scheduled", nlohmann::json::array()},
                        {"delivered", nlohmann::json::array()}};
    for (const auto& c : channels_)
        json["channels"].push_back({{"id", c.Id},
                                    {"name", c.Name},
                                    {"description", c.Description},
                                    {"importance", static_cast<int>(c.importance)}});
    for (const auto& s : scheduled_) json["scheduled"].push_back(ToJson(s.record));
    for (const auto& r : delivered_) json["delivered"].push_back(ToJson(r));
    // FileStore takes the folder and the file name separately, hence the split.
    const std::filesystem::path path(storePath_);
    const auto written =
        engine::FileStore(path.parent_path().string())
            .Write(path.filename().string(), engine::DumpJson(json, engine::JsonStyle::Pretty));
    if (!written) engine::Log::Error("notifications: {}", written.error);
}

}  // namespace platform
