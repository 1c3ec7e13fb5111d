/*
 * Builds a path under the source tree's data folder, parses the file there as JSON, and reports
 * failures as an empty optional.
 */
#include "core/data/DataFile.h"

#include <fstream>

#include "engine/util/Log.h"

std::optional<nlohmann::json> ReadDataJson(const std::string& relativePath) {
    const std::string path = std::string(SEROLIN_SOURCE_DIR) + "/data/" + relativePath;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("{}: data file not found", relativePath);
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below catches.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("{}: not valid JSON", relativePath);
        return std::nullopt;
    }
    return json;
}
