#pragma once
// What a scripted run left behind, read as a test reads it: the analytics events of one name with their
// level and mode parameters, and a copy of the screenshots for a person to look at; and the campaign's
// keys as the campaign itself leaves them, for a run that starts in the middle of it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"

inline std::vector<platform::AnalyticsRecord> Named(const std::filesystem::path& dir, const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

// The "level" parameter, or -1.
inline int LevelOf(const platform::AnalyticsRecord& record) {
    for (const auto& p : record.parameters)
        if (p.name == "level" && std::holds_alternative<int32_t>(p.value)) return std::get<int32_t>(p.value);
    return -1;
}

// The "mode_play" parameter, or "".
inline std::string ModeOf(const platform::AnalyticsRecord& record) {
    for (const auto& p : record.parameters)
        if (p.name == "mode_play" && std::holds_alternative<std::string>(p.value))
            return std::get<std::string>(p.value);
    return {};
}

// A copy of the run's screenshots in the folder SEROLIN_KEEP_SHOTS names (nothing when unset).
inline void KeepShots(const std::filesystem::path& dir) {
    const char* keep = std::getenv("SEROLIN_KEEP_SHOTS");
    if (!keep || !std::filesystem::exists(dir / "shots")) return;
    std::filesystem::create_directories(keep);
    for (const auto& shot : std::filesystem::directory_iterator(dir / "shots"))
        std::filesystem::copy_file(shot.path(), std::filesystem::path(keep) / shot.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// The campaign at display level `display` with the game of LEVEL_NAME id `next` as its next game.
inline void SeedCampaign(const std::filesystem::path& dir, int display, int next) {
    auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
    prefs->Write("LevelDisplay", engine::PrefType::Int, std::to_string(display));
    prefs->Write("LevelNow", engine::PrefType::Int, std::to_string(next));
}
