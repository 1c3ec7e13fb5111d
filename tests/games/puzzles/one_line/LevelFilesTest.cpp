/*
 * Tests how One Line's level texts become boards, from a single parsed string up to the levels
 * that come with the game. OneLineLevelText::Read turns a text into a width, a height and a path
 * of cell ids, while GameManager::LoadLevel finds the text of a pack and level and keeps good ones
 * in currentGameData. Tests that write their own files set the data directory, call LoadGameData
 * and only then load levels. The last test writes none and walks the packs named by the config.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "games/puzzles/one_line/OneLineConfig.h"
#include "games/puzzles/one_line/OneLineFixture.h"
#include "games/puzzles/one_line/OneLineLevelText.h"
#include "support/Sandbox.h"

using OneLine = OnelineGame::GameManager;

namespace {

// The data folder of a test, holding the level files it writes.
struct LevelFolder {
    test_support::TempDir dir{"one-line"};
    // Creates the pack's folder first, because an ofstream does not make missing directories. The
    // stream is a temporary, so it is flushed and closed when the statement ends and the loader
    // can read the file at once.
    void Write(const std::string& pack, int level, const std::string& text) {
        const std::filesystem::path folder =
            std::filesystem::path(dir.Path()) / "games/one_line/Data/OneLine" / pack;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("Level_" + std::to_string(level) + ".txt")) << text;
    }
    // Must build the same path as Write: removing a file that does not exist is no error, so a
    // mismatch would leave the level on disk unnoticed.
    void Remove(const std::string& pack, int level) {
        std::filesystem::remove(std::filesystem::path(dir.Path()) / "games/one_line/Data/OneLine" / pack /
                                ("Level_" + std::to_string(level) + ".txt"));
    }
};

}  // namespace

TEST_F(OneLineTest, ALevelTextGivesItsSizeAndPath) {
    // Spaces around a number and the closing line break are accepted. Ids run row by row, so on
    // this 3 x 2 board the path crosses the top row 0 1 2, drops to 5 and returns to 3.
    const auto level = OneLineLevelText::Read(" 3, 2,0,1 ,2,5,4,3\n", "Level_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->width, 3);
    EXPECT_EQ(level->height, 2);
    EXPECT_EQ(level->path, (std::vector<int>{0, 1, 2, 5, 4, 3}));
}

TEST_F(OneLineTest, ATextThatCannotMakeABoardIsReportedWithItsFileAndTokenAndReadsAsMissing) {
    // Tokens are counted from 1 and an empty one still counts, so "3,2,0,,1" fails at token 4. A 3
    // x 2 board has cells 0 to 5, which makes 6 the first id out of range.
    const struct {
        const char* text;
        const char* reported;
    } cases[] = {
        {"3,2,0,x,2", "token 4 \"x\" is not a whole number"},
        {"3,2,0,1.5", "token 4 \"1.5\" is not a whole number"},
        {"3,2,0,,1", "token 4 \"\" is not a whole number"},
        {"3,2,0,99999999999", "token 4 \"99999999999\" is not a whole number"},
        {"", "token 1 \"\" is not a whole number"},
        {"0,2,0", "token 1 \"0\": the board's width and height must be 1 or more"},
        {"3,-1,0", "token 2 \"-1\": the board's width and height must be 1 or more"},
        {"3", "token 2 \"\": the board's width and height must be 1 or more"},
        {"3,2,0,6", "token 4 \"6\" is no cell of the 3 x 2 board"},
        {"3,2,-1", "token 3 \"-1\" is no cell of the 3 x 2 board"},
        {"3,2", "no start cell after the size \"3,2\""},
    };
    LevelFolder folder;
    // Each case gets a level number of its own, index + 1, so the file name in the log tells the
    // cases apart.
    for (size_t i = 0; i < std::size(cases); ++i)
        folder.Write("Beginner", static_cast<int>(i) + 1, cases[i].text);
    engine::SetDataDirectory(folder.dir.Path());
    OneLine::LoadGameData("OneLine");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        // Drops the lines of earlier cases, so a match below can only come from this load.
        logs.clear();
        const int level = static_cast<int>(i) + 1;
        EXPECT_EQ(OneLine::LoadLevel("Beginner", level), "");
        EXPECT_TRUE(Logged("games/one_line/Data/OneLine/Beginner/Level_" + std::to_string(level) +
                           ".txt: " + cases[i].reported))
            << Logs();
        EXPECT_FALSE(OneLine::currentGameData->Data["Beginner"].contains(level));  // not cached
    }
}

TEST_F(OneLineTest, TheCacheReadsALevelOnceAndAFirstSeenPackGetsAnEmptyMap) {
    LevelFolder folder;
    folder.Write("Beginner", 12, "3,2,0,1,2,5,4,3");
    engine::SetDataDirectory(folder.dir.Path());
    OneLine::LoadGameData("OneLine");
    EXPECT_EQ(OneLine::LoadLevel("Beginner", 12), "3,2,0,1,2,5,4,3");
    // With the file gone, a second read from disk could not return the text again.
    folder.Remove("Beginner", 12);
    EXPECT_EQ(OneLine::LoadLevel("Beginner", 12), "3,2,0,1,2,5,4,3");  // from the cache

    logs.clear();
    EXPECT_EQ(OneLine::LoadLevel("Master", 7), "");
    // Asked before the operator[] below, which would itself add the missing pack and make this
    // check pass regardless.
    EXPECT_TRUE(OneLine::currentGameData->Data.contains("Master"));
    EXPECT_TRUE(OneLine::currentGameData->Data["Master"].empty());
    EXPECT_TRUE(logs.empty()) << "a missing level is an ordinary answer: " << Logs();

    // The cache outlives a scene: loading the game again keeps the entry and its levels.
    OneLine::LoadGameData("Other");
    OneLine::LoadGameData("OneLine");
    EXPECT_EQ(OneLine::LoadLevel("Beginner", 12), "3,2,0,1,2,5,4,3");
}

TEST_F(OneLineTest, EveryShippedLevelIsOneStrokeAndThePacksGrow) {
    const OneLineConfig config = OneLineConfig::Load();
    // Stops the test here on a mismatch, since the next line indexes element 0.
    ASSERT_EQ(config.gameTypeConfig.listGames.size(), 1u);
    const GameTypeModule& game = config.gameTypeConfig.listGames[0];
    EXPECT_EQ(game.gameName, "OneLine");
    OneLine::LoadGameData(game.gameName);
    // Holds the largest area met so far, not the last one, and carries over from pack to pack.
    int previousArea = 0;
    for (const LevelPackModule& pack : game.levelPacks) {
        const std::string packName = ToString(pack.packType);
        EXPECT_GT(pack.LevelsCount, 20) << packName;
        int walls = 0;
        for (int number = 1; number <= pack.LevelsCount; ++number) {
            SCOPED_TRACE(packName + " " + std::to_string(number));
            const std::string text = OneLine::LoadLevel(packName, number);
            const auto level = OneLineLevelText::Read(text, packName);
            // A level that cannot be read ends the whole test, as the lines below dereference it.
            ASSERT_TRUE(level) << Logs();
            EXPECT_GE(level->width, 3);
            EXPECT_LE(level->width, 7);
            EXPECT_GE(level->height, 3);
            EXPECT_LE(level->height, 10);
            std::set<int> seen;
            for (size_t i = 0; i < level->path.size(); ++i) {
                // insert gives false in second when the id is already in the set, so a path that
                // crosses itself is reported.
                EXPECT_TRUE(seen.insert(level->path[i]).second) << "cell " << level->path[i] << " twice";
                if (i == 0) continue;
                const int a = level->path[i - 1], b = level->path[i];
                // Splits ids into column and row, because neighbouring ids need not touch. At
                // width 3, cells 2 and 3 give dx 2 and dy 1, a sum of 3, so a step that wraps
                // round the edge fails; 4 and 1 give 0 + 1 and pass.
                const int dx = std::abs(a % level->width - b % level->width);
                const int dy = std::abs(a / level->width - b / level->width);
                EXPECT_EQ(dx + dy, 1) << a << " and " << b << " are not side by side";
            }
            // Cells the path leaves out count as walls: 3 x 3 with a path of 7 adds 2.
            walls += level->width * level->height - static_cast<int>(level->path.size());
            // Boards may shrink, but not below half the largest so far: after 70 cells, 35 passes
            // and 30 fails.
            EXPECT_GE(level->width * level->height, previousArea / 2);
            previousArea = std::max(previousArea, level->width * level->height);
        }
        // Relies on the declared order of PackType. The sum covers the pack, so single levels may
        // have no walls, and Medium is not checked either way.
        if (pack.packType >= PackType::Expert) {
            EXPECT_GT(walls, 0) << packName << " has walls";
        }
        if (pack.packType == PackType::Beginner) {
            EXPECT_EQ(walls, 0);
        }
    }
    // The closing comma is compared too, so a height such as 30 would not pass for 3.
    EXPECT_EQ(OneLine::LoadLevel("Beginner", 1).substr(0, 4), "3,3,");
    EXPECT_EQ(OneLine::LoadLevel("Master", 30).substr(0, 5), "7,10,");
    EXPECT_EQ(OneLine::LoadLevel("Beginner", 31), "");
}
