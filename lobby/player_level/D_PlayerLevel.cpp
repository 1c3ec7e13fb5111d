/*
 * Turns the authored level JSON into a D_PlayerLevel and answers lookups on it. LoadDPlayerLevel
 * fetches the file and hands it to ParseDPlayerLevel, which reads the plain fields first, then the
 * experience tables, then the rewards. Bad entries are reported through the JsonReader and skipped
 * one by one, so one mistake doesn't cost the rest of the table. Lookups therefore have to expect
 * gaps: the ExpOf pair answers with an empty optional and GetLevelRewards with an empty list.
 */
#include "lobby/player_level/D_PlayerLevel.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/data/D_Avatars.h"
#include "core/helpers/EnumNames.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
// These spellings are the ones the JSON has to use. A class without a row here can't be parsed, so
// the entries naming it are dropped.
constexpr EnumNameTable<TypeExpReward, 3> kExpClasses = {
    {TypeExpReward::SMALL, "SMALL"}, {TypeExpReward::MEDIUM, "MEDIUM"}, {TypeExpReward::LARGE, "LARGE"}};
// Read in both directions: names from the JSON become kinds, and kinds become names again in the
// reports.
constexpr EnumNameTable<TypeLevelReward, 4> kRewardKinds = {{TypeLevelReward::AVATAR, "AVATAR"},
                                                            {TypeLevelReward::MINIGAME, "MINIGAME"},
                                                            {TypeLevelReward::CARD, "CARD"},
                                                            {TypeLevelReward::FEATURES, "FEATURES"}};

// The whole key has to be a number that fits an int: "12" gives 12, while "12a", "", " 3", "+3"
// and "-1" give nothing.
std::optional<int> ParseLevelKey(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12a" ends without an
    // error; comparing the end pointer is what refuses it.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Reads the kind first, because it decides which other fields matter. Returns nothing when the
// reward could not be granted, and the caller then leaves the entry out.
std::optional<DataLevelReward> ReadReward(engine::JsonReader& entry, const D_Avatars* avatars) {
    DataLevelReward reward;
    const auto kind = entry.Enum<TypeLevelReward>("typeLevelReward", ParseTypeLevelReward);
    if (!kind) return std::nullopt;
    reward.typeLevelReward = *kind;
    // Int hands back the default when the field is bad, and the default 0 looks like an ordinary
    // id. Comparing the problem count before and after tells a failed read from an authored 0.
    const int problems = entry.Problems();
    switch (reward.typeLevelReward) {
        case TypeLevelReward::AVATAR:
            reward.Id = entry.Int("Id", reward.Id);
            if (entry.Problems() > problems) return std::nullopt;
            // Without an avatar table the id is taken as it is.
            if (avatars && !avatars->IsValidId(reward.Id)) {
                entry.Report(fmt::format("field 'Id': no avatar {} in D_Avatars.json", reward.Id));
                return std::nullopt;
            }
            break;
        case TypeLevelReward::MINIGAME: {
            const auto game = entry.Enum<LEVEL_NAME>("typeMinigame", ParseLevelName);
            if (!game) return std::nullopt;
            // NONE is a member of the enum, so parsing alone doesn't rule it out.
            if (*game == LEVEL_NAME::NONE) {
                entry.Report("field 'typeMinigame': NONE is no mini-game");
                return std::nullopt;
            }
            reward.typeMinigame = *game;
            break;
        }
        // Neither text decides whether the reward is kept; the fields only carry what is shown.
        case TypeLevelReward::FEATURES:
            reward.featureName = entry.String("featureName", reward.featureName);
            entry.ReadOptional("featureIcon", reward.featureIcon);
            break;
        case TypeLevelReward::CARD:
            break;
    }
    return reward;
}

void ReadRewards(engine::JsonReader& reader, D_PlayerLevel& data, const D_Avatars* avatars) {
    engine::JsonReader levels = reader.Child("dictRewardLevelBased");
    // items() on an array yields "0", "1" and so on as keys, which would pass for level numbers,
    // so anything but an object is left here.
    if (!levels.Json().is_object()) return;
    for (const auto& [key, list] : levels.Json().items()) {
        auto level = ParseLevelKey(key);
        if (!level) {
            levels.Report(fmt::format("{}: the key must be a 0-based level number", key));
            continue;
        }
        if (!list.is_array()) {
            levels.Report(fmt::format("{}: should be a list of rewards", key));
            continue;
        }
        std::vector<DataLevelReward> rewards;
        for (size_t i = 0; i < list.size(); ++i) {
            // The nested path puts the level and the index into the reports, such as "4[1]" for
            // the second reward of level 4.
            engine::JsonReader entry = levels.Nested(list[i], fmt::format("{}[{}]", key, i));
            auto reward = ReadReward(entry, avatars);
            if (!reward) continue;
            // One level gives one kind: the window and the road read the first entry's kind for all.
            if (!rewards.empty() && reward->typeLevelReward != rewards.front().typeLevelReward) {
                // The comparison is with the first entry kept, not the first authored. AVATAR,
                // CARD, AVATAR keeps both avatars; if the first avatar is refused, CARD sets the
                // kind and the last avatar is dropped.
                entry.Report(fmt::format("a {} among {} rewards", ToString(reward->typeLevelReward),
                                         ToString(rewards.front().typeLevelReward)));
                continue;
            }
            rewards.push_back(std::move(*reward));
        }
        // Also reached by an authored empty list. Skipping the level here keeps the rule that a
        // stored list has at least one entry.
        if (rewards.empty()) {
            levels.Report(fmt::format("{}: no reward that can be given: the level has none", key));
            continue;
        }
        // Keys with the same number share one slot and the later one wins. The JSON object
        // iterates in sorted order, so "04" comes before "4" and the rewards under "4" stay.
        data.dictRewardLevelBased[*level] = std::move(rewards);
    }
}

// Fills two tables that are chained later: class to amount, and mini-game to class. They aren't
// checked against each other, so a game can name a class that has no amount.
void ReadExperience(engine::JsonReader& reader, D_PlayerLevel& data) {
    engine::JsonReader classes = reader.Child("expEarnedEachMinigames");
    for (const auto& [key, value] : classes.Json().items()) {
        auto type = ParseTypeExpReward(key);
        if (!type) {
            classes.Report(fmt::format("{}: unknown experience class", key));
            continue;
        }
        float exp = 0;
        // Zero is a valid amount; only negative and non-finite values are refused.
        if (!engine::FiniteFloat(value, exp) || exp < 0) {
            classes.Report(fmt::format("{}: should be a number of experience but is {}", key,
                                       engine::JsonExcerpt(value)));
            continue;
        }
        data.expEarnedEachMinigames[*type] = exp;
    }
    engine::JsonReader games = reader.Child("dictExpEachMinigame");
    for (const auto& [key, value] : games.Json().items()) {
        auto game = ParseLevelName(key);
        if (!game || *game == LEVEL_NAME::NONE) {
            games.Report(fmt::format("{}: unknown mini-game", key));
            continue;
        }
        // get<std::string> throws on a value of another type, so the type is tested first and a
        // number or null ends in the report below.
        auto type = value.is_string() ? ParseTypeExpReward(value.get<std::string>()) : std::nullopt;
        if (!type) {
            games.Report(fmt::format("{}: should be SMALL, MEDIUM or LARGE but is {}", key,
                                     engine::JsonExcerpt(value)));
            continue;
        }
        data.dictExpEachMinigame[*game] = *type;
    }
}
}  // namespace

