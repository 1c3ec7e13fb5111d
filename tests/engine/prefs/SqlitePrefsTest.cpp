// What only the on-disk store promises: values survive reopening and crashes, and a database that
// cannot be used never takes the game down.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/prefs/Prefs.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Runs one query on a connection of our own, beside the store's.
std::string QueryText(const std::string& databasePath, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "<no row>";
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    void TearDown() override { Prefs::Use(MakeMemoryPrefs()); }
    testing::TempDir dir;
    std::string path = dir / "prefs.sqlite3";
};

TEST_F(SqlitePrefsTest, ValuesPersistAcrossReopen) {
    Prefs::Use(MakeSqlitePrefs(path));
    Prefs::SetInt("coins", -17);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("name", "Ada");
    Prefs::SetInt("temporary", 1);
    Prefs::DeleteKey("temporary");
    Prefs::SetInt("overwritten", 1);
    Prefs::SetString("overwritten", "now text");
    Prefs::Use(nullptr);  // closes the database

    Prefs::Use(MakeSqlitePrefs(path));
    EXPECT_EQ(Prefs::GetInt("coins"), -17);
    EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat("volume")), std::bit_cast<uint32_t>(0.1f));
    EXPECT_EQ(Prefs::GetString("name"), "Ada");
    EXPECT_FALSE(Prefs::HasKey("temporary"));
    EXPECT_EQ(Prefs::GetInt("overwritten", -1), -1);
    EXPECT_EQ(Prefs::GetString("overwritten"), "now text");

    Prefs::DeleteAll();
    Prefs::Use(MakeSqlitePrefs(path));
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_FALSE(Prefs::HasKey("name"));
}

TEST_F(SqlitePrefsTest, EachSetIsInTheDatabaseBeforeTheSetterReturns) {
    Prefs::Use(MakeSqlitePrefs(path));
    Prefs::SetInt("stars", 3);
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'stars'"), "3");
    Prefs::SetInt("stars", 4);
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'stars'"), "4");
    Prefs::DeleteKey("stars");
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs"), "0");
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
}

// The child sets a value and dies without closing anything; the parent must find the value.
TEST_F(SqlitePrefsTest, ASetSurvivesTheProcessDyingRightAfterIt) {
    enum class Death { Exit, Kill };
    for (Death death : {Death::Exit, Death::Kill}) {
        SCOPED_TRACE(death == Death::Exit ? "_exit(0)" : "SIGKILL");
        std::filesystem::remove(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs::Use(MakeSqlitePrefs(path));
            Prefs::SetInt("coins", 1234);
            Prefs::SetString("last", "set right before dying");
            if (death == Death::Kill) raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (death == Death::Kill) {
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            EXPECT_TRUE(WIFEXITED(status));
        }

        Prefs::Use(MakeSqlitePrefs(path));
        EXPECT_EQ(Prefs::GetInt("coins"), 1234);
        EXPECT_EQ(Prefs::GetString("last"), "set right before dying");
        Prefs::Use(nullptr);
    }
}

TEST_F(SqlitePrefsTest, CreatesMissingParentDirectories) {
    const std::string nested = dir / "a/b/c/prefs.sqlite3";
    Prefs::Use(MakeSqlitePrefs(nested));
    Prefs::SetInt("x", 1);
    Prefs::Use(nullptr);
    EXPECT_TRUE(std::filesystem::exists(nested));
    Prefs::Use(MakeSqlitePrefs(nested));
    EXPECT_EQ(Prefs::GetInt("x"), 1);
}

// Root ignores permission bits, so "unwritable" is a path whose parent is a plain file.
TEST_F(SqlitePrefsTest, UnusablePathFallsBackToMemoryAndSaysSo) {
    WriteFile(dir / "not-a-directory", "x");
    const std::string blocked = dir / "not-a-directory/prefs.sqlite3";
    testing::LogCapture capture;
    Prefs::Use(MakeSqlitePrefs(blocked));
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].level, Log::Level::Error);
    EXPECT_NE(capture.entries[0].message.find(blocked), std::string::npos) << capture.entries[0].message;

    Prefs::SetInt("coins", 5);
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    EXPECT_EQ(ReadFile(dir / "not-a-directory"), "x");
}

