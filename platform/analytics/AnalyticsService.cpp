/*
 * Holds analytics calls back behind a dependency check and turns the accepted ones into
 * timestamped records for a sink, either a list in memory or JSON lines that can be read back. A
 * successful check sets available_; until then the logging calls return false and the instance id
 * request faults. Accepted calls meet in AnalyticsService::Write, which fills a record and hands
 * it to the sink. Unless set synchronous, the check finishes on a worker thread that waits for the
 * main thread queue to open its gate.
 */
#include "platform/analytics/AnalyticsService.h"

#include <condition_variable>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/util/Log.h"

namespace platform {
namespace {

std::string NowText() {
    return engine::Clock::Now().ToString();
}

// The type tag is what ParameterFromJson uses to pick the variant's alternative again, so the two
// functions must agree on the three tags.
nlohmann::ordered_json ParameterJson(const Parameter& parameter) {
    nlohmann::ordered_json json;
    json["name"] = parameter.name;
    if (auto* text = std::get_if<std::string>(&parameter.value)) {
        json["type"] = "text";
        json["value"] = *text;
    } else if (auto* integer = std::get_if<int32_t>(&parameter.value)) {
        json["type"] = "int";
        json["value"] = *integer;
    } else {
        json["type"] = "double";
        json["value"] = std::get<double>(parameter.value);
    }
    return json;
}

// A text field, or the fallback when it is missing or of another kind (a line not written by us).
std::string TextField(const nlohmann::ordered_json& json, const char* field,
                      const std::string& fallback = "") {
    // find gives end() for a value that is not an object, so such a line also yields the fallback.
    const auto found = json.find(field);
    return found != json.end() && found->is_string() ? found->get<std::string>() : fallback;
}

std::optional<Parameter> ParameterFromJson(const nlohmann::ordered_json& json) {
    // The order matters: indexing a const object by a missing key is undefined, so contains runs
    // before each lookup.
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() || !json.contains("value"))
        return std::nullopt;
    const std::string name = json["name"];
    const std::string type = TextField(json, "type");
    const auto& value = json["value"];
    if (type == "text" && value.is_string()) return Parameter(name, value.get<std::string>());
    // The value is read as 64 bits and range-checked before narrowing: 3000000000 is above
    // INT32_MAX (2147483647), so the parameter is refused rather than wrapped.
    if (type == "int" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
        value.get<int64_t>() <= INT32_MAX)
        return Parameter(name, static_cast<int32_t>(value.get<int64_t>()));
    // Takes whole numbers too, so a "double" stored as 2 comes back as 2.0.
    if (type == "double" && value.is_number()) return Parameter(name, value.get<double>());
    return std::nullopt;
}

}  // namespace

// ---- sinks ----

void RecordingAnalyticsSink::Write(AnalyticsRecord record) {
    // Numbers from 1 by the list's size, replacing whatever sequence the caller set; the first
    // record gets 1, the second 2.
    record.sequence = static_cast<int64_t>(records.size()) + 1;
    records.push_back(std::move(record));
}

std::vector<AnalyticsRecord> RecordingAnalyticsSink::Events(const std::string& name) const {
    std::vector<AnalyticsRecord> out;
    for (const auto& record : records)
        if (record.kind == "event" && (name.empty() || record.name == name)) out.push_back(record);
    return out;
}

std::vector<AnalyticsRecord> RecordingAnalyticsSink::UserProperties(const std::string& name) const {
    std::vector<AnalyticsRecord> out;
    for (const auto& record : records)
        if (record.kind == "user_property" && (name.empty() || record.name == name)) out.push_back(record);
    return out;
}

// An event always gets a params array, even an empty one, and other kinds get a value instead. The
// name is left out when empty, which the reader turns back into an empty string. The record's own
// sequence is not put into the line here.
void AnalyticsFileSink::Write(AnalyticsRecord record) {
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["kind"] = record.kind;
    if (!record.name.empty()) line["name"] = record.name;
    if (record.kind == "event") {
        line["params"] = nlohmann::ordered_json::array();
        for (const auto& parameter : record.parameters) line["params"].push_back(ParameterJson(parameter));
    } else {
        line["value"] = record.value;
    }
    writer_.Append(std::move(line));
}

