/*
 * Supplies the general script steps: waiting, pausing, checking objects and preferences, and
 * dumping both to files. Each registered function first checks the arguments of its line, and
 * either sets the error and returns a null tick or returns a closure that does the work. The
 * closure answers Ok, Wait or Fail each time it runs. It holds copies of the arguments, and state
 * that must last from one run to the next sits behind a shared pointer.
 */
#include "engine/driver/CoreSteps.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// The '/' before the suffix keeps the match to whole names: "Root/Menu" ends with "Menu" but not
// with "enu". The size check also keeps the index of that character from going below zero.
bool EndsWithPath(const std::string& full, const std::string& suffix) {
    if (full == suffix) return true;
    if (full.size() <= suffix.size()) return false;
    return full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           full[full.size() - suffix.size() - 1] == '/';
}

StepTick Seconds(const ScriptLine& line, std::string& error, bool real) {
    float seconds = 0;
    if (line.args.size() != 1 || !ParseFloatArg(line.args[0], seconds) || seconds < 0) {
        error = line.command + " needs SECONDS";
        return nullptr;
    }
    // Negative means not started. The time is taken on the first tick, so the wait counts from
    // when the step runs and not from when its line was read.
    auto start = std::make_shared<double>(-1);
    return [=]() {
        double now = real ? Clock::Monotonic() : Time::time;
        if (*start < 0) *start = now;
        // The small allowance absorbs rounding in the clock: a wait of 1.5 begun at 0 ends at
        // 1.4999995. A wait of 0 ends on its first tick.
        return now + 1e-6 >= *start + seconds ? StepResult::Ok() : StepResult::Wait();
    };
}

// Look at `found` before using `type`: expect_pref passes in a variable that has no value yet.
std::string PrefValue(const std::string& key, PrefType& type, bool& found) {
    std::string raw;
    found = Prefs::Backend().Read(key, type, raw);
    return raw;
}

// A stored number the game reads as its default (empty, out of range, 1e999) is dumped as the text it
// holds, marked unreadable, rather than stopping the dump.
nlohmann::json DumpEntry(PrefType type, const std::string& raw) {
    // A braced list of pairs that each begin with a string becomes a JSON object, here and in the
    // returns below.
    if (type == PrefType::String) return {{"type", "string"}, {"value", raw}};
    const char* name = type == PrefType::Int ? "int" : "float";
    const char* end = raw.data() + raw.size();
    if (type == PrefType::Int) {
        int value = 0;
        const auto [stop, error] = std::from_chars(raw.data(), end, value);
        // Both tests are needed: "12abc" parses as 12 without an error but stops early, while an
        // empty or too large number sets the error.
        if (error == std::errc() && stop == end) return {{"type", name}, {"value", value}};
    } else {
        float value = 0;
        const auto [stop, error] = std::from_chars(raw.data(), end, value);
        // from_chars also accepts "inf" and "nan", which JSON cannot hold as numbers.
        if (error == std::errc() && stop == end && std::isfinite(value))
            return {{"type", name}, {"value", value}};
    }
    return {{"type", name}, {"value", raw}, {"unreadable", true}};
}

// Writes a parent before its children, indented two spaces a level, so depth 2 starts after four.
// An object that is inactive or about to be destroyed is left out with everything below it.
void DumpNode(std::ostream& out, Transform* t, int depth) {
    GameObject* go = t->gameObject();
    if (go->IsDestroyPending() || !go->activeInHierarchy()) return;
    Vector3 p = t->position();
    out << std::string(depth * 2, ' ') << t->HierarchyPath() << " [active] pos=("
        << fmt::format("{:.2f}", p.x) << ", " << fmt::format("{:.2f}", p.y) << ")";
    // The hook may be unset, and calling an empty std::function throws.
    if (describeObjectForDump) {
        std::string extra = describeObjectForDump(go);
        if (!extra.empty()) out << " " << extra;
    }
    out << "\n";
    for (auto* child : t->children()) DumpNode(out, child, depth + 1);
}

// Judges once and never waits, so a script that expects a change later has to put a wait before
// it.
StepTick ExpectActive(const ScriptLine& line, std::string& error, bool wantActive) {
    if (line.args.size() != 1) {
        error = line.command + " needs PATH";
        return nullptr;
    }
    std::string path = line.args[0];
    return [path, wantActive]() {
        GameObject* active = FindByPathSuffix(path, true);
        if (wantActive)
            return active ? StepResult::Ok() : StepResult::Fail("no active object at '" + path + "'");
        // Only active objects are searched, so expect_inactive also passes for a path that no
        // object has. On failure the message gives the full path of the object that matched.
        if (!active) return StepResult::Ok();
        return StepResult::Fail("'" + active->transform()->HierarchyPath() + "' is active");
    };
}

}  // namespace

// When several paths match, the order of AllObjects decides. Its flag is the reverse of
// activeOnly.
GameObject* FindByPathSuffix(const std::string& path, bool activeOnly) {
    std::vector<GameObject*> all;
    detail::AllObjects(!activeOnly, all);
    for (auto* go : all)
        if (EndsWithPath(go->transform()->HierarchyPath(), path)) return go;
    return nullptr;
}