// A database with a few rows, made the way the game makes it.
void MakeDatabase(const std::string& path, int rows) {
    Prefs::Use(MakeSqlitePrefs(path));
    for (int i = 0; i < rows; ++i)
        Prefs::SetString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
    Prefs::SetInt("stars", 142);
    Prefs::Use(nullptr);
}

void Execute(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Each damaged file is moved aside whole (nothing of the player's is overwritten), a new database takes
// its place with whatever rows could be read, and this session's changes are kept by it: the next
// start has them.
TEST_F(SqlitePrefsTest, AnUnreadableDatabaseIsMovedAsideAndANewOneKeepsTheSession) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        bool movedAside;
        bool starsKept;  // the rows could still be read
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { WriteFile(p, std::string(4096, '\x5a')); }, true, false},
        {"truncated to its header",
         [](const std::string& p) {
             MakeDatabase(p, 0);
             std::filesystem::resize_file(p, 100);
         },
         true, false},
        {"a page overwritten",
         [](const std::string& p) {
             MakeDatabase(p, 300);
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 8192u);
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xff');
             WriteFile(p, bytes);
         },
         true, false},
        {"a prefs table of another shape",
         [](const std::string& p) { Execute(p, "CREATE TABLE prefs (name TEXT, amount INTEGER)"); }, true,
         false},
        {"a view named prefs", [](const std::string& p) { Execute(p, "CREATE VIEW prefs AS SELECT 1 AS x"); },
         true, false},
        // These two are databases SQLite reads: the table is made in them and nothing moves.
        {"an empty file", [](const std::string& p) { WriteFile(p, ""); }, false, false},
        {"no prefs table", [](const std::string& p) { Execute(p, "CREATE TABLE other (x)"); }, false, false},
        {"intact", [](const std::string& p) { MakeDatabase(p, 3); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir folder;
        const std::string file = folder / "prefs.sqlite3";
        c.damage(file);
        const std::string before = ReadFile(file);
        testing::LogCapture capture;
        Prefs::Use(MakeSqlitePrefs(file, {.brokenStamp = "20261228-101500"}));
        EXPECT_EQ(Prefs::GetInt("stars", -1), c.starsKept ? 142 : -1);
        Prefs::SetInt("won", 7);
        EXPECT_EQ(Prefs::Backend().NotKeptReason(), "");
        Prefs::Use(nullptr);

        const std::string aside = file + ".broken-20261228-101500";
        EXPECT_EQ(std::filesystem::exists(aside), c.movedAside) << capture.Text();
        if (c.movedAside) {
            EXPECT_EQ(ReadFile(aside), before);
            EXPECT_NE(capture.Text().find(aside), std::string::npos) << capture.Text();
        }
        Prefs::Use(MakeSqlitePrefs(file));
        EXPECT_EQ(Prefs::GetInt("won"), 7) << capture.Text();
        Prefs::Use(nullptr);
        EXPECT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok");
    }
}

TEST_F(SqlitePrefsTest, TheReadableRowsOfADamagedDatabaseAreKeptAndASecondBreakGetsItsOwnName) {
    MakeDatabase(path, 300);
    // The last page goes: the rows before it still read.
    std::string bytes = ReadFile(path);
    std::fill(bytes.end() - 4096, bytes.end(), '\xff');
    WriteFile(path, bytes);
    Prefs::Use(MakeSqlitePrefs(path, {.brokenStamp = "X"}));
    EXPECT_EQ(Prefs::GetString("row0"), std::string(200, 'a'));
    Prefs::Use(nullptr);
    ASSERT_TRUE(std::filesystem::exists(path + ".broken-X"));
    Prefs::Use(MakeSqlitePrefs(path));
    EXPECT_EQ(Prefs::GetString("row0"), std::string(200, 'a')) << "kept in the new database";
    Prefs::Use(nullptr);

    WriteFile(path, "not a database either");
    Prefs::Use(MakeSqlitePrefs(path, {.brokenStamp = "X"}));
    Prefs::Use(nullptr);
    EXPECT_EQ(ReadFile(path + ".broken-X-2"), "not a database either");
}

