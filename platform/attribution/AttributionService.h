#pragma once
// Our stand-in for the attribution SDK: a device id, events with text maps and ad-revenue reports.
// It takes every call whatever the analytics service's state; records go to attribution.jsonl in the
// data directory, or to a recording for tests.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/JsonLines.h"

namespace platform {

// Keeps the order the caller gave (the log reads in that order).
using TextMap = std::vector<std::pair<std::string, std::string>>;

enum class MediationNetwork { MainMediation, SecondNetwork, Custom };
const char* MediationNetworkName(MediationNetwork network);

struct AdRevenueReport {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    std::string currency;
    double revenue = 0;
    TextMap additionalParameters;
};

// kind "event": name and values; kind "ad_revenue": network, mediation, revenue, currency, values.
struct AttributionRecord {
    int64_t sequence = 0;
    std::string time;
    std::string kind;
    std::string name;
    TextMap values;
    std::string network;
    std::string mediation;
    double revenue = 0;
    std::string currency;
};

class AttributionSink {
public:
    virtual ~AttributionSink() = default;
    virtual void Write(AttributionRecord record) = 0;
};

class RecordingAttributionSink : public AttributionSink {
public:
    void Write(AttributionRecord record) override;
    std::vector<AttributionRecord> records;
    std::vector<AttributionRecord> OfKind(const std::string& kind) const;
};

class AttributionFileSink : public AttributionSink {
public:
    explicit AttributionFileSink(std::string path) : writer_(std::move(path)) {}
    void Write(AttributionRecord record) override;

private:
    JsonLinesWriter writer_;
};

std::vector<AttributionRecord> ReadAttributionLog(const std::string& path);

class AttributionService {
public:
    AttributionService(std::shared_ptr<AttributionSink> sink, std::string deviceId);

    const std::string& GetDeviceId() const { return deviceId_; }
    void SendEvent(const std::string& name, const TextMap& values);
    void LogAdRevenue(const AdRevenueReport& report);

private:
    std::shared_ptr<AttributionSink> sink_;
    std::string deviceId_;
};

}  // namespace platform
