/*
 * Turns attribution events and ad-revenue reports into timestamped records and passes them to a
 * sink. One sink keeps them in memory, numbered and searchable by kind; the other appends them as
 * JSON lines, which ReadAttributionLog turns back into records. The record's kind decides which
 * fields are filled and written, so the service, the file sink and the reader must agree on the
 * kind texts and field names.
 */
#include "platform/attribution/AttributionService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/util/Log.h"

namespace platform {
namespace {

// Starts from an explicit object so that an empty map is written as {} and not null. A repeated
// key keeps its first position but takes the last value: a=1, b=2, a=3 becomes a=3, b=2.
nlohmann::ordered_json MapJson(const TextMap& values) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) json[key] = value;
    return json;
}

// Entries whose value is not a string are skipped, and anything but an object gives an empty map.
TextMap MapFromJson(const nlohmann::ordered_json& json) {
    TextMap values;
    if (!json.is_object()) return values;
    for (const auto& [key, value] : json.items())
        if (value.is_string()) values.emplace_back(key, value.get<std::string>());
    return values;
}

}  // namespace

const char* MediationNetworkName(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::MainMediation:
            return "main_mediation";
        case MediationNetwork::SecondNetwork:
            return "second_network";
        case MediationNetwork::Custom:
            return "custom";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "custom";
}

void RecordingAttributionSink::Write(AttributionRecord record) {
    record.sequence = static_cast<int64_t>(records.size()) + 1;
    records.push_back(std::move(record));
}

// Matches the kind exactly; an empty kind does not mean all records here.
std::vector<AttributionRecord> RecordingAttributionSink::OfKind(const std::string& kind) const {
    std::vector<AttributionRecord> out;
    for (const auto& record : records)
        if (record.kind == kind) out.push_back(record);
    return out;
}

void AttributionFileSink::Write(AttributionRecord record) {
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["kind"] = record.kind;
    // A revenue line has no name and any other line has no revenue fields; the reader's defaults
    // fill in whichever are absent.
    if (record.kind == "ad_revenue") {
        line["network"] = record.network;
        line["mediation"] = record.mediation;
        line["revenue"] = record.revenue;
        line["currency"] = record.currency;
    } else {
        line["name"] = record.name;
    }
    line["values"] = MapJson(record.values);
    writer_.Append(std::move(line));
}

std::vector<AttributionRecord> ReadAttributionLog(const std::string& path) {
    std::vector<AttributionRecord> records;
    for (const auto& line : ReadJsonLines(path)) {
        AttributionRecord record;
        // The type of the default decides the type read, so int64_t{0} keeps large sequences
        // whole, and 0.0 below keeps a revenue such as 0.0125 from being cut to 0.
        record.sequence = line.value("seq", int64_t{0});
        record.time = line.value("time", "");
        record.kind = line.value("kind", "");
        record.name = line.value("name", "");
        record.network = line.value("network", "");
        record.mediation = line.value("mediation", "");
        record.revenue = line.value("revenue", 0.0);
        record.currency = line.value("currency", "");
        if (line.contains("values")) record.values = MapFromJson(line["values"]);
        records.push_back(std::move(record));
    }
    return records;
}

// The sink must not be null, as both logging calls use it unchecked.
AttributionService::AttributionService(std::shared_ptr<AttributionSink> sink, std::string deviceId)
    : sink_(std::move(sink)), deviceId_(std::move(deviceId)) {}

void AttributionService::SendEvent(const std::string& name, const TextMap& values) {
    if (name.empty()) {
        engine::Log::Warn("attribution: an event without a name is dropped");
        return;
    }
    AttributionRecord record;
    record.time = engine::Clock::Now().ToString();
    record.kind = "event";
    record.name = name;
    record.values = values;
    sink_->Write(std::move(record));
}

// Unlike SendEvent this has no filter, so a report with zero revenue or an empty network name is
// recorded as well.
void AttributionService::LogAdRevenue(const AdRevenueReport& report) {
    AttributionRecord record;
    record.time = engine::Clock::Now().ToString();
    record.kind = "ad_revenue";
    record.values = report.additionalParameters;
    record.network = report.monetizationNetwork;
    record.mediation = MediationNetworkName(report.mediationNetwork);
    record.revenue = report.revenue;
    record.currency = report.currency;
    sink_->Write(std::move(record));
}

}  // namespace platform
