/*
 * Keeps the game's pending notifications in step with the device and with a small binary file.
 * Scheduling hands a copy of the fields to the device, which picks or accepts the id; the shared
 * record then joins pending_ and is stored at once. Records leave the list by cancellation, by the
 * device's delivery callback or in Settle, which asks the device about each one. Initialize must
 * come first, as the calls that change the list refuse to work before it. lastWritten_ holds the
 * bytes last stored, so a change the game makes to a shared record shows up as a difference and is
 * written later.
 */
#include "platform/notifications/NotificationQueueManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"
#include "platform/PlatformPaths.h"
#include "platform/device/Device.h"
#include "platform/device/PermissionNames.h"

namespace platform {
namespace {

// Written without a terminating zero and checked before anything else in the file is read.
constexpr char kMagic[4] = {'S', 'R', 'N', 'Q'};
// A file with another version is refused whole, so a change to the record layout needs a new
// number here.
constexpr uint8_t kVersion = 1;

// Appends fields with no tags or padding, so Reader has to take them in the same order and with
// the same types.
class Writer {
public:
    void U8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    // Least significant byte first, whatever the machine's own order: 258 becomes the bytes 2, 1,
    // 0, 0.
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
    // The length in bytes goes in front, so the text may contain any byte, zero included.
    void Str(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        bytes += s;
    }
    std::string bytes;
};

// Checks the bytes left before each read and returns false when they do not suffice. A failed Str
// may already have moved past the length, so a caller gives up instead of reading on. The string
// is held by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& b) : bytes_(b) {}
    bool U8(uint8_t& v) {
        if (at_ + 1 > bytes_.size()) return false;
        v = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool I32(int32_t& v) {
        if (at_ + 4 > bytes_.size()) return false;
        uint32_t u = 0;
        // The cast to uint8_t comes first because a signed char of 0x80 or more would spread its
        // sign over the higher bytes.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Str(std::string& s) {
        int32_t size = 0;
        // A negative size is refused before the cast, which would turn it into a huge count. A
        // size of 10 with 6 bytes left is refused as well.
        if (!I32(size) || size < 0 || at_ + static_cast<size_t>(size) > bytes_.size()) return false;
        s = bytes_.substr(at_, static_cast<size_t>(size));
        at_ += static_cast<size_t>(size);
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

// DeliveryTime must be set, as it is dereferenced here. The id and the channel travel beside this
// struct as separate arguments.
DeviceNotification ForDevice(const GameNotification& n) {
    DeviceNotification d;
    d.Title = n.Title;
    d.Text = n.Body;
    d.SmallIcon = n.SmallIcon;
    d.LargeIcon = n.LargeIcon;
    d.Number = n.BadgeNumber;
    d.FireTime = *n.DeliveryTime;
    return d;
}

// False without a delivery time, which also guards the dereference in ForDevice when Settle
// schedules again. The very second of delivery no longer counts as the future.
bool InFuture(const GameNotification& n) {
    return n.DeliveryTime && n.DeliveryTime->ToUnixLocal() > engine::Clock::NowUnix();
}

}  // namespace

// The same list gives the same bytes, which lets LateUpdate find changes by comparing. An empty
// list still takes 9 bytes: magic, version and a count of 0.
std::string NotificationQueueManager::Serialize(const std::vector<PendingRecord>& pending) {
    Writer w;
    w.bytes.assign(kMagic, sizeof kMagic);
    w.U8(kVersion);
    w.I32(static_cast<int32_t>(pending.size()));
    for (const auto& record : pending) {
        const GameNotification& n = *record->Notification;
        w.I32(n.Id.value_or(0));
        w.Str(n.Title);
        w.Str(n.Body);
        w.Str(n.Group);
        w.Str(n.ChannelId);
        w.Str(n.SmallIcon);
        w.Str(n.LargeIcon);
        // The flag tells a badge of 0 from no badge; the number follows in both cases so that the
        // layout stays fixed.
        w.U8(n.BadgeNumber ? 1 : 0);
        w.I32(n.BadgeNumber.value_or(0));
        w.Str(n.DeliveryTime ? n.DeliveryTime->ToString() : std::string());
        w.U8(record->Reschedule ? 1 : 0);
    }
    return w.bytes;
}

// All or nothing: the first bad field discards the records read so far and leaves the reason in
// `error`.
std::optional<std::vector<PendingRecord>> NotificationQueueManager::Deserialize(const std::string& bytes,
                                                                                std::string& error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a pending-notification file";
        return std::nullopt;
    }
    // A named copy, because Reader keeps only a reference and a temporary would be gone after its
    // constructor.
    const std::string body = bytes.substr(sizeof kMagic);
    Reader r(body);
    uint8_t version = 0;
    int32_t count = 0;
    if (!r.U8(version) || version != kVersion || !r.I32(count) || count < 0) {
        error = "unknown version or a damaged header";
        return std::nullopt;
    }
    std::vector<PendingRecord> records;
    // The count reserves no memory: one that is too large simply runs out of bytes and ends in the
    // "cut short" error.
    for (int32_t i = 0; i < count; ++i) {
        auto n = std::make_shared<GameNotification>();
        int32_t id = 0, badge = 0;
        uint8_t hasBadge = 0, reschedule = 0;
        std::string time;
        if (!r.I32(id) || !r.Str(n->Title) || !r.Str(n->Body) || !r.Str(n->Group) || !r.Str(n->ChannelId) ||
            !r.Str(n->SmallIcon) || !r.Str(n->LargeIcon) || !r.U8(hasBadge) || !r.I32(badge) ||
            !r.Str(time) || !r.U8(reschedule)) {
            error = "record " + std::to_string(i) + " is cut short";
            return std::nullopt;
        }
        auto when = engine::DateTime::Parse(time);
        // Serialize writes 0 for a missing id, so such a record is refused here.
        if (id <= 0 || !when) {
            error = "record " + std::to_string(i) + " has no id or no delivery time";
            return std::nullopt;
        }
        n->Id = id;
        if (hasBadge) n->BadgeNumber = badge;
        n->DeliveryTime = when;
        // The flag is not in the file; a loaded record counts as scheduled until Settle has asked
        // the device.
        n->Scheduled = true;
        records.push_back(std::make_shared<PendingNotification>(PendingNotification{n, reschedule != 0}));
    }
    if (!r.AtEnd()) {
        error = "unexpected bytes after the last record";
        return std::nullopt;
    }
    return records;
}

void NotificationQueueManager::Initialize(const std::vector<NotificationChannel>& channels) {
    if (initialized_) return;
    auto& device = Device::Notifications();
    for (const auto& channel : channels) device.RegisterNotificationChannel(channel);
    defaultChannel_ = channels.empty() ? std::string() : channels.front().Id;
    deliveryListener_ =
        device.AddDeliveryListener(this, [this](int id, bool displayed) { OnDeviceDelivery(id, displayed); });
    // Set before Settle below, which returns at once while this is false.
    initialized_ = true;
    auto& permissions = Device::Permissions();
    if (!permissions.HasUserAuthorizedPermission(permission::kNotifications))
        permissions.RequestUserPermission(permission::kNotifications);
    // Settle may raise the delivered and expired events from inside this call, so a handler that
    // wants news from before this run has to be attached before Initialize.
    LoadPending();
    Settle();
}

std::shared_ptr<GameNotification> NotificationQueueManager::CreateNotification() {
    if (!initialized_) {
        engine::Log::Warn("{}", kNotInitialized);
        return nullptr;
    }
    auto notification = std::make_shared<GameNotification>();
    notification->ChannelId = defaultChannel_;
    return notification;
}

// The device goes first: when it refuses, neither the notification nor the list has changed.
PendingRecord NotificationQueueManager::ScheduleNotification(
    const std::shared_ptr<GameNotification>& notification) {
    if (!initialized_) {
        engine::Log::Warn("{}", kNotInitialized);
        return nullptr;
    }
    if (!notification || !notification->DeliveryTime) {
        engine::Log::Error("notifications: a notification needs a delivery time to be scheduled");
        return nullptr;
    }
    auto& device = Device::Notifications();
    const std::string channel = notification->ChannelId.empty() ? defaultChannel_ : notification->ChannelId;
    int id = notification->Id.value_or(0);
    // A positive id is kept; otherwise the device picks one, and 0 from it means refusal.
    if (id > 0) {
        if (!device.SendNotificationWithExplicitID(ForDevice(*notification), channel, id)) return nullptr;
    } else if ((id = device.SendNotification(ForDevice(*notification), channel)) == 0) {
        return nullptr;
    }
    notification->Id = id;
    notification->ChannelId = channel;
    notification->Scheduled = true;
    // Scheduling id 7 again drops the earlier record for 7, so the new one replaces it in the
    // list.
    std::erase_if(pending_, [id](const PendingRecord& r) { return r->Notification->Id == id; });
    auto record = std::make_shared<PendingNotification>(PendingNotification{notification, false});
    pending_.push_back(record);
    SavePending();
    return record;
}

// True says that the call was taken, not that the id was pending: an unknown id gives true too.
bool NotificationQueueManager::CancelNotification(int id) {
    if (!initialized_) {
        engine::Log::Warn("{}", kNotInitialized);
        return false;
    }
    Device::Notifications().CancelNotification(id);
    if (auto record = FindPending(id)) {
        record->Notification->Scheduled = false;
        Remove(record);
    }
    return true;
}

void NotificationQueueManager::CancelAllNotifications() {
    if (!initialized_) {
        engine::Log::Warn("{}", kNotInitialized);
        return;
    }
    auto& device = Device::Notifications();
    // Goes by the ids in this list, so entries the device holds from elsewhere stay there.
    for (const auto& record : pending_) device.CancelNotification(record->Notification->Id.value_or(0));
    pending_.clear();
    SavePending();
}

PendingRecord NotificationQueueManager::FindPending(int id) const {
    for (const auto& record : pending_)
        if (record->Notification->Id == id) return record;
    return nullptr;
}

// Compares pointers, so just this record goes. Pass a separate copy of the pointer, not a
// reference to an element of pending_, which the erase would shift.
void NotificationQueueManager::Remove(const PendingRecord& record) {
    std::erase(pending_, record);
    SavePending();
}

// An id no longer in the list is ignored, so a delivery that Settle has already reported is not
// reported again.
void NotificationQueueManager::OnDeviceDelivery(int id, bool displayed) {
    auto record = FindPending(id);
    if (!record) return;
    record->Notification->Scheduled = false;
    Remove(record);
    (displayed ? LocalNotificationDelivered : LocalNotificationExpired).Invoke(record);
}

void NotificationQueueManager::Settle() {
    if (!initialized_) return;
    auto& device = Device::Notifications();
    // Remove and the event handlers change pending_, so the loop walks a copy, which also keeps
    // the records alive.
    const auto snapshot = pending_;
    for (const auto& record : snapshot) {
        GameNotification& n = *record->Notification;
        switch (device.CheckScheduledNotificationStatus(n.Id.value_or(0))) {
            case NotificationStatus::Scheduled:
                break;
            case NotificationStatus::Delivered:
                n.Scheduled = false;
                Remove(record);
                LocalNotificationDelivered.Invoke(record);
                break;
            default:
                // Due in a minute: it goes back to the device and keeps its place here. If the
                // device refuses, the record is dropped without an event.
                if (InFuture(n)) {
                    // The device lost it (its queue was cleared): schedule it again under its id.
                    if (!device.SendNotificationWithExplicitID(
                            ForDevice(n), n.ChannelId.empty() ? defaultChannel_ : n.ChannelId, *n.Id)) {
                        n.Scheduled = false;
                        Remove(record);
                    }
                } else {
                    n.Scheduled = false;
                    Remove(record);
                    LocalNotificationExpired.Invoke(record);
                }
                break;
        }
    }
}

// Focus and the end of a pause both settle; when both come, the second pass finds the reported
// records already gone.
void NotificationQueueManager::OnApplicationFocus(bool focused) {
    if (focused) Settle();
}

void NotificationQueueManager::OnApplicationPause(bool paused) {
    if (!paused) Settle();
}

void NotificationQueueManager::LateUpdate() {
    // Records are shared with the game, which may change one after scheduling it (its Reschedule flag).
    // After a failed write the next waits, longer each time: a full disk is not asked every frame.
    if (initialized_ && engine::Clock::Monotonic() >= nextWriteAt_ && Serialize(pending_) != lastWritten_)
        SavePending();
}

// The last write ignores the retry wait, since no later frame will make it. The listener captures
// `this` and has to go first.
void NotificationQueueManager::OnDestroy() {
    if (!initialized_) return;
    Device::Notifications().RemoveDeliveryListener(deliveryListener_);
    if (Serialize(pending_) != lastWritten_) SavePending();
}

void NotificationQueueManager::LoadPending() {
    const std::string& dir = PlatformPaths::DataDirectory();
    if (dir.empty()) return;
    engine::FileStore store(dir);
    if (!store.Exists(kPendingFileName)) return;
    const auto read = store.Read(kPendingFileName);
    std::string error = read ? std::string() : read.error;
    auto records = read ? Deserialize(read.contents, error) : std::nullopt;
    if (!records) {
        // The device still holds what was scheduled; only this run's list of it is lost.
        engine::Log::Error("{}: {}; the pending list starts empty", kPendingFileName, error);
        return;
    }
    // A record already in the list wins, and of two with one id in the file the first is kept.
    for (auto& record : *records)
        if (!FindPending(record->Notification->Id.value_or(0))) pending_.push_back(std::move(record));
    // The file's own bytes, not a new serialization: if a duplicate was skipped, the next
    // LateUpdate sees the difference and writes.
    lastWritten_ = read.contents;
}

void NotificationQueueManager::SavePending() {
    std::string bytes = Serialize(pending_);
    const std::string& dir = PlatformPaths::DataDirectory();
    if (!dir.empty()) {
        const auto written = engine::FileStore(dir).Write(kPendingFileName, bytes);
        if (!written) {
            // Said once per failing stretch; tried again after the wait, which doubles up to its longest.
            if (retrySeconds_ == 0) engine::Log::Error("{}; trying again", written.error);
            // The waits run 0.05, 0.1, 0.2, 0.4, 0.8, 1.6, 3.2 and then 5 seconds, as 6.4 is
            // capped.
            retrySeconds_ =
                retrySeconds_ == 0 ? kFirstRetrySeconds : std::min(retrySeconds_ * 2, kLongestRetrySeconds);
            nextWriteAt_ = engine::Clock::Monotonic() + retrySeconds_;
            // lastWritten_ keeps its old value on this path, so LateUpdate still sees a difference
            // once the wait is over.
            ++failedWrites_;
            return;
        }
        if (retrySeconds_ > 0) engine::Log::Info("{}: stored again", kPendingFileName);
    }
    // Reached without a data directory too: the list then counts as stored and is not tried again
    // each frame.
    retrySeconds_ = 0;
    nextWriteAt_ = 0;
    lastWritten_ = std::move(bytes);
}

}  // namespace platform
