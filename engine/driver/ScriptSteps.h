#pragma once
// The scripted driver's step registry. Each layer registers the steps it understands; a script is run
// one step at a time between frames (see app/ScriptRunner).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // split on blanks; quotes group words
    std::string rest;               // everything after the command, as written
};

struct StepResult {
    enum Status { Done, Running, Failed, Timeout } status = Done;
    std::string message;
    static StepResult Ok() { return {Done, {}}; }
    static StepResult Wait() { return {Running, {}}; }
    static StepResult Fail(std::string why) { return {Failed, std::move(why)}; }
};

// Called before each frame until it reports Done or Failed.
using StepTick = std::function<StepResult()>;
// Builds a step from its line; returns null and sets `error` on malformed arguments.
using StepFactory = std::function<StepTick(const ScriptLine& line, std::string& error)>;

class ScriptSteps {
public:
    static void Register(const std::string& command, StepFactory factory);
    static const StepFactory* Find(const std::string& command);
    static std::vector<std::string> Commands();
    // Settings the steps share.
    static inline std::string screenshotDir;
};

// Parsing shared by steps.
bool ParseFloatArg(const std::string& text, float& out);
bool ParseIntArg(const std::string& text, long long& out);
std::vector<ScriptLine> ParseScript(const std::string& text, std::string& error);

}  // namespace engine