std::optional<TypeExpReward> ParseTypeExpReward(std::string_view name) {
    return EnumParse(kExpClasses, name);
}
std::optional<TypeLevelReward> ParseTypeLevelReward(std::string_view name) {
    return EnumParse(kRewardKinds, name);
}
std::string ToString(TypeLevelReward type) {
    return EnumName(kRewardKinds, type);
}

bool D_PlayerLevel::IsLevelHaveRewards(int level) const {
    auto it = dictRewardLevelBased.find(level);
    return it != dictRewardLevelBased.end() && !it->second.empty();
}

const std::vector<DataLevelReward>& D_PlayerLevel::GetLevelRewards(int level) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    // References to real lists hold only as long as this asset and its entry do.
    static const std::vector<DataLevelReward> kNone;
    auto it = dictRewardLevelBased.find(level);
    return it == dictRewardLevelBased.end() ? kNone : it->second;
}

std::optional<float> D_PlayerLevel::ExpOf(TypeExpReward type) const {
    auto it = expEarnedEachMinigames.find(type);
    if (it == expEarnedEachMinigames.end()) return std::nullopt;
    return it->second;
}

// Goes from the game to its class and from the class to its amount. An empty result means a gap in
// either table and is not the same as an authored amount of 0.
std::optional<float> D_PlayerLevel::ExpOf(LEVEL_NAME levelName) const {
    auto it = dictExpEachMinigame.find(levelName);
    if (it == dictExpEachMinigame.end()) return std::nullopt;
    return ExpOf(it->second);
}

std::shared_ptr<D_PlayerLevel> LoadDPlayerLevel(const D_Avatars* avatars) {
    auto json = engine::LoadJson("lobby/D_PlayerLevel.json");
    // The caller gets an object in this case too: default numbers and empty tables, so lookups
    // find nothing.
    if (!json) return std::make_shared<D_PlayerLevel>();
    return ParseDPlayerLevel(*json, "D_PlayerLevel.json", avatars);
}

std::shared_ptr<D_PlayerLevel> ParseDPlayerLevel(const nlohmann::json& json, const std::string& fileName,
                                                 const D_Avatars* avatars) {
    auto data = std::make_shared<D_PlayerLevel>();
    engine::JsonReader reader(json, fileName);
    data->maxLevel = reader.Float("maxLevel", data->maxLevel);
    reader.ReadOptional("expToLevelUp", data->expToLevelUp);
    if (reader.Has("arrLevelBased")) {
        // The const operator[] must not be used with an absent key, which is why Has is asked
        // first.
        const nlohmann::json& list = json["arrLevelBased"];
        for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
            // Only JSON integers count, so 3.0 is reported too. A refused element leaves no hole:
            // the later ones move up by one.
            if (list[i].is_number_integer())
                data->arrLevelBased.push_back(list[i].get<int>());
            else
                reader.Report(fmt::format("arrLevelBased[{}] should be a level number", i));
        }
    }
    ReadExperience(reader, *data);
    ReadRewards(reader, *data, avatars);
    return data;
}
