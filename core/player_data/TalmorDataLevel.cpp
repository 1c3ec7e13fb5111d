/*
 * Tracks level progress per level type and turns it into scene build indexes. LevelConstraint
 * answers where a type's scenes start and how many there are, LevelTypeInfo moves one type's
 * counters within that count, and TalmorDataLevel holds the counters, picks the active type and
 * saves through PlayerDataManager after a change. A record is rebuilt from JSON text first and
 * needs its constraint set afterwards, because the constraint is not part of the stored text.
 */
#include "core/player_data/TalmorDataLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/helpers/EnumNames.h"
#include "core/helpers/SaturatingMath.h"
#include "core/helpers/StringFormat.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace {
// The names are also the member names inside the stored "levelTypesIndex" object, so a changed
// name would make saved entries unreadable.
constexpr EnumNameTable<LevelType, kLevelTypeCount> kLevelTypes = {{LevelType::Normal, "Normal"}};

int TypeIndex(LevelType type) {
    return static_cast<int>(type);
}

// An int member read tolerantly: anything but an integer in the int range keeps `value`.
void ReadInt(const nlohmann::json& json, const char* key, int& value) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return;
    long long read = it->get<long long>();
    // An unsigned value beyond the long long range turns negative in the conversion above:
    // 18446744073709551615 reads as -1 and would pass the range test below. It is therefore
    // compared in its unsigned form first.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
        return;
    if (read < INT_MIN || read > INT_MAX) return;
    value = static_cast<int>(read);
}

void ReadType(const nlohmann::json& json, const char* key, LevelType& value) {
    // Starting from the present value means that a missing or mistyped member leaves the type as
    // it was; a number that names no type is ignored as well.
    int raw = TypeIndex(value);
    ReadInt(json, key, raw);
    if (auto type = LevelTypeFromValue(raw)) value = *type;
}
}  // namespace

std::string ToString(LevelType type) {
    return EnumName(kLevelTypes, type);
}
std::optional<LevelType> ParseLevelType(std::string_view name) {
    return EnumParse(kLevelTypes, name);
}
std::optional<LevelType> LevelTypeFromValue(int value) {
    if (value < 0 || value >= kLevelTypeCount) return std::nullopt;
    return static_cast<LevelType>(value);
}

// ---------------- LevelConstraint ----------------

int LevelConstraint::GetStartIndex() {
    // -1 marks the cache as empty. Once another value is cached, later edits of startIndexes are
    // not noticed. A -1 entry in the table is itself the minimum, so the search then runs again on
    // each call.
    if (startIndex == -1)
        startIndex =
            startIndexes.empty() ? INT_MAX : *std::min_element(startIndexes.begin(), startIndexes.end());
    return startIndex;
}

// Tells only that the table is long enough for the type; the entry found there may still be -1,
// for a type without levels.
bool LevelConstraint::HasEntry(LevelType levelType) const {
    int index = TypeIndex(levelType);
    return index >= 0 && index < static_cast<int>(startIndexes.size());
}

int LevelConstraint::GetStartIndex(LevelType levelType) {
    if (HasEntry(levelType)) return startIndexes[TypeIndex(levelType)];
    engine::Log::Error("{}", StringFormat::Format("{0} has less values than {1}. There should be {2} values.",
                                                  "startIndexes", "LevelType", kLevelTypeCount));
    return -1;
}

int LevelConstraint::GetLevelCount(LevelType levelType) {
    if (!HasEntry(levelType)) {
        engine::Log::Error(
            "{}", StringFormat::Format("{0} lacks a value for {1}", "startIndexes", ::ToString(levelType)));
        return -1;
    }
    int index = TypeIndex(levelType);
    int first = startIndexes[index];
    if (first == -1) return -1;
    // A type ends where the next entry starts, and the last one ends with the build list. With
    // startIndexes {3, 8} the first type has 8 - 3 = 5 levels; with {3} and 10 scenes it has 10 -
    // 3 = 7.
    if (index + 1 < static_cast<int>(startIndexes.size())) return startIndexes[index + 1] - first;
    return engine::SceneManager::sceneCountInBuildSettings() - first;
}

int LevelConstraint::GetLevelCount() {
    return SaturatingAdd(engine::SceneManager::sceneCountInBuildSettings() - GetStartIndex(), 1);
}

int LevelConstraint::SmallestPositiveStartIndex() const {
    // 0 stands for "nothing found yet", which works because only positive entries are considered:
    // {-1, 4, 2} gives 2, and a table without positive entries gives 0.
    int smallest = 0;
    for (int start : startIndexes)
        if (start > 0 && (smallest == 0 || start < smallest)) smallest = start;
    return smallest;
}

