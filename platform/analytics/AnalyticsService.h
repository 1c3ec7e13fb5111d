#pragma once
// Our stand-in for the analytics SDK. It checks its dependencies asynchronously (completing on a worker
// thread), and drops every call until that check has succeeded; afterwards events, user properties and
// its settings go to a sink (analytics.jsonl in the data directory, or a recording for tests).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/JsonLines.h"
#include "platform/MainThreadQueue.h"
#include "platform/StandInSettings.h"
#include "platform/Task.h"

namespace platform {

// An event parameter: text, a 32-bit integer or a double, as the SDK's three parameter kinds.
struct Parameter {
    std::string name;
    std::variant<std::string, int32_t, double> value;

    Parameter(std::string n, std::string text) : name(std::move(n)), value(std::move(text)) {}
    Parameter(std::string n, const char* text) : name(std::move(n)), value(std::string(text)) {}
    Parameter(std::string n, int32_t number) : name(std::move(n)), value(number) {}
    Parameter(std::string n, double number) : name(std::move(n)), value(number) {}
    bool operator==(const Parameter&) const = default;
};

// One line of the analytics log. kind: "event" (name, parameters), "user_property" (name, value),
// "collection_enabled" (value "true"/"false") or "session_timeout" (value in seconds).
struct AnalyticsRecord {
    int64_t sequence = 0;
    std::string time;  // local wall-clock date-time
    std::string kind;
    std::string name;
    std::vector<Parameter> parameters;
    std::string value;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(AnalyticsRecord record) = 0;
};

class RecordingAnalyticsSink : public AnalyticsSink {
public:
    void Write(AnalyticsRecord record) override;
    std::vector<AnalyticsRecord> records;
    // The events only, or only those of one name.
    std::vector<AnalyticsRecord> Events(const std::string& name = {}) const;
    std::vector<AnalyticsRecord> UserProperties(const std::string& name = {}) const;
};

class AnalyticsFileSink : public AnalyticsSink {
public:
    explicit AnalyticsFileSink(std::string path) : writer_(std::move(path)) {}
    void Write(AnalyticsRecord record) override;

private:
    JsonLinesWriter writer_;
};

// The records of an analytics log file (a torn last line is ignored).
std::vector<AnalyticsRecord> ReadAnalyticsLog(const std::string& path);

class AnalyticsService {
public:
    AnalyticsService(std::shared_ptr<AnalyticsSink> sink, AnalyticsStandIn settings,
                     MainThreadQueue& mainThread, std::string instanceId);
    ~AnalyticsService();  // a pending check ends without calling back
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // onComplete runs on a worker thread once the set latency has passed (or at once on the calling
    // thread when set synchronous). Throws std::runtime_error when set to fail the request itself.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    bool DependenciesAvailable() const { return available_.load(); }

    // Each is dropped (false) until the dependency check has succeeded.
    bool SetAnalyticsCollectionEnabled(bool enabled);
    bool SetSessionTimeoutDuration(int64_t seconds);
    // Dropped also while collection is off or for an empty name.
    bool LogEvent(const std::string& name, std::vector<Parameter> parameters = {});
    bool SetUserProperty(const std::string& name, const std::string& value);
    // Completes on the main thread; faults while the dependencies are not available.
    Task<std::string> GetAnalyticsInstanceIdAsync();

    const AnalyticsStandIn& Settings() const { return settings_; }

private:
    struct Gate;
    bool Accepting(const char* what, const std::string& name) const;
    void Write(std::string kind, std::string name, std::vector<Parameter> parameters, std::string value);

    std::shared_ptr<AnalyticsSink> sink_;
    AnalyticsStandIn settings_;
    MainThreadQueue& mainThread_;
    std::string instanceId_;
    bool collectionEnabled_ = true;
    std::atomic<bool> available_{false};
    std::vector<std::shared_ptr<Gate>> gates_;
    std::vector<std::jthread> workers_;  // last: joined before anything they touch goes
};

}  // namespace platform
