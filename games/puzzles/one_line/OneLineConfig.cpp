/*
 * Turns the One Line JSON into typed records. Load fetches the file and passes it to Read, which
 * walks the top-level lists and gives each record to its own reader; a reader returns nullopt to
 * refuse a record. Names in the data become enum values through the lookup functions at the top.
 * Both ways out of Load leave at least one colour set in the result, because the level buttons use
 * set 0.
 */
#include "games/puzzles/one_line/OneLineConfig.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFields.h"
#include "engine/data/DataAssets.h"

namespace {

using engine::animation_fields::ReadColor;

// The position in this table is the enum value: ColorTypeNamed casts the index to the type and
// ToString indexes by the type. A new colour type must go in at the same place here as in the
// enum.
constexpr std::array<const char*, kGameElementColorTypeCount> kColorTypeNames{"TOP_BAR",
                                                                              "BOTTOM_BAR",
                                                                              "BACKGROUND",
                                                                              "MENU_USER_LEVEL_BG",
                                                                              "MENU_USER_LEVEL_VALUE",
                                                                              "TITLE_TEXT",
                                                                              "SELECT_PACK_GAME_NAME",
                                                                              "BEGINNER_COLOR",
                                                                              "MEDIUM_COLOR",
                                                                              "EXPERT_COLOR",
                                                                              "MASTER_COLOR",
                                                                              "LEVEL_BUTTON",
                                                                              "GP_USER_LEVEL_BG",
                                                                              "GP_USER_LEVEL_VALUE",
                                                                              "GP_BACK_BUTTON",
                                                                              "GP_GAME_NAME",
                                                                              "GP_GAME_PACK_LEVEL",
                                                                              "GP_CELL",
                                                                              "GP_BOTTOM_BUTTON_1",
                                                                              "GP_BOTTOM_BUTTON_2",
                                                                              "COLOR_1",
                                                                              "COLOR_2",
                                                                              "COLOR_3",
                                                                              "COLOR_4",
                                                                              "COLOR_5"};

// The match is exact, including case. An unknown name gives nullopt, so the caller can tell it
// from a real type.
std::optional<GameElementColorType> ColorTypeNamed(std::string_view name) {
    for (int i = 0; i < kGameElementColorTypeCount; ++i)
        if (name == kColorTypeNames[i]) return static_cast<GameElementColorType>(i);
    return std::nullopt;
}

// Compares with the names that ToString gives, so there is no second list of pack names to keep in
// step.
std::optional<PackType> PackNamed(std::string_view name) {
    for (int i = 0; i < kPackCount; ++i)
        if (name == ToString(static_cast<PackType>(i))) return static_cast<PackType>(i);
    return std::nullopt;
}

// A game type needs its four packs in PackType order, each with at least one level: the windows index
// levelPacks by pack, and a pack of no levels has nothing to play.
std::optional<GameTypeModule> ReadGameType(engine::JsonReader& reader) {
    GameTypeModule type;
    type.gameName = reader.String("gameName", "");
    // The shown name starts as the game name and changes only if gameNameShow is present.
    type.gameNameShow = type.gameName;
    reader.ReadOptional("gameNameShow", type.gameNameShow);
    reader.ReadOptional("gameLogo", type.gameLogo);
    // The name is checked before the packs are read, so a nameless game type is refused without
    // looking at its packs.
    if (type.gameName.empty()) {
        reader.Report("gameName: a game type needs a name");
        return std::nullopt;
    }
    type.levelPacks = reader.Records<LevelPackModule>("levelPacks", [](engine::JsonReader& pack) {
        // An unknown pack name is refused at the end of the lambda. Beginner is just a filler
        // until then, so that LevelsCount is still read and checked in the same pass.
        std::optional<PackType> packType = pack.Enum<PackType>("packType", PackNamed);
        LevelPackModule module{.packType = packType.value_or(PackType::Beginner),
                               .LevelsCount = pack.Int("LevelsCount", 0)};
        if (module.LevelsCount < 1) pack.Report("LevelsCount: must be 1 or more");
        return packType ? std::optional(module) : std::nullopt;
    });
    // The loop stops at the first pack out of place. With Beginner, Expert, Medium, Master it ends
    // at index 1, and the whole game type is refused. A list of three or five packs fails on its
    // size before the loop starts.
    bool inOrder = type.levelPacks.size() == kPackCount;
    for (size_t i = 0; inOrder && i < type.levelPacks.size(); ++i)
        inOrder = type.levelPacks[i].packType == static_cast<PackType>(i);
    if (!inOrder) {
        reader.Report("levelPacks: must be the four packs Beginner, Medium, Expert, Master in that order");
        return std::nullopt;
    }
    return type;
}

// A colour mode is kept even when its name is empty or its list has no entries; single entries can
// be refused, the mode itself is not.
std::optional<GameElementColorModeDefine> ReadColorMode(engine::JsonReader& reader) {
    GameElementColorModeDefine mode;
    mode.colorModeName = reader.String("colorModeName", "");
    mode.listColorModule =
        reader.Records<GameElementColorModule>("listColorModule", [](engine::JsonReader& entry) {
            std::optional<GameElementColorType> type =
                entry.Enum<GameElementColorType>("type", ColorTypeNamed);
            // The filler BACKGROUND never gets out: an entry with an unknown type is refused
            // below. A known type without a usable colour gets white as its default.
            GameElementColorModule module{.type = type.value_or(GameElementColorType::BACKGROUND),
                                          .color = ReadColor(entry, "color", engine::Color::white())};
            return type ? std::optional(module) : std::nullopt;
        });
    return mode;
}

// Refuses nothing: the id falls back to 0, the name to empty and each colour to the default
// already in the struct.
std::optional<GameColorModule> ReadColorSet(engine::JsonReader& reader) {
    GameColorModule set;
    set.name = reader.String("name", "");
    set.id = reader.Int("id", 0);
    // The field's present value is passed as the fallback, so each default is written once, in
    // GameColorModule, and not repeated here.
    const auto color = [&reader](const char* field, engine::Color& out) {
        out = ReadColor(reader, field, out);
    };
    color("backgroundColor", set.backgroundColor);
    color("topBarColor", set.topBarColor);
    color("bottomBarColor", set.bottomBarColor);
    color("adsAreaColor", set.adsAreaColor);
    color("levelButtonNormal", set.levelButtonNormal);
    color("levelButtonPassed", set.levelButtonPassed);
    color("userLevelBgColor", set.userLevelBgColor);
    color("userLevelValueColor", set.userLevelValueColor);
    color("backButtonColor", set.backButtonColor);
    color("gameNameColor", set.gameNameColor);
    color("gameLevelPackColor", set.gameLevelPackColor);
    color("cellColor", set.cellColor);
    color("gameplayMenuButtonColor", set.gameplayMenuButtonColor);
    color("gameplayMenuButtonColor2", set.gameplayMenuButtonColor2);
    return set;
}

// Each name carries its value, so unlike the colour names these pairs may stand in any order.
constexpr std::pair<const char*, AudioClipType> kClipTypeNames[] = {
    {"LevelStart", AudioClipType::LevelStart}, {"LevelSuccess", AudioClipType::LevelSuccess},
    {"LevelUp", AudioClipType::LevelUp},       {"LightsOff", AudioClipType::LightsOff},
    {"LightsOn", AudioClipType::LightsOn},     {"PlacePipe", AudioClipType::PlacePipe}};

std::optional<AudioClipType> ClipTypeNamed(std::string_view name) {
    for (const auto& [text, type] : kClipTypeNames)
        if (name == text) return type;
    return std::nullopt;
}

}  // namespace

