// The level-progress record: its stored JSON, its level arithmetic over the build list, and how it
// tolerates unreadable text and incomplete constraints.
#include "core/PlayerDataFixture.h"

namespace {
constexpr const char* kFreshJson =
    R"({"levelType":0,"displayLevel":1,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,)"
    R"("currentLevel":1,"maxLevel":-2147483648}},"LevelConstraint":{},"LevelType":0,"DisplayLevel":1})";

class DataLevelTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // A build list of at least 10 scenes. Registered scenes outlive a test, so other tests of this
        // process may have added theirs: the counts below are read from the list, not assumed.
        for (int i = 0; i < 10; ++i)
            engine::SceneManager::RegisterScene("Scene" + std::to_string(i), [](engine::Scene&) {});
    }
    // Levels of a record whose normal levels start at build index 3.
    static int LevelsFromThree() { return engine::SceneManager::sceneCountInBuildSettings() - 3; }
    std::shared_ptr<TalmorDataLevel> Load(std::vector<int> startIndexes) {
        auto constraint = std::make_shared<LevelConstraint>();
        constraint->startIndexes = std::move(startIndexes);
        auto record = std::static_pointer_cast<TalmorDataLevel>(store->GetDataLevel(constraint));
        record->SetLevelConstraint(constraint);
        return record;
    }
    std::string Stored() { return engine::Prefs::GetString("DataLevel", ""); }
};
}  // namespace

TEST_F(DataLevelTest, FreshRecordSerialisesExactly) {
    auto record = Load({3});
    EXPECT_EQ(record->ToJsonText(), kFreshJson);
    record->Save();
    EXPECT_EQ(Stored(), kFreshJson);
    EXPECT_EQ(store->CurrentDataLevel(), record);
}

TEST_F(DataLevelTest, UnreadableTextGivesAFreshRecord) {
    for (const char* text : {"", "not json", "[1,2]", "null", "42",
                             R"({"levelType":7,"displayLevel":"x",)"
                             R"("isKeyCollected":1,"levelTypesIndex":[]})",
                             R"({"displayLevel":99999999999})"}) {
        engine::Prefs::SetString("DataLevel", text);
        EXPECT_EQ(Load({3})->ToJsonText(), kFreshJson) << text;
    }
}

TEST_F(DataLevelTest, MissingMembersKeepTheirDefaults) {
    engine::Prefs::SetString("DataLevel", R"({"displayLevel":4,"isKeyCollected":true})");
    auto record = Load({3});
    EXPECT_EQ(record->GetCurrentLevel(), 1);
    EXPECT_EQ(record->GetDisplayLevel(), 4);
    EXPECT_TRUE(record->IsKeyCollected());

    engine::Prefs::SetString(
        "DataLevel", R"({"levelTypesIndex":{"Normal":{"currentLevel":5},"Hard":{"currentLevel":2}}})");
    record = Load({3});
    EXPECT_EQ(record->GetCurrentLevel(), 5);
    EXPECT_NE(
        record->ToJsonText().find(R"("Normal":{"levelType":0,"currentLevel":5,"maxLevel":-2147483648})"),
        std::string::npos);
    EXPECT_EQ(record->ToJsonText().find("Hard"), std::string::npos) << "unknown types are dropped";
}

