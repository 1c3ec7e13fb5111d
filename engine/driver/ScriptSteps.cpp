#include "engine/driver/ScriptSteps.h"

#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {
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

// Splits on blanks; "double quotes" keep words together.
std::vector<std::string> SplitArgs(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any || !cur.empty()) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (any || !cur.empty()) out.push_back(cur);
    return out;
}
}  // namespace

void ScriptSteps::Register(const std::string& command, StepFactory factory) {
    Registry()[command] = std::move(factory);
}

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
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseIntArg(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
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
            parsed.number = number;
            size_t blank = line.find_first_of(" \t");
            parsed.command = line.substr(0, blank);
            parsed.rest = blank == std::string::npos ? "" : Trim(line.substr(blank));
            parsed.args = SplitArgs(parsed.rest);
            if (!ScriptSteps::Find(parsed.command)) {
                error = "line " + std::to_string(number) + ": unknown step '" + parsed.command + "'";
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
