// One game per data directory: a second copy on the same folder refuses to start and the first
// loses nothing; leftovers of writes cut short are cleared at the next start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AppRunner.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Query(const std::filesystem::path& db, const std::string& sql) {
    AppRun run = RunCommand("sqlite3 '" + db.string() + "' \"" + sql + "\"");
    while (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
    return run.output;
}

// The game in the background on `dir`, its output in a file; stopped like a player closing it.
class RunningCopy {
public:
    RunningCopy(const std::filesystem::path& dir, const std::string& script) : dir_(dir) {
        std::ofstream(dir / "first.txt") << script;
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string out = (dir / "first.log").string();
            std::freopen(out.c_str(), "w", stdout);
            ::dup2(::fileno(stdout), 2);
            const std::string app = AppPath(false), data = dir.string(), file = (dir / "first.txt").string();
            ::execl(app.c_str(), app.c_str(), "--headless", "--seed", "7", "--now", "2026-12-01 10:00:00",
                    "--data-dir", data.c_str(), "--script", file.c_str(), "--script-timeout", "120", nullptr);
            ::_exit(127);
        }
    }
    // The lock file names the holder once it has the lock.
    bool WaitUntilHoldingTheFolder() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadText(dir_ / "serolin.lock").find(std::to_string(pid_)) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    int Stop() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid() const { return pid_; }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
};

TEST(DataDirectory, ASecondCopyOnTheSameFolderRefusesAndTheFirstLosesNothing) {
    auto dir = MakeTempDir("two-copies");
    // The first copy reaches the lobby (a login counted, the splash's values stored), then idles.
    RunningCopy first(dir,
                      "wait 8\nexpect_active UiController/NavigationBar/btnListLevel\nframes 100000000\n");
    ASSERT_TRUE(first.WaitUntilHoldingTheFolder()) << ReadText(dir / "first.log");

    AppRun second = RunAppScript(dir, "frames 1\n", "", false);
    EXPECT_EQ(second.exitCode, 4) << second.output;
    EXPECT_NE(second.output.find("another copy of the game (process " + std::to_string(first.pid()) +
                                 ") is using the data directory"),
              std::string::npos)
        << second.output;

    // Let the first reach the lobby before it is closed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Query(dir / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'NumberLoginShowAds'") != "1" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(first.Stop(), 0) << ReadText(dir / "first.log");
    EXPECT_EQ(Query(dir / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'NumberLoginShowAds'"), "1")
        << "the second copy counted no login of its own";
    EXPECT_EQ(Query(dir / "prefs.sqlite3", "PRAGMA integrity_check"), "ok");

    // With the first gone the folder is free again.
    EXPECT_EQ(RunAppScript(dir, "frames 1\n", "", false).exitCode, 0);
}

TEST(DataDirectory, LeftoversOfInterruptedWritesGoAtTheNextStart) {
    auto dir = MakeTempDir("leftovers");
    for (const char* folder : {"saves", "other/deep", "pictures/album"})
        std::filesystem::create_directories(dir / folder);
    // Half-written copies of files the game writes, where it writes them.
    const char* ours[] = {"notification_queue.json.tmp.4242.0", "notifications.bin.tmp.17.3",
                          "consent.json.tmp.1.0", "pictures/album/photo.png.tmp.9.2"};
    // Everything else is some other program's, or the player's, whatever its name.
    const char* theirs[] = {"notes.tmp",          "saves/level.json",          "photo.tmp.x.1",
                            "notes.tmp.1.2",      "saves/level.json.tmp.17.3", "other/deep/report.tmp.2024.1",
                            "consent.json.tmp.1", "consent.json.tmp.a.1"};
    for (const char* name : ours) std::ofstream(dir / name) << "{\"half\":";
    for (const char* name : theirs) std::ofstream(dir / name) << "{}";

    AppRun run = RunAppScript(dir, "frames 2\n", "--scene Demo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* gone : ours) EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
    for (const char* kept : theirs) EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
}

}  // namespace