TEST_F(DataLevelTest, AdvancingPastTheLastLevelWraps) {
    auto record = Load({3});  // with 10 scenes, 7 levels from index 3
    const int levels = LevelsFromThree();
    EXPECT_EQ(record->GetLevelConstraint()->GetLevelCount(LevelType::Normal), levels);
    EXPECT_EQ(record->GetBuildIndex(), 3);
    record->SetLevel(LevelType::Normal, levels);
    EXPECT_EQ(record->GetBuildIndex(), levels + 2);  // the last scene
    record->IncreaseLevel();
    EXPECT_EQ(record->GetCurrentLevel(), 1);
    EXPECT_EQ(record->GetDisplayLevel(), 2);
    EXPECT_NE(Stored().find(R"("currentLevel":1,"maxLevel":1})"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find(R"("displayLevel":2)"), std::string::npos);
}

TEST_F(DataLevelTest, AdvancingKeepsTheHighestLevel) {
    auto record = Load({3});
    record->SetLevel(LevelType::Normal, true);
    record->SetLevel(LevelType::Normal, true);
    EXPECT_EQ(record->GetCurrentLevel(), 3);
    record->SetLevel(LevelType::Normal, 1);
    EXPECT_NE(Stored().find(R"("currentLevel":1,"maxLevel":3})"), std::string::npos) << Stored();
}

TEST_F(DataLevelTest, LevelCountsAndClamps) {
    EXPECT_EQ(Load({3, 8})->GetLevelConstraint()->GetLevelCount(LevelType::Normal), 5);
    auto record = Load({3});
    struct Case {
        int set, expected;
    };
    const int levels = LevelsFromThree();
    for (Case c : {Case{0, 1}, Case{-4, 1}, Case{5, 5}, Case{levels + 40, levels}}) {
        record->SetLevel(LevelType::Normal, c.set);
        EXPECT_EQ(record->GetCurrentLevel(), c.expected) << c.set;
    }
}

TEST_F(DataLevelTest, ConstraintsWithoutUsableStartsNeverCrash) {
    // Empty, zero and "no levels" start indexes: no division by them, no missing-type failure.
    for (const auto& starts : std::vector<std::vector<int>>{{}, {0}, {-1}}) {
        auto record = Load(starts);
        std::string before = record->ToJsonText();
        record->SetLevel(6);
        EXPECT_EQ(record->ToJsonText(), before);
        EXPECT_EQ(record->GetBuildIndex(), -1);
    }
    // A type missing from the table, or marked as without levels, is a type without levels.
    for (const auto& starts : std::vector<std::vector<int>>{{}, {-1}}) {
        auto record = Load(starts);
        record->SetLevel(LevelType::Normal, 4);
        EXPECT_EQ(record->GetCurrentLevel(), 1);
        record->IncreaseLevel();
        EXPECT_EQ(record->GetCurrentLevel(), 1);
    }
    EXPECT_TRUE(Logged("startIndexes lacks a value for Normal"));
}

TEST_F(DataLevelTest, BuildIndexMapsByTheSmallestStartIndex) {
    auto record = Load({3});
    record->SetLevel(LevelType::Normal, 2);
    record->SetLevel(9);  // 9 / 3 names a type that does not exist: the record stays
    EXPECT_EQ(record->GetCurrentLevel(), 2);
    EXPECT_TRUE(Logged("build index 9 names no level type"));
    record->SetLevel(2);  // 2 / 3 is Normal; level 2 - 3 clamps to 1
    EXPECT_EQ(record->GetCurrentLevel(), 1);
}

TEST_F(DataLevelTest, MissingConstraintIsReplacedByTheDefault) {
    auto record = std::static_pointer_cast<TalmorDataLevel>(store->GetDataLevel(nullptr));
    auto constraint = record->GetLevelConstraint();
    ASSERT_TRUE(constraint);
    EXPECT_EQ(constraint->bonusStep, (std::vector<int>{5}));
    EXPECT_TRUE(constraint->startIndexes.empty());
    EXPECT_TRUE(Logged("levelConstraint is not set, using default values!"));
    EXPECT_EQ(record->GetLevelConstraint(), constraint) << "created once and kept";
}

TEST_F(DataLevelTest, KeyFlagSavesAndTextNamesTheLevel) {
    auto record = Load({3});
    record->SetIsKeyCollected(true);
    EXPECT_NE(Stored().find(R"("isKeyCollected":true)"), std::string::npos);
    EXPECT_EQ(record->ToString(), "level: 1, levelType: Normal");
}
