/*
 * Lets live objects publish named values and lets scripts test them. Publish puts a reader
 * function on a shared board, and Read calls it at the moment of the question, so a check sees the
 * present value and not a stored one. Both steps parse their line with ParseCheck and ask Judge,
 * which combines Read and ProbeHolds. They differ in what they make of a check that does not hold
 * yet: expect_probe fails at once, while wait_probe goes on until its patience ends.
 */
#include "engine/driver/Probes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/driver/ScriptSteps.h"

namespace engine {
namespace {

// The reader may use its owner, so it is called only after Lives has passed. The Ref turns null
// once the owner is gone.
struct Publication {
    Ref<const Object> owner;
    std::string name;
    ProbeReader read;
};

// Created on first use and never freed, so it can be used while other static objects are being set
// up or torn down.
std::vector<Publication>& Board() {
    static auto* board = new std::vector<Publication>();
    return *board;
}

// Stricter than Sweep: an owner waiting to be destroyed still has a valid Ref, but its probes are
// already hidden.
bool Lives(const Publication& p) {
    const Object* owner = p.owner.get();
    return owner && !owner->IsDestroyPending();
}

// Drops the publications of destroyed owners, so the board does not grow scene after scene.
void Sweep() {
    auto& board = Board();
    board.erase(std::remove_if(board.begin(), board.end(), [](const Publication& p) { return !p.owner; }),
                board.end());
}

constexpr double kEqualWithin = 1e-4;
constexpr float kDefaultPatience = 10;
// Shown in the usage errors only. Keep it in step with the table in ParseProbeOp.
const char* const kOps = "< <= = >= > !=";

struct ProbeCheck {
    std::string name;
    ProbeOp op = ProbeOp::Equal;
    std::string opText, wanted;
};

// NAME OP VALUE from the first three arguments.
bool ParseCheck(const ScriptLine& line, ProbeCheck& check) {
    // The size is tested first because the arguments are indexed right after. Callers set the
    // upper limit themselves.
    if (line.args.size() < 3 || !ParseProbeOp(line.args[1], check.op)) return false;
    check.name = line.args[0];
    check.opText = line.args[1];
    check.wanted = line.args[2];
    return true;
}

// Ok when the check holds, Wait when it does not yet, Fail when it cannot be judged.
StepResult Judge(const ProbeCheck& check, std::string& lastSeen) {
    const auto value = Probes::Read(check.name);
    // A missing probe fails at once, even for wait_probe, so its owner must have published before
    // the wait begins.
    if (!value) return StepResult::Fail("no loaded game publishes the probe '" + check.name + "'");
    std::string error;
    if (ProbeHolds(*value, check.op, check.wanted, error)) return StepResult::Ok();
    // A filled error means the two cannot be compared, which waiting would not mend. An empty one
    // means the check is merely false for now, and only then is lastSeen set.
    if (!error.empty()) return StepResult::Fail("probe '" + check.name + "': " + error);
    lastSeen = ProbeText(*value);
    return StepResult::Wait();
}

std::string Unmet(const ProbeCheck& check, const std::string& seen) {
    return "probe '" + check.name + "' is " + seen + ", wanted " + check.opText + " " + check.wanted;
}

StepTick ExpectProbe(const ScriptLine& line, std::string& error) {
    ProbeCheck check;
    if (line.args.size() != 3 || !ParseCheck(line, check)) {
        error = std::string("expect_probe needs NAME OP VALUE (OP one of ") + kOps + ")";
        return nullptr;
    }
    return [check] {
        std::string seen;
        StepResult result = Judge(check, seen);
        // Running is the status of a Wait, which here counts as unmet.
        return result.status == StepResult::Running ? StepResult::Fail(Unmet(check, seen)) : result;
    };
}

StepTick WaitProbe(const ScriptLine& line, std::string& error) {
    ProbeCheck check;
    float patience = kDefaultPatience;
    if (line.args.size() < 3 || line.args.size() > 4 || !ParseCheck(line, check) ||
        (line.args.size() == 4 && (!ParseFloatArg(line.args[3], patience) || patience < 0))) {
        error = std::string("wait_probe needs NAME OP VALUE [SECONDS] (OP one of ") + kOps + ")";
        return nullptr;
    }
    // Game time without the time scale: a game that freezes its time must not make the wait endless.
    auto start = std::make_shared<double>(-1);
    return [check, patience, start] {
        if (*start < 0) *start = Time::unscaledTime;
        std::string seen;
        StepResult result = Judge(check, seen);
        if (result.status != StepResult::Running) return result;
        // The deadline comes after the check, so a value that becomes right on the last tick still
        // passes, and a patience of 0 gets one look.
        if (Time::unscaledTime + 1e-6 >= *start + patience)
            return StepResult::Fail(Unmet(check, seen) + fmt::format(" after {:g} s", patience));
        return result;
    };
}

}  // namespace

// An earlier publication of the same name is kept. Read goes from the newest back, so the older
// one answers again once the newer owner is gone.
void Probes::Publish(const Object& owner, const std::string& name, ProbeReader read) {
    Sweep();
    Board().push_back({Ref<const Object>(&owner), name, std::move(read)});
}

std::optional<ProbeValue> Probes::Read(const std::string& name) {
    auto& board = Board();
    for (auto it = board.rbegin(); it != board.rend(); ++it)
        if (it->name == name && Lives(*it)) return it->read();
    return std::nullopt;
}

std::vector<std::string> Probes::Names() {
    std::vector<std::string> names;
    for (const auto& p : Board())
        if (Lives(p)) names.push_back(p.name);
    std::sort(names.begin(), names.end());
    // unique drops only neighbours that are equal, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Probes::Clear() {
    Board().clear();
}

// Leaves `op` unchanged when the spelling is unknown.
bool ParseProbeOp(const std::string& text, ProbeOp& op) {
    static const std::pair<const char*, ProbeOp> kTable[] = {
        {"<", ProbeOp::Less},          {"<=", ProbeOp::LessEqual}, {"=", ProbeOp::Equal},
        {">=", ProbeOp::GreaterEqual}, {">", ProbeOp::Greater},    {"!=", ProbeOp::NotEqual}};
    for (const auto& [spelling, value] : kTable)
        if (text == spelling) {
            op = value;
            return true;
        }
    return false;
}

std::string ProbeText(const ProbeValue& value) {
    // Six significant digits, for messages only: 1234567 reads 1.23457e+06, while comparisons use
    // the full value.
    if (const auto* number = std::get_if<double>(&value)) return fmt::format("{:g}", *number);
    return "\"" + std::get<std::string>(value) + "\"";
}

// False has two meanings: with an empty `error` the comparison is false, and with a text in it the
// comparison could not be made.
bool ProbeHolds(const ProbeValue& value, ProbeOp op, const std::string& wanted, std::string& error) {
    error.clear();
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (op == ProbeOp::Equal) return *text == wanted;
        if (op == ProbeOp::NotEqual) return *text != wanted;
        error = "it is a text (" + ProbeText(value) + "), compared only with = and !=";
        return false;
    }
    const double number = std::get<double>(value);
    char* end = nullptr;
    // strtod would take an empty text as 0, so that case is kept apart, and `end` then stays null
    // and is not read. Leftover characters, as in "5s", and the "inf" and "nan" that strtod
    // accepts are refused below.
    const double want = wanted.empty() ? 0 : std::strtod(wanted.c_str(), &end);
    if (wanted.empty() || *end != '\0' || !std::isfinite(want)) {
        error = "it is a number (" + ProbeText(value) + "), and '" + wanted + "' is not";
        return false;
    }
    // The tolerance counts in each operator, so that they agree: 4.99995 against 5 is equal, hence
    // = and <= hold and < does not.
    const bool equal = std::fabs(number - want) < kEqualWithin;
    switch (op) {
        case ProbeOp::Less:
            return number < want && !equal;
        case ProbeOp::LessEqual:
            return number < want || equal;
        case ProbeOp::Equal:
            return equal;
        case ProbeOp::GreaterEqual:
            return number > want || equal;
        case ProbeOp::Greater:
            return number > want && !equal;
        case ProbeOp::NotEqual:
            return !equal;
    }
    return false;
}

void RegisterProbeSteps() {
    ScriptSteps::Register("expect_probe", ExpectProbe);
    ScriptSteps::Register("wait_probe", WaitProbe);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kProbesReset{ResetStage::Engine, "probes", [] { Probes::Clear(); }};
}  // namespace

}  // namespace engine
