/*
 * Turns script text into lines with a known command and split arguments, and keeps the map from
 * command names to step factories that decides which commands are known. ParseScript looks up each
 * command in that map as it reads, so steps must be registered before a script that uses them is
 * parsed. No factory is called here: a caller gets one from Find and builds the step from its
 * ScriptLine. The first bad line ends the parse with an empty list and a message in error.
 */
#include "engine/driver/ScriptSteps.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
// Built on first use, so a registration made during static initialization finds it ready, and
// never deleted, so it also outlives static destructors.
std::map<std::string, StepFactory>& Registry() {
    static auto* r = new std::map<std::string, StepFactory>();
    return *r;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits on blanks; "double quotes" around whole words keep them together. A quote inside a word is
// part of it (say 5"), so only a quote at a word's start opens a group, and it must close at a word's
// end; anything else is an error rather than a guess.
std::vector<std::string> SplitArgs(const std::string& s, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        if (IsBlank(s[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (s[i] == '"') {
            const size_t close = s.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote opened at column " + std::to_string(i + 1) + " is never closed";
                return {};
            }
            if (close + 1 < s.size() && !IsBlank(s[close + 1])) {
                error = "a closing quote must end the word (column " + std::to_string(close + 1) + ")";
                return {};
            }
            // For "a b" c the quotes sit at 0 and 4: three characters from 1 are taken and the
            // scan goes on at 5. A bare pair of quotes gives an empty argument.
            word = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < s.size() && !IsBlank(s[i])) word += s[i++];
        }
        out.push_back(std::move(word));
    }
    return out;
}
}  // namespace

void ScriptSteps::Register(const std::string& command, StepFactory factory) {
    Registry()[command] = std::move(factory);
}

// The pointer leads into the map, whose nodes stay put when others are added; registering the same
// command again changes the factory behind it.
const StepFactory* ScriptSteps::Find(const std::string& command) {
    auto it = Registry().find(command);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptSteps::Commands() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

bool ParseFloatArg(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on overflow but does not clear it on success, so an old error would refuse
    // a good number.
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    // nan and inf are no number of seconds or pixels a script can mean.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseIntArg(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Stopping short of the terminator means leftover characters, so 12x and 1.5 are refused and
    // out keeps its old value.
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

std::vector<ScriptLine> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptLine> lines;
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++number;
        std::string line = Trim(raw);
        if (!line.empty() && line[0] != '#') {
            ScriptLine parsed;
            // Blank and comment lines are counted too, so the number matches what an editor shows.
            parsed.number = number;
            size_t blank = line.find_first_of(" \t");
            parsed.command = line.substr(0, blank);
            parsed.rest = blank == std::string::npos ? "" : Trim(line.substr(blank));
            if (!ScriptSteps::Find(parsed.command)) {
                error = "line " + std::to_string(number) + ": unknown step '" + parsed.command + "'";
                return {};
            }
            std::string splitError;
            parsed.args = SplitArgs(parsed.rest, splitError);
            if (!splitError.empty()) {
                error = "line " + std::to_string(number) + ": " + splitError;
                return {};
            }
            lines.push_back(std::move(parsed));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
