// Link-Dot's data file: the shipped one reads whole, and a bad field is reported and skipped.
#include <fstream>
#include <sstream>

#include "LinkDotFixture.h"

TEST_F(LinkDotTest, TheShippedDataReadsWithoutAReport) {
    std::ifstream file(std::string(SEROLIN_SOURCE_DIR) + "/data/" + kLinkDotDataFile);
    std::stringstream text;
    text << file.rdbuf();
    // Clears whatever set-up may have logged, so an entry found below comes from the parse alone.
    logs.clear();
    const LinkDotData data = ParseLinkDotData(text.str(), "link_dot.json");
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_EQ(data.kinds._listLinkDot.size(), 6u);
    EXPECT_GE(data.levels.size(), 8u);
    EXPECT_FALSE(data.levels[0].hint) << "the first level has no hint picture";
}

TEST_F(LinkDotTest, ABadFieldIsReportedWithItsPlaceAndSkipped) {
    struct Case {
        const char* json;
        const char* reported;
        size_t kinds, levels;
    };
    const Case cases[] = {
        {R"({"kinds": [{"kind": "DOT_9"}]})", "kinds[0]", 0, 0},
        {R"({"kinds": [{"kind": "DOT_1", "color": [2, 0, 0]}]})", "color", 0, 0},
        {R"({"levels": [{"dots": [{"kind": "DOT_1", "at": [0]}]}]})", "at", 0, 0},
        {R"({"levels": [{"dots": [], "solution": [[[0, 0]]]}]})", "solution[0]", 0, 0},
        {R"({"levels": [{"dots": [{"kind": "DOT_2", "at": [1, 1]}]}]})", "", 0, 1},
        {R"({"numTime": -4})", "numTime", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        logs.clear();
        const LinkDotData data = ParseLinkDotData(c.json, "bad.json");
        // Logged("") is true as soon as anything is logged, so for the row with no expected text
        // the left side comes down to Logged("bad.json"), which must be false. For "color" both
        // texts must be found.
        EXPECT_EQ(Logged("bad.json") && Logged(c.reported), *c.reported != 0);
        EXPECT_EQ(data.kinds._listLinkDot.size(), c.kinds);
        EXPECT_EQ(data.levels.size(), c.levels);
        // Checked for every row: even after a refused -4 the time stays positive.
        EXPECT_GT(data.numTime, 0);
    }
}
