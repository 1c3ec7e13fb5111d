/*
 * Builds the mini-game catalogue and the candidate lobby orders from JSON, either from a data file
 * or from text already in memory. Both entry paths meet in the same private readers, so they apply
 * identical checks. List entries are checked one by one and bad ones are left out, which means a
 * result can be shorter than its source. When no document can be obtained, the loaders return
 * empty results instead of failing.
 */
#include "core/catalogue/DataLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace {

// A list of game names. Unknown names and repeats are reported and left out.
std::vector<LEVEL_NAME> ReadLevelList(engine::JsonReader& reader, const std::string& field) {
    std::vector<LEVEL_NAME> levels;
    const nlohmann::json* array = reader.Array(field);
    if (!array) return levels;
    // Tracks repeats within this one list only; the same game may still appear in another list,
    // such as both new and hot.
    std::set<LEVEL_NAME> seen;
    for (size_t i = 0; i < array->size(); ++i) {
        const auto& entry = (*array)[i];
        // Uses the position in the source array, so a report still points at the right entry after
        // earlier ones were dropped.
        const std::string where = field + "[" + std::to_string(i) + "]";
        // The type test comes first because get<std::string>() throws on a JSON value that is not
        // a string.
        auto level = entry.is_string() ? ParseLevelName(entry.get<std::string>()) : std::nullopt;
        if (!level || *level == LEVEL_NAME::NONE) {
            reader.Report(where + ": not a mini-game name: " + engine::JsonExcerpt(entry));
            continue;
        }
        // insert() reports false for a name already present, so the first occurrence keeps its
        // place: A, B, A becomes A, B with a report for index 2.
        if (!seen.insert(*level).second) {
            reader.Report(where + ": " + ToString(*level) + " is listed twice");
            continue;
        }
        levels.push_back(*level);
    }
    return levels;
}

// Returns an empty optional to reject a record. Without a valid game name the lock could never be
// matched to a level.
std::optional<VideoLevel> ReadVideoLevel(engine::JsonReader& reader) {
    VideoLevel video;
    auto level = ParseLevelName(reader.String("levelName", ""));
    if (!level || *level == LEVEL_NAME::NONE) {
        reader.Report("levelName: not a mini-game name");
        return std::nullopt;
    }
    video.levelName = *level;
    video.numVideo = reader.Int("numVideo", 0);
    video.numLevelUnlock = reader.Int("numLevelUnlock", 0);
    // Zero is accepted here, and numLevelUnlock has no range check.
    if (video.numVideo < 0) {
        reader.Report("numVideo: negative");
        return std::nullopt;
    }
    return video;
}

std::shared_ptr<DataLevel> ReadDataLevel(const nlohmann::json& json, const std::string& sourceName) {
    auto data = std::make_shared<DataLevel>();
    engine::JsonReader reader(json, sourceName);
    data->ListLevelChoose = ReadLevelList(reader, "ListLevelChoose");
    data->ListLevelCore = ReadLevelList(reader, "ListLevelCore");
    data->ListLevelNew = ReadLevelList(reader, "ListLevelNew");
    data->ListLevelHot = ReadLevelList(reader, "ListLevelHot");
    data->ListLevelLock = reader.Records<VideoLevel>("ListLevelLock", ReadVideoLevel);
    return data;
}

std::vector<std::shared_ptr<DataUiChooseLevel>> ReadCandidates(const nlohmann::json& json,
                                                               const std::string& sourceName) {
    std::vector<std::shared_ptr<DataUiChooseLevel>> candidates;
    engine::JsonReader reader(json, sourceName);
    const nlohmann::json* array = reader.Array("candidates");
    if (!array) return candidates;
    for (size_t i = 0; i < array->size(); ++i) {
        // Each candidate gets its own reader whose source name includes its position, so errors
        // inside it can be told apart from those of its neighbours.
        engine::JsonReader element((*array)[i], sourceName + ": candidates[" + std::to_string(i) + "]");
        auto candidate = std::make_shared<DataUiChooseLevel>();
        candidate->ListLevelChoose = ReadLevelList(element, "ListLevelChoose");
        // Tells an absent field from a list that is present but empty; both drop the candidate,
        // with different reports.
        if (!element.Has("ListLevelChoose")) {
            reader.Report("candidates[" + std::to_string(i) + "] skipped");
            continue;
        }
        // Also reached when the list had entries but every one was rejected above.
        if (candidate->ListLevelChoose.empty()) {
            reader.Report("candidates[" + std::to_string(i) + "]: ListLevelChoose is empty; skipped");
            continue;
        }
        // Only accepted candidates are stored: if the second of three is dropped, the third ends
        // up at index 1.
        candidates.push_back(std::move(candidate));
    }
    if (candidates.empty())
        reader.Report("candidates: none can be offered; the list of games would be empty");
    return candidates;
}

}  // namespace

std::shared_ptr<DataLevel> LoadDataLevel(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // Returns a fresh empty catalogue, so callers can use the pointer without a null check.
    if (!json) return std::make_shared<DataLevel>();
    return ReadDataLevel(*json, relativePath);
}

// sourceName only labels reports; nothing is opened under that name.
std::shared_ptr<DataLevel> ParseDataLevel(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    if (!json) return std::make_shared<DataLevel>();
    return ReadDataLevel(*json, sourceName);
}

std::vector<std::shared_ptr<DataUiChooseLevel>> LoadDataUiChooseLevels(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    if (!json) return {};
    return ReadCandidates(*json, relativePath);
}

std::vector<std::shared_ptr<DataUiChooseLevel>> ParseDataUiChooseLevels(const std::string& jsonText,
                                                                        const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    if (!json) return {};
    return ReadCandidates(*json, sourceName);
}

// Searches in file order and stops at the first match, so with two locks for one game the earlier
// one wins.
int DataLevel::IndexOfLock(LEVEL_NAME level) const {
    auto it = std::find_if(ListLevelLock.begin(), ListLevelLock.end(),
                           [level](const VideoLevel& lock) { return lock.levelName == level; });
    return it == ListLevelLock.end() ? -1 : static_cast<int>(it - ListLevelLock.begin());
}
