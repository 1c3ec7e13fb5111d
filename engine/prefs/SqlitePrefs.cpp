// Preferences in an SQLite database, in WAL mode. A change is written on the spot when the database is
// free, so it is on disk before the setter returns and a crash right after loses nothing. When another
// connection holds the lock, or a write fails, the change is kept in a queue that a writer thread
// retries in order until it lands: a frame never waits on the disk and no change is dropped. Reads
// come from a copy in memory, which is always the newest value.
//
// A database that cannot be used at start never costs the session: one another program holds locked is
// read as far as it can be and opened by the writer once the lock goes; one that is damaged is moved
// aside after its readable rows are kept, and a new one made; one that cannot be written is read and
// the session kept in memory, with the reason for the player.
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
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

// Thrown only while opening; the code says what can be done about it.
struct OpenFailure {
    std::string message;
    int code = SQLITE_ERROR;
};

enum class Trouble { Locked, ReadOnly, Full, Damaged, Unusable };

Trouble TroubleOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Trouble::Locked;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Trouble::ReadOnly;
        case SQLITE_FULL:
            return Trouble::Full;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:  // a prefs table of another shape, or none that can be made
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return Trouble::Damaged;
        default:
            return Trouble::Unusable;
    }
}

// A write that failed for want of space, in words: SQLite calls some of these an I/O error, and the
// rollback after a failed write has words of its own.
std::string Describe(int code, const std::string& message, int systemError = 0) {
    if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC) return "no space left on the device";
    if (systemError == EDQUOT) return "no space left within the disk quota";
    if (systemError == EFBIG) return "no space left: the file may grow no larger";
    if (systemError != 0) return fmt::format("{} ({})", message, std::strerror(systemError));
    return message;
}

using Row = std::tuple<std::string, PrefType, std::string>;
using Rows = std::vector<Row>;

// Whatever rows a damaged or unwritable database still gives, read without writing to it: first as an
// ordinary reader, then as a file nobody changes (a folder that cannot be written cannot hold the
// reader's shared-memory file).
Rows ReadWhatCanBeRead(const std::string& path) {
    Rows rows;
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    for (const std::string& name : {path, uri + "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int flags = SQLITE_OPEN_READONLY | (name == path ? 0 : SQLITE_OPEN_URI);
        const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
        if (opened != SQLITE_OK) continue;
        sqlite3_busy_timeout(db.get(), 200);
        sqlite3_stmt* raw_select = nullptr;
        if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs", -1, &raw_select, nullptr) !=
            SQLITE_OK)
            continue;
        std::unique_ptr<sqlite3_stmt, StatementFinalizer> select(raw_select);
        Rows read;
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
            PrefType type{};
            if (!key || !TypeFromCode(sqlite3_column_int(select.get(), 1), type)) continue;
            read.emplace_back(
                key, type,
                value ? std::string(value, static_cast<size_t>(sqlite3_column_bytes(select.get(), 2)))
                      : std::string());
        }
        if (read.size() > rows.size()) rows = std::move(read);
        if (!rows.empty()) break;
    }
    return rows;
}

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
    // Opened now, or OpenFailure.
    explicit SqlitePrefs(const std::string& databasePath) : path_(databasePath) {
        for (const auto& [key, type, raw] : OpenOrThrow(2000)) cache_.Write(key, type, raw);
        opened_ = true;
        writer_ = std::thread([this] { WriterLoop(); });
    }

    // Locked by another program: the game starts on what could be read, and the writer opens the
    // database once the lock goes; the changes made until then wait and land in order.
    SqlitePrefs(const std::string& databasePath, const Rows& readable) : path_(databasePath) {
        for (const auto& [key, type, raw] : readable) cache_.Write(key, type, raw);
        writer_ = std::thread([this] { WriterLoop(); });
    }

    ~SqlitePrefs() override { Close(kCloseWaitSeconds); }

    bool Has(const std::string& key) const override {
        std::lock_guard lock(cache_mutex_);
        return cache_.Has(key);
    }
    bool Read(const std::string& key, PrefType& type, std::string& raw) const override {
        std::lock_guard lock(cache_mutex_);
        return cache_.Read(key, type, raw);
    }
    void ForEach(
        const std::function<void(const std::string&, PrefType, const std::string&)>& fn) const override {
        // A copy, so fn may read the store too.
        MemoryPrefs copy;
        {
            std::lock_guard lock(cache_mutex_);
            cache_.ForEach([&](const std::string& key, PrefType type, const std::string& raw) {
                copy.Write(key, type, raw);
            });
        }
        copy.ForEach(fn);
    }

    void Write(const std::string& key, PrefType type, const std::string& raw) override {
        {
            std::lock_guard lock(cache_mutex_);
            cache_.Write(key, type, raw);
            touched_.insert(key);
        }
        Submit({Change::Set, key, type, raw});
    }

    void Delete(const std::string& key) override {
        {
            std::lock_guard lock(cache_mutex_);
            cache_.Delete(key);
            touched_.insert(key);
        }
        Submit({Change::Remove, key, PrefType::Int, {}});
    }

    void DeleteAll() override {
        {
            std::lock_guard lock(cache_mutex_);
            cache_.DeleteAll();
            clearedAll_ = true;
        }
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
            Log::Error("prefs: {}: {} change(s) could not be stored before closing (first: '{}'){}", path_,
                       lost, queue_.front().key,
                       opened_ ? std::string() : "; the database was never free: " + openError_);
        return lost;
    }

