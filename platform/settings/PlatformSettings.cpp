/*
 * Looks up text settings by key in the first readable JSON file among the search paths. One
 * process-wide state holds the values; the first Get or SourcePath fills it, and later calls reuse
 * it without looking at the disk. UseFile, UseValues and Reset replace that state, so the data
 * directory has to be set before the first lookup to be searched.
 */
#include "platform/settings/PlatformSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"
#include "platform/PlatformPaths.h"

namespace platform {
namespace {

constexpr const char* kFileName = "settings.local.json";

struct Loaded {
    bool done = false;
    std::string explicitFile;
    std::string source;
    std::map<std::string, std::string> values;
};
// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
Loaded& State() {
    static Loaded loaded;
    return loaded;
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::error_code ec;
    // A missing file is an ordinary case and is passed over without a log line.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto parent = std::filesystem::path(path).parent_path().string();
    engine::FileStore store(parent.empty() ? "." : parent);
    auto read = store.Read(std::filesystem::path(path).filename().string());
    if (!read) {
        engine::Log::Error("settings: cannot read {}: {}", path, read.error);
        return std::nullopt;
    }
    return read.contents;
}

// Unusable JSON gives an empty map, not a failure, so Load stops at that file and does not try the
// next path.
std::map<std::string, std::string> Parse(const std::string& text, const std::string& path) {
    std::map<std::string, std::string> values;
    auto json = engine::ParseJson(text, path);
    if (!json) return values;
    if (!json->is_object()) {
        engine::Log::Error("settings: {} must hold one JSON object of text values", path);
        return values;
    }
    for (auto& [key, value] : json->items()) {
        if (!value.is_string()) {
            engine::Log::Error("settings: {}: \"{}\" is not a text value; ignored", path, key);
            continue;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

void Load() {
    auto& state = State();
    if (state.done) return;
    // Set before the search, so finding no file is remembered too and the disk is not searched at
    // every lookup.
    state.done = true;
    for (const auto& path : PlatformSettings::SearchPaths()) {
        auto text = ReadWhole(path);
        if (!text) continue;
        state.source = path;
        state.values = Parse(*text, path);
        return;
    }
}

}  // namespace

std::vector<std::string> PlatformSettings::SearchPaths() {
    std::vector<std::string> paths;
    auto& state = State();
    // An explicit file is the only candidate: if it is missing, there is no fallback to the usual
    // places.
    if (!state.explicitFile.empty()) return {state.explicitFile};
    if (!PlatformPaths::DataDirectory().empty()) paths.push_back(PlatformPaths::DataFile(kFileName));
    paths.push_back(kFileName);
#ifdef SEROLIN_SOURCE_DIR
    paths.push_back(std::string(SEROLIN_SOURCE_DIR) + "/" + kFileName);
#endif
    return paths;
}

std::string PlatformSettings::Get(const std::string& key) {
    Load();
    auto& values = State().values;
    auto found = values.find(key);
    // An absent key and a key set to empty text give the same result.
    return found == values.end() ? std::string() : found->second;
}

std::string PlatformSettings::SourcePath() {
    Load();
    return State().source;
}

void PlatformSettings::UseFile(const std::string& path) {
    // Reset must come first, as it would also clear the path set below.
    Reset();
    State().explicitFile = path;
}

void PlatformSettings::UseValues(std::map<std::string, std::string> values) {
    Reset();
    auto& state = State();
    // Marks the state as loaded so that Load does not replace these values from a file; SourcePath
    // stays empty.
    state.done = true;
    state.values = std::move(values);
}

void PlatformSettings::Reset() {
    State() = Loaded{};
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kSettingsReset{engine::ResetStage::Platform, "settings",
                                       [] { PlatformSettings::Reset(); }};
}  // namespace

}  // namespace platform
