#pragma once
// The player's preferences: integer, float and string values by key, written through at once.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class PrefType { Int, Float, String };

// One storage back end (SQLite on disk, or memory for tests).
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual bool Has(const std::string& key) const = 0;
    virtual bool Read(const std::string& key, PrefType& type, std::string& raw) const = 0;
    virtual void Write(const std::string& key, PrefType type, const std::string& raw) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() {}
    // Changes taken but not on disk yet (a store that writes later).
    virtual size_t PendingWrites() const { return 0; }
    // Stores what is pending, waiting at most that long; returns how many changes could not be stored.
    virtual size_t Close(double /*waitSeconds*/) { return 0; }
    // Every key with its type and raw text (for the driver's dump and for tests).
    virtual void ForEach(
        const std::function<void(const std::string&, PrefType, const std::string&)>& fn) const = 0;
    // Why this session's changes will not be kept on disk, in words for the player; empty when they
    // will be (or when nothing was meant to be kept, as in tests).
    virtual std::string NotKeptReason() const { return {}; }
};

struct SqlitePrefsOptions {
    // Goes into the name a database that cannot be read is moved aside under
    // ("prefs.sqlite3.broken-STAMP"); the caller's date and time, so a run on a set clock names it so.
    std::string brokenStamp = "unknown-date";
    // The folder may not be written (found by the caller): the database is read and nothing is written.
    bool readOnly = false;
};

// The database at the path. One that cannot be read is moved aside, keeping the rows that could be
// read, and a new one made; one locked by another program is opened once the lock goes, the changes
// waiting in memory; one that cannot be written is read and kept in memory (NotKeptReason says so).
std::unique_ptr<PrefsBackend> MakeSqlitePrefs(const std::string& databasePath,
                                              const SqlitePrefsOptions& options = {});
std::unique_ptr<PrefsBackend> MakeMemoryPrefs();

// The process-wide store the game reads through. A key stored as another type reads as the default.
class Prefs {
public:
    static void Use(std::unique_ptr<PrefsBackend> backend);  // replaces the store (tests: memory)
    static PrefsBackend& Backend();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // At exit: stores the pending changes within the wait; the number that could not be stored.
    static size_t Close(double waitSeconds);
    // The first call after the store turns out not to keep this session's progress gives the reason in
    // words (to tell the player once); every other call gives an empty text.
    static std::string TakeNotKeptNotice();
};

}  // namespace engine
