#pragma once
// Runs a script of driver steps against the running app, one step at a time between frames.
#include <chrono>
#include <string>
#include <vector>

#include "engine/driver/ScriptSteps.h"

class ScriptRunner {
public:
    // False (with `error` naming the line) when the file cannot be read or a step is malformed.
    bool Load(const std::string& file, std::string& error);
    bool LoadText(const std::string& text, std::string& error);
    // Advances the script before a frame. Returns false once it has ended (see exitCode()).
    bool BeforeFrame();
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    void SetTimeout(double realSeconds) { timeoutSeconds_ = realSeconds; }

private:
    void FailAt(const engine::ScriptLine& line, const std::string& message, int code);
    std::vector<engine::ScriptLine> lines_;
    std::vector<engine::StepTick> ticks_;
    size_t current_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
    double timeoutSeconds_ = 600;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