private:
    std::string ErrorText() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }
    int ErrorCode() const { return db_ ? sqlite3_extended_errcode(db_.get()) : SQLITE_NOMEM; }

    // Opens the connection and reads every row; waits up to busyMilliseconds for another's lock.
    Rows OpenOrThrow(int busyMilliseconds) {
        sqlite3* raw_db = nullptr;
        const int opened =
            sqlite3_open_v2(path_.c_str(), &raw_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        db_.reset(raw_db);  // closed even when the open failed
        if (opened != SQLITE_OK) throw OpenFailure{ErrorText(), opened};
        sqlite3_extended_result_codes(db_.get(), 1);
        // Opening may wait for a moment's lock of another process; writes later never wait (see Apply).
        sqlite3_busy_timeout(db_.get(), busyMilliseconds);
        ExecuteOrThrow(
            "CREATE TABLE IF NOT EXISTS prefs ("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)");
        // Read before anything is changed in the file: one that is not ours is moved aside as it was.
        Rows rows = LoadAll();
        ExecuteOrThrow("PRAGMA journal_mode=WAL");
        // NORMAL in WAL mode: a committed write survives any crash of the game; only a power cut can
        // roll back the last moments, and the file stays consistent either way.
        ExecuteOrThrow("PRAGMA synchronous=NORMAL");
        write_ = PrepareOrThrow(
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        delete_ = PrepareOrThrow("DELETE FROM prefs WHERE key = ?1");
        delete_all_ = PrepareOrThrow("DELETE FROM prefs");
        begin_ = PrepareOrThrow("BEGIN IMMEDIATE");
        commit_ = PrepareOrThrow("COMMIT");
        sqlite3_busy_timeout(db_.get(), 0);
        return rows;
    }

    void ExecuteOrThrow(const char* sql) {
        char* error = nullptr;
        if (const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error); code != SQLITE_OK) {
            std::string message = error ? error : ErrorText();
            sqlite3_free(error);
            throw OpenFailure{message, ErrorCode()};
        }
    }

    Statement PrepareOrThrow(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK)
            throw OpenFailure{ErrorText(), ErrorCode()};
        return Statement(statement);
    }

    Rows LoadAll() {
        Rows rows;
        Statement select = PrepareOrThrow("SELECT key, type, value FROM prefs");
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            const std::string key = ColumnText(select.get(), 0);
            PrefType type{};
            if (!TypeFromCode(sqlite3_column_int(select.get(), 1), type)) {
                Log::Error("prefs: {}: '{}' has an unknown type, ignored", path_, key);
                continue;
            }
            rows.emplace_back(key, type, ColumnText(select.get(), 2));
        }
        if (step != SQLITE_DONE) throw OpenFailure{ErrorText(), ErrorCode()};
        return rows;
    }

    // The writer, while another program still holds the database: one try to open it. Once open, the
    // rows on disk replace what was read at start for every key this session has not changed.
    bool TryOpen() {
        Rows rows;
        {
            std::lock_guard database(db_mutex_);
            try {
                rows = OpenOrThrow(0);
            } catch (const OpenFailure& failure) {
                for (Statement* statement : {&write_, &delete_, &delete_all_, &begin_, &commit_})
                    statement->reset();
                db_.reset();
                openError_ = failure.message;
                return false;
            }
        }
        std::lock_guard lock(cache_mutex_);
        if (!clearedAll_) {
            std::set<std::string> onDisk;
            for (const auto& [key, type, raw] : rows) {
                onDisk.insert(key);
                if (!touched_.contains(key)) cache_.Write(key, type, raw);
            }
            std::vector<std::string> gone;
            cache_.ForEach([&](const std::string& key, PrefType, const std::string&) {
                if (!touched_.contains(key) && !onDisk.contains(key)) gone.push_back(key);
            });
            for (const auto& key : gone) cache_.Delete(key);
        }
        touched_.clear();
        return true;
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
        if (opened_ && queue_.empty() && !writing_ && !closing_) {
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
    // On failure `error` says why, in the words of the step that failed (not of the rollback after it).
    bool ApplyBatch(const std::vector<Change>& batch, std::string& error) {
        std::lock_guard database(db_mutex_);
        const auto failed = [&](int code) {
            error = Describe(code, ErrorText(), sqlite3_system_errno(db_.get()));
            return false;
        };
        if (const int code = Step(begin_.get()); code != SQLITE_DONE) return failed(code);
        for (const Change& change : batch) {
            if (const int code = Apply(change); code != SQLITE_DONE) {
                failed(code);
                sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        if (const int code = Step(commit_.get()); code != SQLITE_DONE) {
            failed(code);
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }

    // Until the database is open, the writer tries to open it, backing off as it does for writes.
    void OpenWhenFree(std::unique_lock<std::mutex>& lock) {
        auto retry = kFirstRetry;
        while (!stop_ && !opened_) {
            lock.unlock();
            const bool open = TryOpen();
            lock.lock();
            if (open) {
                opened_ = true;
                Log::Info("prefs: {}: the database is free again; {} waiting change(s) go to it", path_,
                          queue_.size());
                return;
            }
            wake_.wait_for(lock, retry, [this] { return stop_; });
            retry = std::min(retry * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kLongestRetry));
        }
    }

    void WriterLoop() {
        auto retry = kFirstRetry;
        bool failing = false;
        std::unique_lock lock(queue_mutex_);
        OpenWhenFree(lock);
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
            std::string error;
            const bool stored = ApplyBatch(batch, error);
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
    // The cache is the main thread's, but the writer fills it in once a database locked at start opens.
    mutable std::mutex cache_mutex_;
    std::set<std::string> touched_;  // keys this session changed (until the database opened)
    bool clearedAll_ = false;        // this session deleted everything (until the database opened)
    std::string openError_;
    std::mutex db_mutex_;  // the connection: the main thread's on-the-spot write or the writer's batch
    mutable std::mutex queue_mutex_;
    std::condition_variable wake_, drained_;
    std::deque<Change> queue_;
    // Where each waiting key's change sits, counted from the first change ever queued.
    std::unordered_map<std::string, size_t> queuedAt_;
    size_t front_ = 0;     // the count of the change at the queue's front
    size_t inFlight_ = 0;  // the front changes the writer is storing now
    bool writing_ = false, closing_ = false, stop_ = false;
    bool opened_ = false;  // guarded by queue_mutex_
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

// Memory only, for a session whose changes cannot be kept: says so to whoever asks.
class UnkeptPrefs : public MemoryPrefs {
public:
    UnkeptPrefs(const Rows& rows, std::string reason) : reason_(std::move(reason)) {
        for (const auto& [key, type, raw] : rows) MemoryPrefs::Write(key, type, raw);
    }
    std::string NotKeptReason() const override { return reason_; }

private:
    std::string reason_;
};

std::unique_ptr<PrefsBackend> Unkept(const std::string& path, const Rows& rows, const std::string& why,
                                     const std::string& playerReason) {
    Log::Error("prefs: {}: {}; this session's preferences are kept in memory only{}", path, why,
               rows.empty() ? std::string() : fmt::format(" ({} setting(s) read)", rows.size()));
    return std::make_unique<UnkeptPrefs>(rows, playerReason);
}

// "prefs.sqlite3.broken-STAMP", or with "-2", "-3" ... when a file of that name is there already.
std::string AsideName(const std::string& path, const std::string& stamp) {
    std::error_code ec;
    const std::string base = path + ".broken-" + stamp;
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the database and its log aside; the shared-memory file only describes the log, so it goes.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (std::filesystem::exists(path + "-wal", ec))
        std::filesystem::rename(path + "-wal", aside + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    return true;
}

constexpr const char* kNotKeptForPlayer = "Your progress cannot be saved on this device: ";

}  // namespace

std::unique_ptr<PrefsBackend> MakeSqlitePrefs(const std::string& databasePath,
                                              const SqlitePrefsOptions& options) {
    std::string error;
    if (!CreateParentDirectories(databasePath, error))
        return Unkept(databasePath, {}, error,
                      std::string(kNotKeptForPlayer) + "the save folder cannot be made.");
    if (options.readOnly)
        return Unkept(databasePath, ReadWhatCanBeRead(databasePath), "the folder cannot be written",
                      std::string(kNotKeptForPlayer) + "the save folder cannot be written.");
    OpenFailure failure;
    try {
        return std::make_unique<SqlitePrefs>(databasePath);
    } catch (const OpenFailure& caught) {
        failure = caught;
    }
    switch (TroubleOf(failure.code)) {
        case Trouble::Locked: {
            Rows rows = ReadWhatCanBeRead(databasePath);
            Log::Error(
                "prefs: {}: another program holds the database ({}); the game goes on with the {} setting(s) "
                "it could read, and its changes are stored once the database is free",
                databasePath, failure.message, rows.size());
            return std::make_unique<SqlitePrefs>(databasePath, rows);
        }
        case Trouble::ReadOnly:
            return Unkept(databasePath, ReadWhatCanBeRead(databasePath),
                          "the database cannot be written (" + failure.message + ")",
                          std::string(kNotKeptForPlayer) + "the save folder cannot be written.");
        case Trouble::Full:
            return Unkept(databasePath, ReadWhatCanBeRead(databasePath),
                          Describe(failure.code, failure.message),
                          std::string(kNotKeptForPlayer) + "there is no space left on the disk.");
        case Trouble::Unusable:
            return Unkept(databasePath, ReadWhatCanBeRead(databasePath), failure.message,
                          std::string(kNotKeptForPlayer) + "the save file cannot be opened.");
        case Trouble::Damaged:
            break;
    }
    // Damaged: keep what can be read, put the file aside for whoever wants to look at it, start anew.
    const Rows rows = ReadWhatCanBeRead(databasePath);
    const std::string aside = AsideName(databasePath, options.brokenStamp);
    std::string moveError;
    if (!MoveAside(databasePath, aside, moveError))
        return Unkept(databasePath, rows, failure.message + ", and it cannot be moved aside: " + moveError,
                      std::string(kNotKeptForPlayer) + "the save file is damaged.");
    Log::Error(
        "prefs: {}: the database cannot be read ({}); moved aside as {}, and a new one made with the {} "
        "setting(s) that could be read",
        databasePath, failure.message, aside, rows.size());
    std::unique_ptr<SqlitePrefs> fresh;
    try {
        fresh = std::make_unique<SqlitePrefs>(databasePath);
    } catch (const OpenFailure& again) {
        return Unkept(databasePath, rows, "a new database cannot be made either (" + again.message + ")",
                      std::string(kNotKeptForPlayer) + "the save file cannot be made.");
    }
    for (const auto& [key, type, raw] : rows) fresh->Write(key, type, raw);
    return fresh;
}

}  // namespace engine
