#pragma once
// Named values a game publishes about its state (the judged distance of a tool, a score, a phase), for
// scripts to check or wait on the way a player watches the screen. A publication lives as long as the
// object that made it: once that object is destroyed the name reads as not published.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ProbeValue = std::variant<double, std::string>;
using ProbeReader = std::function<ProbeValue()>;

class Probes {
public:
    // `read` is called on each look while `owner` lives; a later publication of the same name wins.
    static void Publish(const Object& owner, const std::string& name, ProbeReader read);
    // The value, or nothing when no live object publishes `name`.
    static std::optional<ProbeValue> Read(const std::string& name);
    // The names live objects publish now, sorted.
    static std::vector<std::string> Names();
    static void Clear();
};

enum class ProbeOp { Less, LessEqual, Equal, GreaterEqual, Greater, NotEqual };

bool ParseProbeOp(const std::string& text, ProbeOp& op);
std::string ProbeText(const ProbeValue& value);

// Whether `value OP wanted` holds. Numbers compare as numbers (equal within 1e-4); a text compares only
// with = and !=. Sets `error` (and returns false) when the two cannot be compared.
bool ProbeHolds(const ProbeValue& value, ProbeOp op, const std::string& wanted, std::string& error);

// The expect_probe and wait_probe steps.
void RegisterProbeSteps();

}  // namespace engine
