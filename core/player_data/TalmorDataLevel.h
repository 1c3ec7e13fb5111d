#pragma once
// The framework's level-progress record: a displayed level number, a key-collected flag and, per level
// type, a current and a highest level, mapped onto the build list of scenes by an authored
// LevelConstraint. Stored as one JSON text under "DataLevel"; every change is saved at once.
#include <climits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LevelType : int { Normal = 0 };
constexpr int kLevelTypeCount = 1;
std::string ToString(LevelType type);
std::optional<LevelType> ParseLevelType(std::string_view name);
std::optional<LevelType> LevelTypeFromValue(int value);

// Authored with the game controller: where each level type's scenes start in the build list.
class LevelConstraint {
public:
    std::vector<int> bonusStep{5};  // authored, not read
    std::vector<int> startIndexes;  // per LevelType value: build index of its first level, -1 for none

    // The smallest start index (the largest int when there are none); cached.
    int GetStartIndex();
    // The type's start index; -1 (no levels) when the table lacks the type.
    int GetStartIndex(LevelType levelType);
    // Levels of the type; -1 for a type without levels or missing from the table.
    int GetLevelCount(LevelType levelType);
    int GetLevelCount();
    // The type a build index belongs to; nothing when no type has a positive start index or the
    // quotient names no type.
    std::optional<LevelType> GetLevelTypeFromBuildIndex(int buildIndex);
    int GetLevelIndexFromBuildIndex(int buildIndex);

private:
    int SmallestPositiveStartIndex() const;
    bool HasEntry(LevelType levelType) const;
    int startIndex = -1;  // cache of GetStartIndex(); not authored
};

struct LevelTypeInfo {
    LevelType levelType = LevelType::Normal;
    int currentLevel = 1;    // 1-based
    int maxLevel = INT_MIN;  // highest level reached

    LevelTypeInfo() = default;
    explicit LevelTypeInfo(LevelType type) : levelType(type) {}
    // Advances and returns the new current level; past the type's last level it wraps to 1.
    int IncreaseLevel(LevelConstraint& constraint);
    // Clamps to 1..level count; a type without levels sets level 1.
    void SetLevel(int level, LevelConstraint& constraint);
};

class ILevelInfo {
public:
    virtual ~ILevelInfo() = default;
    virtual LevelType GetLevelType() const = 0;
    virtual int GetDisplayLevel() const = 0;
    virtual int GetCurrentLevel() = 0;
};

class IDataLevel {
public:
    virtual ~IDataLevel() = default;
    virtual std::shared_ptr<LevelConstraint> GetLevelConstraint() = 0;
    virtual void SetLevelConstraint(std::shared_ptr<LevelConstraint> constraint) = 0;
    virtual void SetLevel(LevelType levelType, bool increment) = 0;
    virtual void SetLevel(LevelType levelType, int level) = 0;
    virtual void SetLevel(int buildIndex) = 0;
    virtual int GetBuildIndex() = 0;
    virtual void IncreaseLevel() = 0;
    virtual void Save() = 0;
};

class TalmorDataLevel : public IDataLevel,
                        public ILevelInfo,
                        public std::enable_shared_from_this<TalmorDataLevel> {
public:
    TalmorDataLevel();

    // A record read from its stored text: members by name, a missing or mistyped member keeps its
    // default; text that is not a JSON object gives a fresh record.
    static std::shared_ptr<TalmorDataLevel> FromJsonText(const std::string& text);
    // One line, members in the stored order.
    nlohmann::ordered_json ToJson();
    std::string ToJsonText();

    // ILevelInfo
    LevelType GetLevelType() const override { return levelType; }
    int GetDisplayLevel() const override { return displayLevel; }
    int GetCurrentLevel() override;

    // IDataLevel
    std::shared_ptr<LevelConstraint> GetLevelConstraint() override;
    void SetLevelConstraint(std::shared_ptr<LevelConstraint> constraint) override;
    void SetLevel(LevelType levelType, bool increment) override;
    void SetLevel(LevelType levelType, int level) override;
    void SetLevel(int buildIndex) override;
    int GetBuildIndex() override;
    void IncreaseLevel() override;
    void Save() override;

    bool IsKeyCollected() const { return isKeyCollected; }
    void SetIsKeyCollected(bool collected);
    std::string ToString();

private:
    static LevelType NextType(LevelType type);
    std::map<LevelType, LevelTypeInfo>& LevelTypesIndex();
    void ReadJson(const nlohmann::json& json);

    LevelType levelType = LevelType::Normal;
    int displayLevel = 1;
    bool isKeyCollected = false;
    std::map<LevelType, LevelTypeInfo> levelTypesIndex;
    std::shared_ptr<LevelConstraint> levelConstraint;  // set after loading; not stored
};

class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    virtual void LoadLevel(IDataLevel& dataLevel) = 0;
};

// Kept for the loader interface; nothing loads levels through it.
class TalmorLevelLoader : public ILevelLoader {
public:
    void LoadLevel(IDataLevel& /*dataLevel*/) override {}
};