// A value outside the table gives "?" and never indexes past its end, so this can be used in
// messages with any number cast to the type.
const char* ToString(GameElementColorType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kGameElementColorTypeCount ? kColorTypeNames[index] : "?";
}

OneLineConfig OneLineConfig::Read(const nlohmann::json& json, const std::string& source) {
    OneLineConfig config;
    engine::JsonReader reader(json, source);
    config.gameTypeConfig.listGames = reader.Records<GameTypeModule>("listGames", ReadGameType);
    config.listColorModeDefine =
        reader.Records<GameElementColorModeDefine>("listColorModeDefine", ReadColorMode);
    config.colorModeID = reader.Int("colorModeID", 0);
    // This has to follow the reading of the modes, because the range comes from their number. With
    // three modes 0 to 2 are valid, and 3 is reported and becomes 0. With no modes even 0 is
    // reported and stays 0, so code that indexes the list must still check that it isn't empty.
    if (config.colorModeID < 0 || config.colorModeID >= static_cast<int>(config.listColorModeDefine.size())) {
        reader.Report("colorModeID: " + std::to_string(config.colorModeID) +
                      " names no colour mode; starts in 0");
        config.colorModeID = 0;
    }
    config.gameColorDefine.ListGameColors = reader.Records<GameColorModule>("ListGameColors", ReadColorSet);
    // A clip entry needs both a known type and a clip id. If either is missing the entry is
    // refused, so a bad type can't pass as LevelStart.
    config.listAudioStruct =
        reader.Records<OnelineGame::AudioStruct>("listAudioStruct", [](engine::JsonReader& entry) {
            std::optional<AudioClipType> type = entry.Enum<AudioClipType>("type", ClipTypeNamed);
            OnelineGame::AudioStruct clip{.type = type.value_or(AudioClipType::LevelStart),
                                          .clip = entry.String("clip", "")};
            return type && !clip.clip.empty() ? std::optional(clip) : std::nullopt;
        });
    // An empty list would leave no set 0 to index, so a default set is added. It is also reported,
    // because the colours on screen then don't come from the data.
    if (config.gameColorDefine.ListGameColors.empty()) {
        reader.Report("ListGameColors: the level buttons need colour set 0; uses the defaults");
        config.gameColorDefine.ListGameColors.emplace_back();
    }
    return config;
}

// Without a loaded file the result still has one default colour set, but no colour modes and no
// clips. Callers get a config either way and no error to handle.
OneLineConfig OneLineConfig::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    OneLineConfig config;
    config.gameColorDefine.ListGameColors.emplace_back();
    return config;
}
