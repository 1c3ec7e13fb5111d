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
#include <iterator>
#include <string>
#include <vector>

#include "support/Sandbox.h"

struct AppRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The whole text of a file the app wrote (empty when there is none).
inline std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

// A fresh data directory, removed when the test passed (kept, and its path printed, when it failed).
inline test_support::TempDir MakeTempDir(const std::string& label) {
    return test_support::TempDir("e2e-" + label);
}

// The test executable (the game plus test-only scenes), or the game itself.
inline std::string AppPath(bool testApp = true) {
    return testApp ? SEROLIN_TEST_APP_PATH : SEROLIN_APP_PATH;
}

// A script's text, one step a line.
inline std::string Script(const std::vector<std::string>& lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

// Runs a shell command, stdout and stderr gathered.
inline AppRun RunCommand(const std::string& command) {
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

// `script` is the script text; extra options go after the standard ones. `app` is the executable run;
// `envPrefix` goes in front of the command (e.g. "env HOME=/tmp/x ").
inline AppRun RunScriptWith(const std::string& app, const std::filesystem::path& dataDir,
                            const std::string& script, const std::string& extraOptions = "",
                            const std::string& envPrefix = "") {
    std::filesystem::create_directories(dataDir);
    auto scriptFile = dataDir / "script.txt";
    std::ofstream(scriptFile) << script;
    std::string command =
        envPrefix + "'" + app + "' --headless --seed 7 --now \"2026-12-01 10:00:00\" --data-dir '" +
        dataDir.string() + "' --script '" + scriptFile.string() + "' " + extraOptions + " 2>&1";
    return RunCommand(command);
}

inline AppRun RunAppScript(const std::filesystem::path& dataDir, const std::string& script,
                           const std::string& extraOptions = "", bool testApp = true,
                           const std::string& envPrefix = "") {
    return RunScriptWith(AppPath(testApp), dataDir, script, extraOptions, envPrefix);
}

// The shipped game with the standard options; its exit code, the output reported when it failed.
inline int RunShipped(const std::filesystem::path& dir, const std::string& script) {
    const AppRun run = RunAppScript(dir, script, "", false);
    if (run.exitCode != 0) ADD_FAILURE() << run.output;
    return run.exitCode;
}

// The shipped game as RunShipped runs it, on a screen of `size` ("540x960"). The screenshots it took
// are copied, their names prefixed with `size`, to the folder SEROLIN_KEEP_SHOTS names when it is set,
// for a person to look at.
inline int RunShippedAt(const std::filesystem::path& dir, const std::string& script,
                        const std::string& size) {
    const AppRun run = RunAppScript(dir, script, "--window-size " + size, false);
    if (run.exitCode != 0) ADD_FAILURE() << run.output;
    const char* keep = std::getenv("SEROLIN_KEEP_SHOTS");
    std::error_code ignored;
    if (keep && std::filesystem::is_directory(dir / "shots")) {
        std::filesystem::create_directories(keep, ignored);
        for (const auto& shot : std::filesystem::directory_iterator(dir / "shots", ignored))
            std::filesystem::copy_file(
                shot.path(), std::filesystem::path(keep) / (size + "_" + shot.path().filename().string()),
                std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return run.exitCode;
}

// Runs the app headless with only the given options (no script of its own), output gathered.
inline AppRun RunAppWith(const std::string& options, bool testApp = true) {
    return RunCommand("'" + AppPath(testApp) + "' --headless " + options + " 2>&1");
}
