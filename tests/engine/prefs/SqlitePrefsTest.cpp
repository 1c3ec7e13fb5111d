// What only the on-disk store promises: values survive reopening and crashes, and a database that
// cannot be used never takes the game down.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>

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

TEST_F(SqlitePrefsTest, CorruptDatabaseFallsBackToMemoryAndIsLeftUntouched) {
    const std::string garbage(4096, '\x5a');
    WriteFile(path, garbage);
    testing::LogCapture capture;
    Prefs::Use(MakeSqlitePrefs(path));
    ASSERT_FALSE(capture.entries.empty());
    EXPECT_NE(capture.Text().find(path), std::string::npos) << capture.Text();

    Prefs::SetString("name", "still works");
    EXPECT_EQ(Prefs::GetString("name"), "still works");
    Prefs::Use(nullptr);
    // The player's file may still be rescued by hand; we never overwrite it.
    EXPECT_EQ(ReadFile(path), garbage);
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

}  // namespace
}  // namespace engine