TEST_F(SqlitePrefsTest, AFolderThatCannotBeWrittenIsReadAndThePlayerToldOnce) {
    MakeDatabase(path, 2);
    const std::string before = ReadFile(path);
    testing::LogCapture capture;
    Prefs::Use(MakeSqlitePrefs(path, {.readOnly = true}));
    EXPECT_EQ(Prefs::GetInt("stars"), 142);
    EXPECT_EQ(Prefs::GetString("row1"), std::string(200, 'b'));
    Prefs::SetInt("stars", 150);
    EXPECT_EQ(Prefs::GetInt("stars"), 150);
    EXPECT_NE(capture.Text().find("kept in memory only"), std::string::npos) << capture.Text();

    const std::string notice = Prefs::TakeNotKeptNotice();
    EXPECT_NE(notice.find("cannot be saved"), std::string::npos) << notice;
    EXPECT_EQ(Prefs::TakeNotKeptNotice(), "") << "told once";
    Prefs::Use(nullptr);
    EXPECT_EQ(ReadFile(path), before);
}

// The process may write no file past 2000 bytes, as a disk with that little space left: the waiting
// change is said to wait for what the write met, not for the rollback that followed it.
TEST_F(SqlitePrefsTest, AWriteThatFindsNoSpaceIsSaidInItsOwnWords) {
    MakeDatabase(path, 0);
    Prefs::Use(MakeSqlitePrefs(path));
    ASSERT_EQ(Prefs::GetInt("stars"), 142);
    testing::LogCapture capture;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Prefs::SetInt("stars", 143);
    EXPECT_EQ(Prefs::GetInt("stars"), 143) << "the game reads what it set";
    EXPECT_EQ(Prefs::Close(0.3), 1u);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    Prefs::Use(nullptr);
    // The failing write's own words (a file-size limit reads as an I/O error, a full disk as no space
    // left), never those of the rollback after it.
    const std::string text = capture.Text();
    EXPECT_TRUE(text.find("no space left") != std::string::npos ||
                text.find("disk I/O error") != std::string::npos)
        << text;
    EXPECT_EQ(text.find("rollback"), std::string::npos) << text;
    EXPECT_EQ(text.find("no transaction is active"), std::string::npos) << text;
}

TEST_F(SqlitePrefsTest, RowsOfUnknownTypeAreSkippedAndTheRestLoads) {
    Prefs::Use(MakeSqlitePrefs(path));
    Prefs::SetInt("good", 1);
    Prefs::Use(nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs (key, type, value) VALUES ('odd', 9, 'x')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    testing::LogCapture capture;
    Prefs::Use(MakeSqlitePrefs(path));
    EXPECT_EQ(Prefs::GetInt("good"), 1);
    EXPECT_FALSE(Prefs::HasKey("odd"));
    EXPECT_NE(capture.Text().find("'odd'"), std::string::npos) << capture.Text();
}

// Another connection takes the write lock and keeps it for a while, as a second process or a backup
// tool would; it lets go when asked or after `seconds`.
class LockHolder {
public:
    LockHolder(const std::string& path, double seconds) {
        thread_ = std::thread([this, path, seconds] {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            locked_ = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            held_ = true;
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stop_; });
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            held_ = false;
        });
        while (!held_) std::this_thread::yield();
    }
    ~LockHolder() { Release(); }
    bool Locked() const { return locked_; }
    bool Held() const { return held_; }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> locked_{false}, held_{false};
};

