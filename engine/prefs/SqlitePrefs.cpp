// Preferences in an SQLite database, in WAL mode. A change is written on the spot when the database is
// free, so it is on disk before the setter returns and a crash right after loses nothing. When another
// connection holds the lock, or a write fails, the change is kept in a queue that a writer thread
// retries in order until it lands: a frame never waits on the disk and no change is dropped. Reads
// come from a copy in memory, which is always the newest value.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The stored type codes are part of the file format: never renumber them.
int TypeCode(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return 0;
        case PrefType::Float:
            return 1;
        case PrefType::String:
            return 2;
    }
    return -1;
}

bool TypeFromCode(int code, PrefType& type) {
    switch (code) {
        case 0:
            type = PrefType::Int;
            return true;
        case 1:
            type = PrefType::Float;
            return true;
        case 2:
            type = PrefType::String;
            return true;
        default:
            return false;
    }
}

// Thrown only while opening, where any failure means "use memory instead".
struct OpenFailure {
    std::string message;
};

// One change as it goes to the database.
struct Change {
    enum Kind { Set, Remove, RemoveAll } kind = Set;
    std::string key;
    PrefType type = PrefType::Int;
    std::string raw;
};

// How long the writer waits between attempts while the database refuses: short at first, so a brief
// lock costs nothing, then backing off so a long outage does not spin.
constexpr auto kFirstRetry = std::chrono::milliseconds(5);
constexpr auto kLongestRetry = std::chrono::milliseconds(500);
// Closing waits this long for queued changes before it gives up on them and says so.
constexpr double kCloseWaitSeconds = 3.0;

class SqlitePrefs : public PrefsBackend {
public:
    explicit SqlitePrefs(const std::string& databasePath) : path_(databasePath) {
        sqlite3* raw_db = nullptr;
        const int opened =
            sqlite3_open_v2(path_.c_str(), &raw_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        db_.reset(raw_db);  // closed even when the open failed
        if (opened != SQLITE_OK) throw OpenFailure{ErrorText()};
        sqlite3_extended_result_codes(db_.get(), 1);
        // Opening may wait for a moment's lock of another process; writes later never wait (see Apply).
        sqlite3_busy_timeout(db_.get(), 2000);
        ExecuteOrThrow("PRAGMA journal_mode=WAL");
        // NORMAL in WAL mode: a committed write survives any crash of the game; only a power cut can
        // roll back the last moments, and the file stays consistent either way.
        ExecuteOrThrow("PRAGMA synchronous=NORMAL");
        ExecuteOrThrow(
            "CREATE TABLE IF NOT EXISTS prefs ("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)");
        LoadAll();
        write_ = PrepareOrThrow(
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        delete_ = PrepareOrThrow("DELETE FROM prefs WHERE key = ?1");
        delete_all_ = PrepareOrThrow("DELETE FROM prefs");
        begin_ = PrepareOrThrow("BEGIN IMMEDIATE");
        commit_ = PrepareOrThrow("COMMIT");
        sqlite3_busy_timeout(db_.get(), 0);
        writer_ = std::thread([this] { WriterLoop(); });
    }

    ~SqlitePrefs() override { Close(kCloseWaitSeconds); }

    bool Has(const std::string& key) const override { return cache_.Has(key); }
    bool Read(const std::string& key, PrefType& type, std::string& raw) const override {
        return cache_.Read(key, type, raw);
    }
    void ForEach(
        const std::function<void(const std::string&, PrefType, const std::string&)>& fn) const override {
        cache_.ForEach(fn);
    }

    void Write(const std::string& key, PrefType type, const std::string& raw) override {
        cache_.Write(key, type, raw);
        Submit({Change::Set, key, type, raw});
    }

    void Delete(const std::string& key) override {
        cache_.Delete(key);
        Submit({Change::Remove, key, PrefType::Int, {}});
    }

    void DeleteAll() override {
        cache_.DeleteAll();
        Submit({Change::RemoveAll, {}, PrefType::Int, {}});
    }

    size_t PendingWrites() const override {
        std::lock_guard lock(queue_mutex_);
        return queue_.size() + (writing_ ? 1 : 0);
    }

    size_t Close(double waitSeconds) override {
        if (!writer_.joinable()) return 0;
        {
            std::unique_lock lock(queue_mutex_);
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
            closing_ = true;
            wake_.notify_all();
            drained_.wait_until(lock, deadline, [this] { return queue_.empty() && !writing_; });
            stop_ = true;
            wake_.notify_all();
        }
        writer_.join();
        std::lock_guard lock(queue_mutex_);
        const size_t lost = queue_.size();
        if (lost > 0)
            Log::Error("prefs: {}: {} change(s) could not be stored before closing (first: '{}')", path_,
                       lost, queue_.front().key);
        return lost;
    }

private:
    std::string ErrorText() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }

    void ExecuteOrThrow(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : ErrorText();
            sqlite3_free(error);
            throw OpenFailure{message};
        }
    }