void RegisterCoreSteps() {
    ScriptSteps::Register("wait", [](const ScriptLine& l, std::string& e) { return Seconds(l, e, false); });
    ScriptSteps::Register("wait_real",
                          [](const ScriptLine& l, std::string& e) { return Seconds(l, e, true); });
    ScriptSteps::Register("frames", [](const ScriptLine& l, std::string& e) -> StepTick {
        long long n = 0;
        if (l.args.size() != 1 || !ParseIntArg(l.args[0], n) || n < 0) {
            e = "frames needs N";
            return nullptr;
        }
        auto left = std::make_shared<long long>(n);
        // The count is tested before it drops: 2 gives Wait, Wait, Ok, and 0 gives Ok at once.
        return [left]() { return (*left)-- > 0 ? StepResult::Wait() : StepResult::Ok(); };
    });
    ScriptSteps::Register("app_pause", [](const ScriptLine& l, std::string& e) -> StepTick {
        if (!l.args.empty()) {
            e = "app_pause takes no arguments";
            return nullptr;
        }
        // The suspension happens in the tick, at the step's turn, and not while the line is being
        // read.
        return [] {
            Runtime::SetSuspended(true);
            return StepResult::Ok();
        };
    });
    ScriptSteps::Register("app_resume", [](const ScriptLine& l, std::string& e) -> StepTick {
        if (!l.args.empty()) {
            e = "app_resume takes no arguments";
            return nullptr;
        }
        return [] {
            Runtime::SetSuspended(false);
            return StepResult::Ok();
        };
    });
    ScriptSteps::Register("expect_active",
                          [](const ScriptLine& l, std::string& e) { return ExpectActive(l, e, true); });
    ScriptSteps::Register("expect_inactive",
                          [](const ScriptLine& l, std::string& e) { return ExpectActive(l, e, false); });
    ScriptSteps::Register("expect_pref", [](const ScriptLine& l, std::string& e) -> StepTick {
        if (l.args.size() != 2) {
            e = "expect_pref needs KEY VALUE";
            return nullptr;
        }
        std::string key = l.args[0], want = l.args[1];
        return [key, want]() {
            PrefType type;
            bool found;
            std::string raw = PrefValue(key, type, found);
            if (!found) return StepResult::Fail("preference '" + key + "' is not set (wanted " + want + ")");
            // Floats are compared as numbers, so a stored "0.5" meets a wanted "0.50". If either
            // text does not parse, the exact comparison below decides, as it does for the other
            // types.
            if (type == PrefType::Float) {
                float a = 0, b = 0;
                if (ParseFloatArg(raw, a) && ParseFloatArg(want, b) && std::fabs(a - b) < 1e-4f)
                    return StepResult::Ok();
            }
            if (raw == want) return StepResult::Ok();
            return StepResult::Fail("preference '" + key + "' is " + raw + ", wanted " + want);
        };
    });
    ScriptSteps::Register("dump_tree", [](const ScriptLine& l, std::string& e) -> StepTick {
        if (l.args.size() != 1) {
            e = "dump_tree needs FILE";
            return nullptr;
        }
        std::string file = l.args[0];
        return [file]() {
            // Opening empties an existing file, and the stream closes it when the tick returns.
            std::ofstream out(file);
            if (!out) return StepResult::Fail("cannot write '" + file + "'");
            auto roots = Runtime::Roots();
            for (auto* root : roots) DumpNode(out, root->transform(), 0);
            return StepResult::Ok();
        };
    });
    ScriptSteps::Register("dump_prefs", [](const ScriptLine& l, std::string& e) -> StepTick {
        if (l.args.size() != 1) {
            e = "dump_prefs needs FILE";
            return nullptr;
        }
        std::string file = l.args[0];
        return [file]() {
            // A dump is complete: every value in it is on disk (the store may still be retrying some).
            if (Prefs::Backend().PendingWrites() > 0) return StepResult::Wait();
            // Starts as an object so that a store without preferences is written as {} and not as
            // null.
            nlohmann::json all = nlohmann::json::object();
            Prefs::Backend().ForEach([&](const std::string& key, PrefType type, const std::string& raw) {
                all[key] = DumpEntry(type, raw);
            });
            // Opened only after the waiting and collecting are done, so an earlier dump stays
            // whole until the new one is ready.
            std::ofstream out(file);
            if (!out) return StepResult::Fail("cannot write '" + file + "'");
            out << all.dump(2) << "\n";
            return StepResult::Ok();
        };
    });
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetDriver() {
    ScriptSteps::screenshotDir.clear();
    // After this, dump_tree lines carry no extra words until the hook is set again.
    describeObjectForDump = nullptr;
}
const ResetHook kDriverReset{ResetStage::Engine, "driver", ResetDriver};
}  // namespace

}  // namespace engine
