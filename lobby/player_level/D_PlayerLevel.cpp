#include "lobby/player_level/D_PlayerLevel.h"

#include <charconv>

#include "core/data/DataFile.h"
#include "core/helpers/EnumNames.h"
#include "engine/data/JsonReader.h"
#include "lobby/player_level/LobbyDataFields.h"
#include "lobby/profile/D_Avatars.h"

namespace {
constexpr EnumNameTable<TypeExpReward, 3> kExpClasses = {
    {TypeExpReward::SMALL, "SMALL"}, {TypeExpReward::MEDIUM, "MEDIUM"}, {TypeExpReward::LARGE, "LARGE"}};
constexpr EnumNameTable<TypeLevelReward, 4> kRewardKinds = {{TypeLevelReward::AVATAR, "AVATAR"},
                                                            {TypeLevelReward::MINIGAME, "MINIGAME"},
                                                            {TypeLevelReward::CARD, "CARD"},
                                                            {TypeLevelReward::FEATURES, "FEATURES"}};

std::optional<int> ParseLevelKey(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<DataLevelReward> ParseReward(const nlohmann::json& json, DataFieldReader& reader,
                                           const std::string& path, const D_Avatars* avatars) {
    DataLevelReward reward;
    if (!reader.Enum<TypeLevelReward>(json, "typeLevelReward", reward.typeLevelReward, path,
                                      ParseTypeLevelReward))
        return std::nullopt;
    switch (reward.typeLevelReward) {
        case TypeLevelReward::AVATAR:
            if (!reader.Int(json, "Id", reward.Id, path)) return std::nullopt;
            if (avatars && !avatars->IsValidId(reward.Id)) {
                reader.Report(DataFieldReader::Join(path, "Id"),
                              "no avatar " + std::to_string(reward.Id) + " in D_Avatars.json");
                return std::nullopt;
            }
            break;
        case TypeLevelReward::MINIGAME:
            if (!reader.Enum<LEVEL_NAME>(json, "typeMinigame", reward.typeMinigame, path, ParseLevelName))
                return std::nullopt;
            if (reward.typeMinigame == LEVEL_NAME::NONE) {
                reader.Report(DataFieldReader::Join(path, "typeMinigame"), "NONE is no mini-game");
                return std::nullopt;
            }
            break;
        case TypeLevelReward::FEATURES:
            reader.String(json, "featureName", reward.featureName, path);
            reader.String(json, "featureIcon", reward.featureIcon, path, true);
            break;
        case TypeLevelReward::CARD:
            break;
    }
    return reward;
}

void ReadRewards(const nlohmann::json& json, DataFieldReader& reader, D_PlayerLevel& data,
                 const D_Avatars* avatars) {
    const nlohmann::json* levels = reader.Object(json, "dictRewardLevelBased", "");
    if (!levels) return;
    for (const auto& [key, list] : levels->items()) {
        const std::string path = DataFieldReader::Join("dictRewardLevelBased", key);
        auto level = ParseLevelKey(key);
        if (!level) {
            reader.Report(path, "the key must be a 0-based level number");
            continue;
        }
        if (!list.is_array()) {
            reader.Report(path, "expected a list of rewards");
            continue;
        }
        std::vector<DataLevelReward> rewards;
        for (size_t i = 0; i < list.size(); ++i) {
            auto reward = ParseReward(list[i], reader, DataFieldReader::Index(path, i), avatars);
            if (!reward) continue;
            // One level gives one kind: the window and the road read the first entry's kind for all.
            if (!rewards.empty() && reward->typeLevelReward != rewards.front().typeLevelReward) {
                reader.Report(DataFieldReader::Index(path, i),
                              "a " + ToString(reward->typeLevelReward) + " among " +
                                  ToString(rewards.front().typeLevelReward) + " rewards");
                continue;
            }
            rewards.push_back(std::move(*reward));
        }
        if (rewards.empty()) {
            reader.Report(path, "no reward that can be given: the level has none");
            continue;
        }
        data.dictRewardLevelBased[*level] = std::move(rewards);
    }
}

void ReadExperience(const nlohmann::json& json, DataFieldReader& reader, D_PlayerLevel& data) {
    if (const nlohmann::json* classes = reader.Object(json, "expEarnedEachMinigames", "")) {
        for (const auto& [key, value] : classes->items()) {
            const std::string path = DataFieldReader::Join("expEarnedEachMinigames", key);
            auto type = ParseTypeExpReward(key);
            if (!type) {
                reader.Report(path, "unknown experience class");
                continue;
            }
            float exp = 0;
            if (!engine::FiniteFloat(value, exp) || exp < 0) {
                reader.Report(path, "expected a number of experience, found " + value.dump());
                continue;
            }
            data.expEarnedEachMinigames[*type] = exp;
        }
    }
    if (const nlohmann::json* games = reader.Object(json, "dictExpEachMinigame", "")) {
        for (const auto& [key, value] : games->items()) {
            const std::string path = DataFieldReader::Join("dictExpEachMinigame", key);
            auto game = ParseLevelName(key);
            if (!game || *game == LEVEL_NAME::NONE) {
                reader.Report(path, "unknown mini-game");
                continue;
            }
            auto type = value.is_string() ? ParseTypeExpReward(value.get<std::string>()) : std::nullopt;
            if (!type) {
                reader.Report(path, "expected SMALL, MEDIUM or LARGE, found " + value.dump());
                continue;
            }
            data.dictExpEachMinigame[*game] = *type;
        }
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
    static const std::vector<DataLevelReward> kNone;
    auto it = dictRewardLevelBased.find(level);
    return it == dictRewardLevelBased.end() ? kNone : it->second;
}

std::optional<float> D_PlayerLevel::ExpOf(TypeExpReward type) const {
    auto it = expEarnedEachMinigames.find(type);
    if (it == expEarnedEachMinigames.end()) return std::nullopt;
    return it->second;
}

std::optional<float> D_PlayerLevel::ExpOf(LEVEL_NAME levelName) const {
    auto it = dictExpEachMinigame.find(levelName);
    if (it == dictExpEachMinigame.end()) return std::nullopt;
    return ExpOf(it->second);
}

std::shared_ptr<D_PlayerLevel> LoadDPlayerLevel(const D_Avatars* avatars) {
    auto json = ReadDataJson("lobby/D_PlayerLevel.json");
    if (!json) return std::make_shared<D_PlayerLevel>();
    return ParseDPlayerLevel(*json, "D_PlayerLevel.json", avatars);
}

std::shared_ptr<D_PlayerLevel> ParseDPlayerLevel(const nlohmann::json& json, const std::string& fileName,
                                                 const D_Avatars* avatars) {
    auto data = std::make_shared<D_PlayerLevel>();
    DataFieldReader reader(fileName);
    LobbyDataFields::Float(reader, json, "maxLevel", data->maxLevel, "");
    LobbyDataFields::Float(reader, json, "expToLevelUp", data->expToLevelUp, "", true);
    if (json.is_object() && json.contains("arrLevelBased")) {
        const auto& list = json["arrLevelBased"];
        for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
            if (list[i].is_number_integer())
                data->arrLevelBased.push_back(list[i].get<int>());
            else
                reader.Report(DataFieldReader::Index("arrLevelBased", i), "expected a level number");
        }
    }
    ReadExperience(json, reader, *data);
    ReadRewards(json, reader, *data, avatars);
    return data;
}