    Statement PrepareOrThrow(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK)
            throw OpenFailure{ErrorText()};
        return Statement(statement);
    }

    void LoadAll() {
        Statement select = PrepareOrThrow("SELECT key, type, value FROM prefs");
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            const std::string key = ColumnText(select.get(), 0);
            PrefType type{};
            if (!TypeFromCode(sqlite3_column_int(select.get(), 1), type)) {
                Log::Error("prefs: {}: '{}' has an unknown type, ignored", path_, key);
                continue;
            }
            cache_.Write(key, type, ColumnText(select.get(), 2));
        }
        if (step != SQLITE_DONE) throw OpenFailure{ErrorText()};
    }

    static std::string ColumnText(sqlite3_stmt* statement, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
    }

    static void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    // On the spot when nothing waits before it and the database is free; otherwise behind the queue.
    // A key already waiting (and not in the batch being written) takes the newer change in its place,
    // so a game that sets a value every frame through a long lock queues it once; nothing after a
    // delete-all moves before it.
    void Submit(Change change) {
        std::unique_lock queue(queue_mutex_);
        if (queue_.empty() && !writing_ && !closing_) {
            std::unique_lock database(db_mutex_, std::try_to_lock);
            if (database.owns_lock() && Apply(change) == SQLITE_DONE) return;
        }
        if (change.kind == Change::RemoveAll) {
            queuedAt_.clear();
        } else if (auto found = queuedAt_.find(change.key);
                   found != queuedAt_.end() && found->second >= front_ + inFlight_) {
            queue_[found->second - front_] = std::move(change);
            return;
        }
        if (change.kind != Change::RemoveAll) queuedAt_[change.key] = front_ + queue_.size();
        queue_.push_back(std::move(change));
        wake_.notify_all();
    }

    // One statement; SQLITE_DONE when it landed. Never waits for a lock.
    int Apply(const Change& change) {
        sqlite3_stmt* statement = nullptr;
        switch (change.kind) {
            case Change::Set:
                statement = write_.get();
                BindText(statement, 1, change.key);
                sqlite3_bind_int(statement, 2, TypeCode(change.type));
                BindText(statement, 3, change.raw);
                break;
            case Change::Remove:
                statement = delete_.get();
                BindText(statement, 1, change.key);
                break;
            case Change::RemoveAll:
                statement = delete_all_.get();
                break;
        }
        return Step(statement);
    }

    int Step(sqlite3_stmt* statement) {
        const int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return step;
    }

    // The queued changes in one transaction: all land, in order, or none and the batch is tried again.
    bool ApplyBatch(const std::vector<Change>& batch) {
        std::lock_guard database(db_mutex_);
        if (Step(begin_.get()) != SQLITE_DONE) return false;
        for (const Change& change : batch) {
            if (Apply(change) != SQLITE_DONE) {
                sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        if (Step(commit_.get()) == SQLITE_DONE) return true;
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    void WriterLoop() {
        auto retry = kFirstRetry;
        bool failing = false;
        std::unique_lock lock(queue_mutex_);
        while (!stop_) {
            if (queue_.empty()) {
                drained_.notify_all();
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                continue;
            }
            std::vector<Change> batch(queue_.begin(), queue_.end());
            writing_ = true;
            inFlight_ = batch.size();
            lock.unlock();
            const bool stored = ApplyBatch(batch);
            std::string error;
            if (!stored) {
                std::lock_guard database(db_mutex_);
                error = ErrorText();
            }
            lock.lock();
            writing_ = false;
            inFlight_ = 0;
            if (stored) {
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
                front_ += batch.size();
                std::erase_if(queuedAt_, [this](const auto& entry) { return entry.second < front_; });
                if (failing) Log::Info("prefs: {}: the waiting changes are stored", path_);
                failing = false;
                retry = kFirstRetry;
                continue;
            }
            // Once per failing stretch: a game that sets a value every frame must not flood the log.
            if (!failing)
                Log::Error("prefs: {}: {} change(s) wait to be stored ({}); retrying", path_, batch.size(),
                           error);
            failing = true;
            wake_.wait_for(lock, retry, [this] { return stop_; });
            retry = std::min(retry * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kLongestRetry));
        }
    }

    std::string path_;
    Database db_;
    Statement write_, delete_, delete_all_, begin_, commit_;
    MemoryPrefs cache_;
    std::mutex db_mutex_;  // the connection: the main thread's on-the-spot write or the writer's batch
    mutable std::mutex queue_mutex_;
    std::condition_variable wake_, drained_;
    std::deque<Change> queue_;
    // Where each waiting key's change sits, counted from the first change ever queued.
    std::unordered_map<std::string, size_t> queuedAt_;
    size_t front_ = 0;     // the count of the change at the queue's front
    size_t inFlight_ = 0;  // the front changes the writer is storing now
    bool writing_ = false, closing_ = false, stop_ = false;
    std::thread writer_;
};

bool CreateParentDirectories(const std::string& databasePath, std::string& error) {
    const std::filesystem::path parent = std::filesystem::path(databasePath).parent_path();
    if (parent.empty()) return true;
    std::error_code code;
    std::filesystem::create_directories(parent, code);
    if (code) error = fmt::format("cannot create {}: {}", parent.string(), code.message());
    return !code;
}

}  // namespace

std::unique_ptr<PrefsBackend> MakeSqlitePrefs(const std::string& databasePath) {
    std::string error;
    if (CreateParentDirectories(databasePath, error)) {
        try {
            return std::make_unique<SqlitePrefs>(databasePath);
        } catch (const OpenFailure& failure) {
            error = failure.message;
        }
    }
    Log::Error("prefs: {}: {}; this session's preferences are kept in memory only", databasePath, error);
    return MakeMemoryPrefs();
}

}  // namespace engine
