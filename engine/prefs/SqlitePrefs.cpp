// Preferences in an SQLite database. Every write is its own autocommitted statement in WAL mode, so a
// value is on disk before the setter returns and a crash right after it loses nothing. Reads come
// from a copy in memory loaded at open, which also keeps the game going if the disk fails later.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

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

class SqlitePrefs : public PrefsBackend {
public:
    explicit SqlitePrefs(const std::string& databasePath) : path_(databasePath) {
        sqlite3* raw_db = nullptr;
        const int opened =
            sqlite3_open_v2(path_.c_str(), &raw_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw_db);  // closed even when the open failed
        if (opened != SQLITE_OK) throw OpenFailure{ErrorText()};
        sqlite3_extended_result_codes(db_.get(), 1);
        // Another process (a test driver, a second copy of the game) may hold the lock for a moment.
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
    }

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
        sqlite3_stmt* statement = write_.get();
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, TypeCode(type));
        BindText(statement, 3, raw);
        Run(statement, "set", key);
    }

    void Delete(const std::string& key) override {
        cache_.Delete(key);
        sqlite3_stmt* statement = delete_.get();
        BindText(statement, 1, key);
        Run(statement, "delete", key);
    }

    void DeleteAll() override {
        cache_.DeleteAll();
        Run(delete_all_.get(), "delete all", "");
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
                Log::Warn("prefs: {}: '{}' has an unknown type, ignored", path_, key);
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

    void Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
        const int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (step == SQLITE_DONE) {
            failing_ = false;
            return;
        }
        // Once per failing stretch: a game that sets a value every frame must not flood the log.
        if (!failing_) {
            const std::string change = key.empty() ? std::string(what) : fmt::format("{} '{}'", what, key);
            Log::Error("prefs: {}: {} not saved ({}); kept in memory only", path_, change, ErrorText());
        }
        failing_ = true;
    }

    std::string path_;
    Database db_;
    Statement write_, delete_, delete_all_;
    MemoryPrefs cache_;
    bool failing_ = false;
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
