#pragma once
// Runs the real app (the test executable) headless with a script, in a fresh data directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "support/Sandbox.h"

struct AppRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// A fresh data directory, removed when the test passed (kept, and its path printed, when it failed).
inline test_support::TempDir MakeTempDir(const std::string& label) {
    return test_support::TempDir("e2e-" + label);
}

// The test executable (the game plus test-only scenes), or the game itself.
inline std::string AppPath(bool testApp = true) {
    return testApp ? SEROLIN_TEST_APP_PATH : SEROLIN_APP_PATH;
}

// A script's text, one step a line.
inline std::string Script(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

// `script` is the script text; extra options go after the standard ones. `app` is the executable run.
inline AppRun RunScriptWith(const std::string& app, const std::filesystem::path& dataDir,
                            const std::string& script, const std::string& extraOptions = "") {
    std::filesystem::create_directories(dataDir);
    auto scriptFile = dataDir / "script.txt";
    std::ofstream(scriptFile) << script;
    std::string command = "'" + app + "' --headless --seed 7 --now \"2026-12-01 10:00:00\" --data-dir '" +
                          dataDir.string() + "' --script '" + scriptFile.string() + "' " + extraOptions +
                          " 2>&1";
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

inline AppRun RunAppScript(const std::filesystem::path& dataDir, const std::string& script,
                           const std::string& extraOptions = "", bool testApp = true) {
    return RunScriptWith(AppPath(testApp), dataDir, script, extraOptions);
}

// The shipped game with the standard options; its exit code, the output reported when it failed.
inline int RunShipped(const std::filesystem::path& dir, const std::string& script) {
    const AppRun run = RunAppScript(dir, script, "", false);
    if (run.exitCode != 0) ADD_FAILURE() << run.output;
    return run.exitCode;
}
