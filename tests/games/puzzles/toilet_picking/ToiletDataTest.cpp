// Toilet picking's authored data: the row layout tables, which level an index plays, the authoring aids,
// and levels that break a rule reported with their file and left out of their list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/ToiletData.h"
#include "support/Sandbox.h"

namespace {

TEST(ToiletData, SixToiletsTwoApartAreCentredWithAPartitionBetweenEachTwo) {
    // Toilet i stands at (i - (count - 1) / 2) * spacing: the first of six at (0 - 2.5) * 2 = -5.
    // The partitions lie halfway between neighbours, one fewer than the toilets, so a single
    // toilet has none.
    EXPECT_EQ(LevelSpawner::ToiletOffsets(6, 2), (std::vector<float>{-5, -3, -1, 1, 3, 5}));
    EXPECT_EQ(LevelSpawner::WallOffsets(6, 2), (std::vector<float>{-4, -2, 0, 2, 4}));
    EXPECT_EQ(LevelSpawner::ToiletOffsets(1, 2), (std::vector<float>{0}));
    EXPECT_TRUE(LevelSpawner::WallOffsets(1, 2).empty());
    // One row on the middle anchor, two on the lower two, three on all.
    EXPECT_EQ(LevelSpawner::RowAnchors(1), (std::vector<int>{1}));
    EXPECT_EQ(LevelSpawner::RowAnchors(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(LevelSpawner::RowAnchors(3), (std::vector<int>{0, 1, 2}));
}

TEST(ToiletData, AnIndexPastTheAuthoredListDrawsARotationLevelAfreshAtEachStart) {
    const D_ToiletGeneral& data = ToiletGeneralData();
    ASSERT_GE(data.arrLevels.size(), 10u);
    ASSERT_GE(data.dataLevelRotate.size(), 5u);
    const int count = static_cast<int>(data.arrLevels.size());
    // The result points into the lists instead of at a copy, so comparing addresses shows which
    // entry was picked.
    EXPECT_EQ(data.GetLevelData(0), &data.arrLevels.front());
    EXPECT_EQ(data.GetLevelData(count - 1), &data.arrLevels.back());
    std::set<const D_ToiletLevel*> drawn;
    for (int start = 0; start < 40; ++start) {
        const D_ToiletLevel* level = data.GetLevelData(count);
        ASSERT_NE(level, nullptr);
        // A vector lies in one block of memory, so an address from the front to the back entry
        // belongs to the rotation list.
        EXPECT_GE(level, &data.dataLevelRotate.front());
        EXPECT_LE(level, &data.dataLevelRotate.back());
        drawn.insert(level);
        drawn.insert(data.GetLevelData(count + 7));
    }
    // Two different indexes are asked for. If each always led to the same level there could be at
    // most two results, so a third proves that the level is drawn anew.
    EXPECT_GT(drawn.size(), 2u) << "the rotation level is drawn again at every start";
}

TEST(ToiletData, TheAuthoringAidsMakeAnEmptyMatrixAndOneSetUpPerToilet) {
    D_ToiletLevel level;
    level.lvlColumn = 4;
    level.lvlRow = 2;
    level.AutoSpawnMatrix();
    // The matrix is indexed by column first and then by row: four columns of two places.
    ASSERT_EQ(level.matrixLvlArrange.size(), 4u);
    ASSERT_EQ(level.matrixLvlArrange[3].size(), 2u);
    level.matrixLvlArrange[2][1] = TypeToiletSlot::BROKEN;
    level.AutoConfigDictSetup();
    // One set-up for each place, 4 * 2 = 8, with its type copied from the matrix. That is why the
    // broken toilet is entered before this call.
    EXPECT_EQ(level.dictSetup.size(), 8u);
    // Slots are numbered row by row, row * columns + column, so column 2 of row 1 is 1 * 4 + 2 =
    // 6. This is the other way round from the matrix, where the column comes first.
    const InfoSetupSlot* setup = level.GetInfoSetupSlot(1 * 4 + 2);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->typeToiletSlot, TypeToiletSlot::BROKEN);
    EXPECT_EQ(setup->columnIndex, 2);
    EXPECT_EQ(setup->rowIndex, 1);
    EXPECT_FALSE(setup->connectToilet.has_value());
    EXPECT_EQ(level.GetTypeToiletSlot(2, 1), TypeToiletSlot::BROKEN);
    // A place outside the level reads as empty and an unknown slot number gives null, so callers
    // of the second must check before use.
    EXPECT_EQ(level.GetTypeToiletSlot(9, 9), TypeToiletSlot::EMPTY);
    EXPECT_EQ(level.GetInfoSetupSlot(99), nullptr);
}

// A level file that breaks a rule: its name, its JSON text and a piece of the message that must be
// logged for it.
struct BrokenLevel {
    const char* file;
    const char* text;
    const char* said;
};

TEST(ToiletData, ALevelBreakingARuleIsReportedWithItsFileAndLeftOut) {
    test_support::Sandbox sandbox;
    const std::filesystem::path root = sandbox.DataDir();
    std::filesystem::create_directories(root / "tp");
    // Each entry breaks a rule of its own. In the last two matrices, the 3 marks a toilet that
    // needs a target: one gives none, the other names column 3, one past the last of columns 0 to
    // 2.
    const BrokenLevel broken[] = {
        {"no_guest.json",
         R"({"numberOfGuest": 0, "lvlColumn": 2, "lvlRow": 1, "matrixLvlArrange": [[0, 0]]})",
         "at least one guest"},
        {"crowd.json", R"({"numberOfGuest": 11, "lvlColumn": 2, "lvlRow": 1, "matrixLvlArrange": [[0, 0]]})",
         "waiting room has 10 places"},
        {"short.json", R"({"numberOfGuest": 1, "lvlColumn": 3, "lvlRow": 1, "matrixLvlArrange": [[0, 0]]})",
         "must be 1 rows of 3 toilets"},
        {"ragged.json",
         R"({"numberOfGuest": 1, "lvlColumn": 2, "lvlRow": 2, "matrixLvlArrange": [[0, 0], [0]]})",
         "matrixLvlArrange"},
        {"four_rows.json",
         R"({"numberOfGuest": 1, "lvlColumn": 1, "lvlRow": 4, "matrixLvlArrange": [[0], [0], [0], [0]]})",
         "one to three rows"},
        {"no_target.json",
         R"({"numberOfGuest": 1, "lvlColumn": 3, "lvlRow": 1, "matrixLvlArrange": [[0, 3, 0]]})",
         "has no connectToilet"},
        {"far_target.json",
         R"({"numberOfGuest": 1, "lvlColumn": 3, "lvlRow": 1, "matrixLvlArrange": [[0, 3, 0]],
             "dictSetup": [{"columnIndex": 1, "rowIndex": 0, "connectToilet": {"columnIndex": 3, "rowIndex": 0}}]})",
         "jumps outside the level"},
        {"garbled.json", R"({"numberOfGuest": )", "not readable JSON"},
    };
    std::string list;
    for (const BrokenLevel& level : broken) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on disk before it is parsed. The names are gathered as quoted entries for the
        // arrLevels list below.
        std::ofstream(root / "tp" / level.file) << level.text;
        list += std::string(list.empty() ? "" : ", ") + "\"" + level.file + "\"";
    }
    std::ofstream(root / "tp" / "good.json")
        << R"({"numberOfGuest": 1, "lvlColumn": 3, "lvlRow": 1, "matrixLvlArrange": [[0, 3, 0]],
              "dictSetup": [{"columnIndex": 1, "rowIndex": 0, "connectToilet": {"columnIndex": 2, "rowIndex": 0}}]})";
    std::vector<std::string> logs;
    // The sink holds a reference to the local list, so it must be taken off before the test
    // returns. No ASSERT stands between setting and resetting it, which would skip the reset.
    engine::Log::SetSink([&logs](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    engine::SetDataDirectory(root.string());
    const D_ToiletGeneral general =
        ParseToiletGeneral(R"({"waitingRoomPlaces": 10, "arrLevels": [)" + list +
                               R"(, "good.json"], "dataLevelRotate": ["good.json"]})",
                           "general.json", "tp");
    engine::SetDataDirectory("");
    engine::Log::SetSink(nullptr);

    // The eight broken files are dropped one by one, and the good file after them still loads.
    ASSERT_EQ(general.arrLevels.size(), 1u);
    EXPECT_EQ(general.arrLevels[0].sourceName, "tp/good.json");
    // Slot 1 is row 0, column 1, the toilet marked 3. Its target in column 2 is the last one
    // inside the level.
    ASSERT_TRUE(general.arrLevels[0].GetInfoSetupSlot(1)->connectToilet.has_value());
    EXPECT_EQ(general.arrLevels[0].GetInfoSetupSlot(1)->connectToilet->columnIndex, 2);
    EXPECT_EQ(general.dataLevelRotate.size(), 1u);
    for (const BrokenLevel& level : broken) {
        const std::string file = std::string("tp/") + level.file;
        // The file, the reason and the list it was left out of must stand in the same line; spread
        // over several lines they would not count.
        const bool reported = std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.find(file) != std::string::npos && line.find(level.said) != std::string::npos &&
                   line.find("left out of arrLevels") != std::string::npos;
        });
        EXPECT_TRUE(reported) << file << " should be reported with: " << level.said;
    }
}

TEST(ToiletData, EveryShippedLevelKeepsTheRules) {
    const D_ToiletGeneral& data = ToiletGeneralData();
    for (const auto* list : {&data.arrLevels, &data.dataLevelRotate})
        for (const D_ToiletLevel& level : *list)
            EXPECT_FALSE(CheckToiletLevel(level, data.waitingRoomPlaces).has_value()) << level.sourceName;
    // A refused level is missing from its list, so the loop above would not notice it. The exact
    // counts do, and they must be raised when a level is added.
    EXPECT_EQ(data.arrLevels.size(), 10u) << "a shipped level file was refused";
    EXPECT_EQ(data.dataLevelRotate.size(), 5u) << "a shipped rotation file was refused";
}

}  // namespace
