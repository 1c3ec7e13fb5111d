// Authored and stored data that cannot be played is said with its file and field, and refused or
// given a playable value: numbers out of any sensible range, lists emptied, boards that are garbled.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/catalogue/DataLevel.h"
#include "engine/util/TestSupport.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleData.h"
#include "games/cards_blocks/block_puzzle/DataLevels.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/ShapeBlockList.h"
#include "games/cards_blocks/solitaire/CardDeckDatabase.h"

namespace {

using nlohmann::json;

// A board text as the block puzzle authors its levels and tutorials, with the parts a case spoils.
std::string Board(const std::string& rows, const std::string& tray, const std::string& score = "0") {
    // The arguments are pasted in as they are, without escaping, so a case can pass broken rows or
    // a broken tray. The other fields stay fixed, which leaves the spoilt part as the reason for a
    // refusal.
    return "<GameProgress><ModeName>CLASSIC</ModeName><BlockData>" + rows + "</BlockData><ShapeInfo>" + tray +
           "</ShapeInfo><Score>" + score +
           "</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
           "<MovesCount>0</MovesCount><TargetBlock></TargetBlock><NumberTargetBlock></NumberTargetBlock>"
           "<TargetScore>-1</TargetScore></GameProgress>";
}

// Each case: what is read (true when what came out is playable), and the report it must give.
struct Case {
    const char* what;
    // Run later, inside the loop, once a log capture is in place. True means the bad value did not
    // get through: the rules fell back to their defaults, the list came out empty, or the board
    // was refused with a reason.
    std::function<bool()> read;
    // Empty for the boards, which give their reason through the failure string instead of the log.
    const char* said;  // a part of the report, naming the file and field
};

TEST(AuthoredDataChecks, UnplayableValuesAreSaidWithFileAndFieldAndNeverUsed) {
    const auto rules = [](const char* field, json value) {
        // Field is kept as a bare pointer, which is fine for the string literals passed here; the
        // value is copied.
        return [field, value] {
            // Nested braces whose first item is a string make a JSON object, here with this one
            // field. The rest is absent and keeps its defaults.
            json document = {{field, value}};
            const BlockPuzzleRules read = BlockPuzzleRules::Read(document, "rules.json");
            const BlockPuzzleRules fallback;
            // Compares the neighbouring fields too, so a bad value may neither be used itself nor
            // disturb another rule.
            return read.TotalRows == fallback.TotalRows && read.TotalColumns == fallback.TotalColumns &&
                   read.BlockSize == fallback.BlockSize && read.spaceCombo == fallback.spaceCombo &&
                   read.scaleBegin == fallback.scaleBegin &&
                   read.shapeBlockPoolCount == fallback.shapeBlockPoolCount &&
                   read.MaxAllowedRescuePerGame == fallback.MaxAllowedRescuePerGame &&
                   read.MaxAllowedVideoWatchRescue == fallback.MaxAllowedVideoWatchRescue;
        };
    };
    const auto board = [](std::string text, bool levelText) {
        // Copies the text, because the string that Board returns is gone before the case runs.
        return [text, levelText] {
            std::string failure;
            // Both halves matter: a null result without a reason would leave nobody able to find
            // the faulty board.
            return GameProgressManager::ReadDocument(text, levelText, failure) == nullptr && !failure.empty();
        };
    };
    // A valid row of eight cells, used where the tray or the score is the faulty part.
    const std::string row8 = "<Row>-1,-1,-1,-1,-1,-1,-1,-1</Row>";
    // 2e9 still fits a 32-bit int, so it takes a range check to catch it; a check for overflow
    // would let it pass. It appears both as a floating-point and as an integer JSON number, since
    // the two are stored differently.
    const Case cases[] = {
        {"rows 2e9", rules("TotalRows", 2e9), "rules.json: TotalRows: must be from 3 to 16"},
        {"columns 2e9", rules("TotalColumns", 2000000000), "rules.json: TotalColumns: must be from 3 to 16"},
        {"block size 2e9", rules("BlockSize", 2e9), "rules.json: BlockSize: must be above 0 and at most 4"},
        {"combo space 2e9", rules("spaceCombo", 2000000000), "rules.json: spaceCombo"},
        {"pool 2e9", rules("shapeBlockPoolCount", 2000000000), "rules.json: shapeBlockPoolCount"},
        {"rescues 2e9", rules("MaxAllowedRescuePerGame", 2000000000), "rules.json: MaxAllowedRescuePerGame"},
        {"video rescues -1", rules("MaxAllowedVideoWatchRescue", -1),
         "rules.json: MaxAllowedVideoWatchRescue"},
        {"scale 2e9", rules("scaleBegin", 2e9), "rules.json: scaleBegin"},
        {"no levels",
         [] {
             // json::array() is spelled out because bare braces would not make an empty list. The
             // read still returns an object, whose level list is then empty.
             return DataLevels::Read(json{{"levels", json::array()}, {"presets", {}}, {"tutorial", {}}},
                                     "levels.json")
                 ->dataLevels.empty();
         },
         "levels.json: levels: the list is empty"},
        {"no presets",
         [] {
             return DataLevels::Read(json{{"levels", {}}, {"presets", json::array()}, {"tutorial", {}}},
                                     "levels.json")
                 ->dataLevelsClassic.empty();
         },
         "levels.json: presets: the list is empty"},
        {"no shapes",
         [] {
             return ShapeBlockList::Read(json{{"shapes", json::array()}}, "shapes_classic.json").empty();
         },
         "shapes_classic.json: shapes: no shape to deal"},
        {"no decks",
         [] {
             return CardDeckDatabase::FromJson(json{{"decks", json::array()}}, "decks.json").decks.empty();
         },
         "decks.json: decks: no playable deck"},
        {"no candidates",
         [] { return ParseDataUiChooseLevels(R"({"candidates": []})", "DataUiChooseLevel.json").empty(); },
         "DataUiChooseLevel.json: candidates: none can be offered"},
        {"an empty candidate",
         [] {
             // The outer list has an entry, but that entry offers no level, so it is dropped and
             // the result is empty. The report gives its index, candidates[0].
             return ParseDataUiChooseLevels(R"({"candidates": [{"ListLevelChoose": []}]})",
                                            "DataUiChooseLevel.json")
                 .empty();
         },
         "DataUiChooseLevel.json: candidates[0]: ListLevelChoose is empty"},
        {"a garbled row", board(Board("<Row>-1,x,-1</Row>", "2,-1,-1"), true), ""},
        {"a negative block", board(Board("<Row>-1,-7,-1</Row>", "2,-1,-1"), true), ""},
        {"a block of 2147483647", board(Board("<Row>2147483647,-1</Row>", "2,-1,-1"), false), ""},
        {"a garbled tray", board(Board(row8, "2;-1;-1"), true), ""},
        {"a negative score", board(Board(row8, "2,-1,-1", "-5"), false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that a report from an earlier one cannot satisfy this
        // check.
        engine::testing::LogCapture capture;
        EXPECT_TRUE(c.read()) << capture.Text();
        // An empty text would be found in any report, so the search is skipped when there is
        // nothing to look for.
        if (*c.said) {
            EXPECT_NE(capture.Text().find(c.said), std::string::npos) << capture.Text();
        }
    }
}

// What the game writes and ships still reads: a board of known blocks and a tray of shapes.
TEST(AuthoredDataChecks, ABoardOfKnownBlocksStillReads) {
    std::string failure;
    // The accepted edges in one board: a space before a number, a row without cells, and a score
    // of 2147483647, the largest 32-bit int.
    const auto read = GameProgressManager::ReadDocument(
        Board("<Row>-1, 2,11,-1</Row><Row></Row>", "2,-1,18", "2147483647"), true, failure);
    // Stops the test on a refusal, since the lines below read through the pointer.
    ASSERT_NE(read, nullptr) << failure;
    EXPECT_EQ(read->score, 2147483647);
    EXPECT_EQ(read->shapeInfo, "2,-1,18");
}

}  // namespace
