#pragma once
// The app's entry as a library function, so the test executable can run the same app with test scenes.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

// Exit codes: 0 done, 1 a script step failed, 2 a bad option or script, 3 the script timed out,
// 4 another copy of the game is using the data directory.
inline constexpr int kExitDataDirectoryInUse = 4;

struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::optional<engine::DateTime> now;
    std::string scriptFile;
    std::string screenshotDir;
    double scriptTimeoutSeconds = 600;
    std::string firstScene;        // overrides the start scene (tests)
    std::string remoteConfigFile;  // the remote-configuration source (default DATA_DIR/remote_config.json)
    int windowWidth = 540, windowHeight = 960;  // the window's size at start (it stays resizable)
    std::string frameLogFile;  // one line per window frame: when it began and how long it took (benchmarks)
    bool listScenes = false;       // print the registered scene keys and exit (the monkey test walks them)
    bool verbose = false;          // developers: the diagnostic log stays on
};

struct AppSetup {
    // Registers extra scenes and templates (the test executable's test-only scenes).
    std::function<void()> registerExtras;
    std::string programName = "serolin";
};

// Parses options; on a bad option prints a clear message and returns nullopt with exitCode 2.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, int& exitCode,
                                          const std::string& programName);

// Runs the app to the end; returns the process exit code.
int RunApp(int argc, char** argv, const AppSetup& setup);