// Reads leniently: a missing or mistyped field becomes empty (0 for the sequence), and a bad
// parameter is logged and skipped while its record and the other parameters are kept.
std::vector<AnalyticsRecord> ReadAnalyticsLog(const std::string& path) {
    std::vector<AnalyticsRecord> records;
    for (const auto& line : ReadJsonLines(path)) {
        AnalyticsRecord record;
        const auto seq = line.find("seq");
        record.sequence = seq != line.end() && seq->is_number_integer() ? seq->get<int64_t>() : 0;
        record.time = TextField(line, "time");
        record.kind = TextField(line, "kind");
        record.name = TextField(line, "name");
        record.value = TextField(line, "value");
        if (line.contains("params") && line["params"].is_array()) {
            for (const auto& parameter : line["params"]) {
                if (auto parsed = ParameterFromJson(parameter)) {
                    record.parameters.push_back(std::move(*parsed));
                } else {
                    engine::Log::Error("{}: line {}: a malformed parameter skipped", path, record.sequence);
                }
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

// ---- service ----

struct AnalyticsService::Gate {
    std::mutex mutex;
    // The _any variant is needed because only it can wait with a stop token, which lets the
    // destructor wake a waiting worker.
    std::condition_variable_any opened;
    bool open = false;
    void Open() {
        {
            // The flag changes under the mutex so that a worker cannot test it, find it closed and
            // then miss the notification before it sleeps.
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

AnalyticsService::AnalyticsService(std::shared_ptr<AnalyticsSink> sink, AnalyticsStandIn settings,
                                   MainThreadQueue& mainThread, std::string instanceId)
    : sink_(std::move(sink)),
      settings_(settings),
      mainThread_(mainThread),
      instanceId_(std::move(instanceId)) {}

// Asks every worker to stop before joining any, so waiting checks end together. Clearing the
// vector joins the threads while the other members still exist; a callback already running is
// waited for.
AnalyticsService::~AnalyticsService() {
    for (auto& worker : workers_) worker.request_stop();
    workers_.clear();
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    // Thrown before anything is posted or started, so a failed request leaves no gate or worker
    // behind and never calls onComplete.
    if (settings_.dependencyCheckThrows)
        throw std::runtime_error("the dependency check could not be started");
    const DependencyStatus result = settings_.dependencyResult;
    if (settings_.synchronous) {
        // Set before the callback, so onComplete can already log events. The worker below keeps
        // the same order.
        if (result == DependencyStatus::Available) available_ = true;
        if (onComplete) onComplete(result);
        return;
    }
    // The monotonic clock belongs to the main thread: the queue measures the latency and only opens
    // the gate; the worker then completes the check on its own thread.
    auto gate = std::make_shared<Gate>();
    // The posted function holds only the shared gate, not the service, so it may still run after
    // the service is gone.
    mainThread_.Post(settings_.dependencyLatencySeconds, [gate] { gate->Open(); });
    workers_.emplace_back([gate, result, onComplete = std::move(onComplete), this](std::stop_token stop) {
        {
            std::unique_lock lock(gate->mutex);
            // The wait returns the gate's state: false means a stop was requested while it was
            // still closed, and the check ends without a callback. If the gate is already open,
            // the check completes even when a stop is requested.
            if (!gate->opened.wait(lock, stop, [&] { return gate->open; })) return;
        }
        if (result == DependencyStatus::Available) available_ = true;
        if (onComplete) onComplete(result);
    });
}

// Calls made before the check has succeeded are dropped silently; the warning about an empty name
// appears only afterwards.
bool AnalyticsService::Accepting(const char* what, const std::string& name) const {
    if (!available_) return false;
    if (name.empty()) {
        engine::Log::Warn("analytics: a {} without a name is dropped", what);
        return false;
    }
    return true;
}

// The single way to the sink. The time is taken here, at the call, and the sequence stays 0 for
// the sink to deal with.
void AnalyticsService::Write(std::string kind, std::string name, std::vector<Parameter> parameters,
                             std::string value) {
    AnalyticsRecord record;
    record.time = NowText();
    record.kind = std::move(kind);
    record.name = std::move(name);
    record.parameters = std::move(parameters);
    record.value = std::move(value);
    sink_->Write(std::move(record));
}

// The switch itself is recorded in both directions, so the log shows where collection stopped and
// resumed.
bool AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    if (!available_) return false;
    collectionEnabled_ = enabled;
    Write("collection_enabled", {}, {}, enabled ? "true" : "false");
    return true;
}

// The duration is only recorded; the service keeps no timeout of its own.
bool AnalyticsService::SetSessionTimeoutDuration(int64_t seconds) {
    if (!available_) return false;
    Write("session_timeout", {}, {}, std::to_string(seconds));
    return true;
}

bool AnalyticsService::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    // Accepting comes first, so an empty name is warned about even while collection is off.
    if (!Accepting("event", name) || !collectionEnabled_) return false;
    Write("event", name, std::move(parameters), {});
    return true;
}

bool AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!Accepting("user property", name) || !collectionEnabled_) return false;
    Write("user_property", name, {}, value);
    return true;
}

Task<std::string> AnalyticsService::GetAnalyticsInstanceIdAsync() {
    Task<std::string> task;
    // Decided at the time of the call: a request made before the check has succeeded faults even
    // if the check completes before the queue runs the answer. The posted function carries its own
    // copy of the id and does not touch the service.
    const bool answers = available_ && !settings_.instanceIdFails;
    mainThread_.Post(0, [task, answers, id = instanceId_] {
        if (answers) {
            task.Finish(TaskStatus::Completed, id);
        } else {
            task.Finish(TaskStatus::Faulted, {}, "analytics is not available");
        }
    });
    return task;
}

}  // namespace platform