TEST_F(SqlitePrefsTest, ALockHeldFiveSecondsStallsNoFrameAndEveryValueIsStoredAfter) {
    Prefs::Use(MakeSqlitePrefs(path));
    Prefs::SetInt("gone", 1);
    std::chrono::duration<double> worstFrame{0};
    long long frames = 0;
    {
        LockHolder holder(path, 5.0);
        ASSERT_TRUE(holder.Locked());
        // Each pass is one frame of a game that stores progress as it goes.
        while (holder.Held()) {
            const auto start = std::chrono::steady_clock::now();
            Prefs::SetInt("frame", static_cast<int>(frames));
            Prefs::SetInt("slot" + std::to_string(frames % 50), static_cast<int>(frames));
            Prefs::SetString("last", "frame " + std::to_string(frames));
            if (frames == 10) Prefs::DeleteKey("gone");
            if (frames == 20) Prefs::SetFloat("volume", 0.25f);
            EXPECT_EQ(Prefs::GetInt("frame"), frames) << "the game reads what it set";
            worstFrame =
                std::max<std::chrono::duration<double>>(worstFrame, std::chrono::steady_clock::now() - start);
            ++frames;
        }
    }
    ASSERT_GT(frames, 50);
    EXPECT_LT(worstFrame.count(), 0.050) << "the slowest frame while the lock was held";
    EXPECT_EQ(Prefs::Close(10.0), 0u);

    const long long last = frames - 1;
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'frame'"), std::to_string(last));
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'last'"), "frame " + std::to_string(last));
    for (long long slot = 0; slot < 50; ++slot) {
        const long long lastInSlot = last - ((last - slot) % 50 + 50) % 50;
        EXPECT_EQ(
            QueryText(path,
                      ("SELECT value FROM prefs WHERE key = 'slot" + std::to_string(slot) + "'").c_str()),
            std::to_string(lastInSlot))
            << slot;
    }
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'volume'"), "0.25");
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
}

TEST_F(SqlitePrefsTest, ClosingWhileTheLockIsStillHeldWaitsBoundedAndSaysWhatWasNotStored) {
    Prefs::Use(MakeSqlitePrefs(path));
    LockHolder holder(path, 30.0);
    Prefs::SetInt("coins", 5);
    Prefs::SetInt("stars", 2);
    testing::LogCapture capture;
    EXPECT_EQ(Prefs::Close(0.2), 2u);
    EXPECT_NE(capture.Text().find("2 change(s) could not be stored"), std::string::npos) << capture.Text();
    holder.Release();
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs"), "0");
}

// Another connection that takes the whole database for itself (no reader gets in either) and changes
// a value, until released, as a backup or repair tool may.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_,
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                               "UPDATE prefs SET value = 'theirs' WHERE key = 'row1'",
                               nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveHolder() { Release(); }
    bool Locked() const { return locked_; }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// Another program holds the database as the game starts: the game starts on what it can read, and
// what it changes lands on disk once the lock goes, in order, over nothing it did not change.
TEST_F(SqlitePrefsTest, ADatabaseLockedAtStartOpensOnceTheLockGoesAndLosesNothing) {
    {
        SCOPED_TRACE("a writer's lock: the values still read");
        MakeDatabase(path, 2);
        LockHolder holder(path, 30.0);
        ASSERT_TRUE(holder.Locked());
        Prefs::Use(MakeSqlitePrefs(path));
        Prefs::SetInt("stars", Prefs::GetInt("stars") + 5);
        Prefs::SetInt("stars", Prefs::GetInt("stars") + 1);
        Prefs::DeleteKey("row0");
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'stars'"), "142") << "not yet";
        holder.Release();
        EXPECT_EQ(Prefs::Close(10.0), 0u);
        Prefs::Use(nullptr);
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'stars'"), "148");
        EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs WHERE key = 'row0'"), "0");
    }
    {
        SCOPED_TRACE("a lock no reader gets past");
        std::filesystem::remove(path);
        MakeDatabase(path, 2);
        ExclusiveHolder holder(path);
        ASSERT_TRUE(holder.Locked());
        testing::LogCapture capture;
        Prefs::Use(MakeSqlitePrefs(path));
        EXPECT_NE(capture.Text().find("another program holds the database"), std::string::npos)
            << capture.Text();
        // The file as it stood before the other program took it.
        EXPECT_EQ(Prefs::GetInt("stars"), 142);
        EXPECT_EQ(Prefs::GetString("row1"), std::string(200, 'b'));
        Prefs::SetInt("stars", Prefs::GetInt("stars") + 5);
        Prefs::SetInt("won", 7);
        Prefs::DeleteKey("row0");
        holder.Release();
        EXPECT_EQ(Prefs::Close(10.0), 0u) << capture.Text();
        // Open now: what this session did not change reads as the other program left it.
        EXPECT_EQ(Prefs::GetString("row1"), "theirs");
        Prefs::Use(nullptr);
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'stars'"), "147");
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'won'"), "7");
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'row1'"), "theirs");
        EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs WHERE key = 'row0'"), "0");
        EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
}  // namespace engine