std::optional<LevelType> LevelConstraint::GetLevelTypeFromBuildIndex(int buildIndex) {
    // Types without levels (-1) take no part, and a zero divisor would crash: no type then.
    int divisor = SmallestPositiveStartIndex();
    if (divisor <= 0) {
        engine::Log::Warn("LevelConstraint: no level type has a start index; build index {} has no type",
                          buildIndex);
        return std::nullopt;
    }
    auto type = LevelTypeFromValue(buildIndex / divisor);
    if (!type) engine::Log::Warn("LevelConstraint: build index {} names no level type", buildIndex);
    return type;
}

int LevelConstraint::GetLevelIndexFromBuildIndex(int buildIndex) {
    auto type = GetLevelTypeFromBuildIndex(buildIndex);
    return type ? buildIndex - GetStartIndex(*type) : -1;
}

// ---------------- LevelTypeInfo ----------------

int LevelTypeInfo::IncreaseLevel(LevelConstraint& constraint) {
    int count = constraint.GetLevelCount(levelType);
    currentLevel = SaturatingAdd(currentLevel, 1);
    // maxLevel starts at INT_MIN, so the first advance lifts it to currentLevel. The test below
    // uses the maximum: with 7 levels, going from 7 to 8 raises it to 8 and resets both counters
    // to 1. A count of -1 is below any level reached here, so a type without levels stays at 1.
    maxLevel = std::max(maxLevel, currentLevel);
    if (count >= maxLevel) return currentLevel;
    currentLevel = 1;  // the type is exhausted: start over
    maxLevel = 1;
    return 1;
}

void LevelTypeInfo::SetLevel(int level, LevelConstraint& constraint) {
    int count = constraint.GetLevelCount(levelType);
    // With 7 levels, a request for 9 gives 7 and a request for 0 gives 1. maxLevel is not touched,
    // so a jump does not count as progress.
    currentLevel = (level <= 0 || count < 1) ? 1 : std::min(level, count);
}

// ---------------- TalmorDataLevel ----------------

TalmorDataLevel::TalmorDataLevel() {
    for (int i = 0; i < kLevelTypeCount; ++i)
        levelTypesIndex.emplace(static_cast<LevelType>(i), LevelTypeInfo(static_cast<LevelType>(i)));
}

std::map<LevelType, LevelTypeInfo>& TalmorDataLevel::LevelTypesIndex() {
    // Records saved before a type existed gain it here.
    if (static_cast<int>(levelTypesIndex.size()) < kLevelTypeCount)
        for (int i = 0; i < kLevelTypeCount; ++i)
            levelTypesIndex.try_emplace(static_cast<LevelType>(i), LevelTypeInfo(static_cast<LevelType>(i)));
    return levelTypesIndex;
}

std::shared_ptr<TalmorDataLevel> TalmorDataLevel::FromJsonText(const std::string& text) {
    auto record = std::make_shared<TalmorDataLevel>();
    // No text is the normal state before the first save and is not logged, unlike text that cannot
    // be read as an object.
    if (text.empty()) return record;
    nlohmann::json json = engine::ParseJsonQuietly(text);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("DataLevel: stored text is not a level record; a fresh record is used");
        return record;
    }
    record->ReadJson(json);
    return record;
}

void TalmorDataLevel::ReadJson(const nlohmann::json& json) {
    ReadType(json, "levelType", levelType);
    ReadInt(json, "displayLevel", displayLevel);
    if (auto it = json.find("isKeyCollected"); it != json.end() && it->is_boolean())
        isKeyCollected = it->get<bool>();
    auto map = json.find("levelTypesIndex");
    if (map == json.end() || !map->is_object()) return;
    for (const auto& [name, entry] : map->items()) {
        auto type = ParseLevelType(name);
        // Entries with an unknown name are skipped, and since ToJson writes only known types, they
        // are gone from the text after the next save.
        if (!type || !entry.is_object()) continue;
        // The entry starts from defaults, so a missing currentLevel becomes 1 and a missing
        // maxLevel becomes INT_MIN.
        LevelTypeInfo info(*type);  // keyed by its name; the inner type would only repeat it
        ReadInt(entry, "currentLevel", info.currentLevel);
        ReadInt(entry, "maxLevel", info.maxLevel);
        levelTypesIndex[*type] = info;
    }
}

std::string TalmorDataLevel::ToJsonText() {
    return ToJson().dump();
}

