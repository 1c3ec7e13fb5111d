/*
 * Parses a script into lines_ and builds one callback per line in ticks_, so the same index,
 * current_, picks a step and the line to blame for it. A load has to succeed before BeforeFrame is
 * called ahead of a frame, where it runs callbacks until one has to wait. The run ends with exit
 * code 0 when the steps are done, 1 when a step fails and 3 on a timeout.
 */
#include "app/ScriptRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppSteps.h"

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    // With an error code passed in, a bad path makes is_regular_file return false instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "--script: '" + file + "' is not a file";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script '" + file + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), error);
}

bool ScriptRunner::LoadText(const std::string& text, std::string& error) {
    lines_ = engine::ParseScript(text, error);
    if (!error.empty()) return false;
    ticks_.clear();
    for (auto& line : lines_) {
        std::string stepError;
        engine::StepTick tick = (*engine::ScriptSteps::Find(line.command))(line, stepError);
        if (!tick) {
            error =
                "line " + std::to_string(line.number) + ": " + (stepError.empty() ? "bad step" : stepError);
            return false;
        }
        ticks_.push_back(std::move(tick));
    }
    // The time limit counts from here, so building the steps uses up none of it.
    started_ = std::chrono::steady_clock::now();
    return true;
}

void ScriptRunner::FailAt(const engine::ScriptLine& line, const std::string& message, int code) {
    std::fprintf(stderr, "script line %d (%s %s): %s\n", line.number, line.command.c_str(), line.rest.c_str(),
                 message.c_str());
    finished_ = true;
    exitCode_ = code;
}

bool ScriptRunner::BeforeFrame() {
    if (finished_) return false;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (elapsed > timeoutSeconds_) {
        const std::string message =
            "script timeout after " + std::to_string(static_cast<int>(timeoutSeconds_)) + " s";
        if (lines_.empty()) {
            // An empty script has no line to name.
            std::fprintf(stderr, "script: %s\n", message.c_str());
            finished_ = true;
            exitCode_ = 3;
            return false;
        }
        // After the last step current_ equals the line count, for instance 3 of 3 while the
        // pointer is being released, so the index is held at 2 to name the last line.
        FailAt(lines_[std::min(current_, lines_.size() - 1)], message, 3);
        return false;
    }
    // Steps that finish at once run back to back; a waiting step lets the frame run.
    while (current_ < ticks_.size()) {
        // A running step leaves current_ in place and is called again before the next frame.
        engine::StepResult r = ticks_[current_]();
        if (r.status == engine::StepResult::Running) return true;
        if (r.status == engine::StepResult::Failed) {
            FailAt(lines_[current_], r.message, 1);
            return false;
        }
        if (r.status == engine::StepResult::Timeout) {
            FailAt(lines_[current_], r.message, 3);
            return false;
        }
        ++current_;
    }
    // A script that ends with the pointer held lets it go, and the game gets one frame to hear it.
    if (ReleaseHeldPointer()) return true;
    finished_ = true;
    exitCode_ = 0;
    return false;
}
