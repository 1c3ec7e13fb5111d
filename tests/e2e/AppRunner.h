#pragma once
// Runs the real app (the test executable) headless with a script, in a fresh data directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/App.h"
#include "engine/core/Runtime.h"
#include "platform/Platform.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/MediationSdk.h"

struct AppRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::filesystem::path MakeTempDir(const std::string& label) {
    auto base = std::filesystem::temp_directory_path() / ("serolin-e2e-" + label + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}

// The test executable (the game plus test-only scenes), or the game itself.
inline std::string AppPath(bool testApp = true) { return testApp ? SEROLIN_TEST_APP_PATH : SEROLIN_APP_PATH; }

// A script's text, one step a line.
inline std::string Script(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

// `script` is the script text; extra options go after the standard ones; `envPrefix` goes in front of
// the command (e.g. "env HOME=/tmp/x ").
inline AppRun RunAppScript(const std::filesystem::path& dataDir, const std::string& script,
                           const std::string& extraOptions = "", bool testApp = true,
                           const std::string& envPrefix = "") {
    std::filesystem::create_directories(dataDir);
    auto scriptFile = dataDir / "script.txt";
    std::ofstream(scriptFile) << script;
    std::string command = envPrefix + "'" + AppPath(testApp) + "' --headless --seed 7 --now \"2026-12-01 10:00:00\" --data-dir '" +
                          dataDir.string() + "' --script '" + scriptFile.string() + "' " + extraOptions + " 2>&1";
    AppRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The real app, in this process, with the test's own steps added (registerExtras); its exit code.
inline int RunAppInProcess(const std::filesystem::path& dir, const std::string& script,
                           std::function<void()> registerExtras) {
    std::filesystem::create_directories(dir);
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {"serolin",  "--headless",          "--seed",     "7",
                                     "--now",    "2026-12-01 10:00:00", "--data-dir", dir.string(),
                                     "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    AppSetup setup;
    setup.registerExtras = std::move(registerExtras);
    const int code = RunApp(static_cast<int>(argv.size()), argv.data(), setup);
    // The app leaves its objects and services behind; the next run in this process starts clean.
    platform::MediationSdk::Reset();
    platform::collab::Sdk::Reset();
    engine::Runtime::Reset();
    platform::Platform::Reset();
    return code;
}