// ordered_json keeps members in the order they are added, so moving an assignment changes the
// stored text.
nlohmann::ordered_json TalmorDataLevel::ToJson() {
    nlohmann::ordered_json types = nlohmann::ordered_json::object();
    for (const auto& [type, info] : LevelTypesIndex()) {
        nlohmann::ordered_json entry;
        entry["levelType"] = TypeIndex(info.levelType);
        entry["currentLevel"] = info.currentLevel;
        entry["maxLevel"] = info.maxLevel;
        types[::ToString(type)] = entry;
    }
    nlohmann::ordered_json json;
    json["levelType"] = TypeIndex(levelType);
    json["displayLevel"] = displayLevel;
    json["isKeyCollected"] = isKeyCollected;
    json["levelTypesIndex"] = types;
    json["LevelConstraint"] = nlohmann::ordered_json::object();  // the constraint is authored, never stored
    // These two repeat values written above; ReadJson takes them from "levelType" and
    // "displayLevel" and does not look at these.
    json["LevelType"] = TypeIndex(levelType);
    json["DisplayLevel"] = displayLevel;
    return json;
}

int TalmorDataLevel::GetCurrentLevel() {
    return LevelTypesIndex()[levelType].currentLevel;
}

std::shared_ptr<LevelConstraint> TalmorDataLevel::GetLevelConstraint() {
    if (!levelConstraint) {
        engine::Log::Error("levelConstraint is not set, using default values!");
        // The default constraint has an empty start table: level counts come out as -1, advancing
        // stays at level 1 and GetBuildIndex returns -1. It is kept until SetLevelConstraint
        // replaces it.
        levelConstraint = std::make_shared<LevelConstraint>();
    }
    return levelConstraint;
}

void TalmorDataLevel::SetLevelConstraint(std::shared_ptr<LevelConstraint> constraint) {
    levelConstraint = std::move(constraint);
}

// Unlike IncreaseLevel, this leaves displayLevel and the key flag alone; without increment it only
// switches the active type.
void TalmorDataLevel::SetLevel(LevelType type, bool increment) {
    if (increment) LevelTypesIndex()[type].IncreaseLevel(*GetLevelConstraint());
    levelType = type;
    Save();
}

void TalmorDataLevel::SetLevel(LevelType type, int level) {
    LevelTypesIndex()[type].SetLevel(level, *GetLevelConstraint());
    levelType = type;
    Save();
}

void TalmorDataLevel::SetLevel(int buildIndex) {
    auto constraint = GetLevelConstraint();
    auto type = constraint->GetLevelTypeFromBuildIndex(buildIndex);
    if (!type) return;
    SetLevel(*type, buildIndex - constraint->GetStartIndex(*type));
}

int TalmorDataLevel::GetBuildIndex() {
    auto constraint = GetLevelConstraint();
    int start = constraint->GetStartIndex(levelType);
    // A start of 0 is treated like -1, as no levels. One following type is tried, and that switch
    // stays in the record, unsaved until the next Save.
    if (start <= 0) {
        levelType = NextType(levelType);
        start = constraint->GetStartIndex(levelType);
        if (start <= 0) return -1;
    }
    // currentLevel is 1-based, hence the -1: a start of 3 gives build index 3 for level 1 and 6
    // for level 4.
    return start + GetCurrentLevel() - 1;
}

void TalmorDataLevel::IncreaseLevel() {
    isKeyCollected = false;
    // The displayed number keeps growing when the type's level wraps: with 7 levels and both at 1,
    // seven advances leave displayLevel at 8 and currentLevel at 1.
    displayLevel = SaturatingAdd(displayLevel, 1);
    Save();
    LevelTypesIndex()[levelType].IncreaseLevel(*GetLevelConstraint());
    levelType = NextType(levelType);
    Save();
}

void TalmorDataLevel::SetIsKeyCollected(bool collected) {
    isKeyCollected = collected;
    Save();
}

void TalmorDataLevel::Save() {
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    if (!store) {
        engine::Log::Error("DataLevel: no player data store to save the level record in");
        return;
    }
    // The store needs shared ownership to hold the record. A record not owned by a shared_ptr,
    // such as a local object, has none to give, so only its text is written.
    if (auto self = weak_from_this().lock())
        store->SetDataLevel(self);
    else
        store->WriteDataLevel(*this);
}

std::string TalmorDataLevel::ToString() {
    return StringFormat::Format("level: {0}, ", GetCurrentLevel()) +
           StringFormat::Format("{0}: {1}", "levelType", ::ToString(levelType));
}

// Wraps after the last type; with a single type it returns that same type.
LevelType TalmorDataLevel::NextType(LevelType type) {
    int next = TypeIndex(type) + 1;
    return next >= kLevelTypeCount ? static_cast<LevelType>(0) : static_cast<LevelType>(next);
}
