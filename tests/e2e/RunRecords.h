#pragma once
// What a script run left in its data directory: the analytics events of one name, and its screenshots
// copied for a person to look at into the folder SEROLIN_KEEP_SHOTS names, when it is set.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

inline std::vector<platform::AnalyticsRecord> EventsNamed(const std::filesystem::path& dir,
                                                          const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

inline void KeepRunShots(const std::filesystem::path& dir) {
    const char* keep = std::getenv("SEROLIN_KEEP_SHOTS");
    if (!keep || !std::filesystem::exists(dir / "shots")) return;
    std::filesystem::create_directories(keep);
    for (const auto& shot : std::filesystem::directory_iterator(dir / "shots"))
        std::filesystem::copy_file(shot.path(), std::filesystem::path(keep) / shot.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}
