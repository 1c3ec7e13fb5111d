/*
 * Checks how the data folder is found and how text and JSON are loaded, parsed, shortened for
 * messages and written back. The fixture points the global data directory at a temporary folder,
 * so a test writes a file with WriteFile and reads it back by its relative name. The Parse and
 * Dump tests need no folder, as they work on strings and values in memory. Failures are expected
 * as an empty result plus a log entry, which LogCapture collects; a capture must therefore exist
 * before the call it observes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

// Creates the parent folders first, because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the file is complete
// before a test reads it. Binary mode keeps "\n" as one byte on each platform, which the exact
// text comparisons rely on.
void WriteFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

class DataAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDataDirectory(dir.Path()); }
    // The directory setting outlives the fixture, so it is reset here while `dir` still exists;
    // otherwise a later test could inherit a path to a deleted folder.
    void TearDown() override { SetDataDirectory(""); }
    testing::TempDir dir;
};

// Builds one tree per layout and gives the search an executable path within it. The executables
// themselves are never created, so the result has to come from the path and the folders around it.
TEST(FindDataDirectoryTest, PrefersTheInstalledFolderThenTheSourceTree) {
    testing::TempDir tree;
    std::filesystem::create_directories(tree / "portable/data");
    std::filesystem::create_directories(tree / "usr/bin");
    std::filesystem::create_directories(tree / "usr/share/serolin/data");
    std::filesystem::create_directories(tree / "both/bin/data");
    std::filesystem::create_directories(tree / "both/share/serolin/data");
    std::filesystem::create_directories(tree / "build/tests");
    struct Case {
        std::string executable, expected;
    };
    // Rows go from the nearest folder to the last resort: data beside the executable, then share
    // next to its bin folder, then the source tree. The "both" row has the first two at once and
    // pins their order. The last two rows find neither and get "/src/checkout" plus "/data", a
    // path this test does not create.
    const Case cases[] = {
        {tree / "portable/serolin", tree / "portable/data"},
        {tree / "usr/bin/serolin", tree / "usr/share/serolin/data"},
        {tree / "both/bin/serolin", tree / "both/bin/data"},
        {tree / "build/tests/tests_engine", "/src/checkout/data"},
        {"", "/src/checkout/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDataDirectory(c.executable, "/src/checkout"), c.expected) << c.executable;
}

TEST_F(DataAssetsTest, LoadsTextAndJson) {
    WriteFile(dir / "texts/hello.txt", "line one\nline two\n");
    WriteFile(dir / "tables/prices.json", R"({"coins": 100, "items": ["a", "b"]})");
    EXPECT_EQ(LoadText("texts/hello.txt"), "line one\nline two\n");
    const auto prices = LoadJson("tables/prices.json");
    ASSERT_TRUE(prices);
    EXPECT_EQ((*prices)["coins"], 100);
    EXPECT_EQ((*prices)["items"].size(), 2u);
    EXPECT_EQ(DataPath("tables/prices.json"), dir / "tables/prices.json");
    EXPECT_TRUE(DataFileExists("tables/prices.json"));
    EXPECT_FALSE(DataFileExists("tables/none.json"));
}

// The same file is loaded through both loaders. The plain nlohmann type keeps its keys sorted, so
// zebra moves from first to last there, while the ordered type keeps it first.
TEST_F(DataAssetsTest, OrderedJsonKeepsTheAuthoredKeyOrder) {
    WriteFile(dir / "order.json", R"({"zebra": 1, "apple": 2, "mango": 3})");
    const auto ordered = LoadOrderedJson("order.json");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(DumpJson(*ordered), R"({"zebra":1,"apple":2,"mango":3})");
    EXPECT_EQ(DumpJson(*LoadJson("order.json")), R"({"apple":2,"mango":3,"zebra":1})");
}

TEST_F(DataAssetsTest, MalformedJsonIsReportedWithFileAndPosition) {
    struct Case {
        std::string text, position;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": \n}", "line 4, column 1"},
        {"{\"a\": [1, 2,]}", "line 1, column 13"},
        {"", "line 1, column 1"},
        {"{\"a\": 1} trailing", "line 1, column 12"},  // where the reader gave up on "tra"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(dir / "levels/broken.json", c.text);
        testing::LogCapture capture;
        EXPECT_FALSE(LoadJson("levels/broken.json").has_value());
        EXPECT_FALSE(LoadOrderedJson("levels/broken.json").has_value());
        // One entry from each loader: a failed load reports once, not once per layer it passes
        // through.
        ASSERT_EQ(capture.entries.size(), 2u);
        const std::string& message = capture.entries[0].message;
        EXPECT_EQ(capture.entries[0].level, Log::Level::Error);
        EXPECT_TRUE(message.starts_with("levels/broken.json: malformed JSON at " + c.position + ":"))
            << message;
    }
}

TEST_F(DataAssetsTest, MissingOrEscapingFilesGiveNothingAndAreReported) {
    // The data folder one level down, so that the file beside it is still ours.
    std::filesystem::create_directories(dir / "data");
    SetDataDirectory(dir / "data");
    // This file exists and holds valid JSON, so a refusal of "../outside.json" can come only from
    // the path leaving the folder, not from a failed open or parse.
    WriteFile(dir / "outside.json", "{}");
    for (const std::string name : {"absent.json", "../outside.json", "/etc/hostname"}) {
        SCOPED_TRACE(name);
        testing::LogCapture capture;
        EXPECT_FALSE(LoadJson(name).has_value());
        EXPECT_FALSE(LoadText(name).has_value());
        ASSERT_EQ(capture.entries.size(), 2u);
        EXPECT_NE(capture.entries[0].message.find(name), std::string::npos) << capture.entries[0].message;
    }
}

TEST(ParseJsonTest, ReportsTheGivenSourceName) {
    testing::LogCapture capture;
    EXPECT_FALSE(ParseJson("[1,", "remote config").has_value());
    EXPECT_TRUE(ParseJson("[1]", "remote config").has_value());
    // The successful second parse must log nothing, so the single entry belongs to the first.
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_TRUE(capture.entries[0].message.starts_with("remote config: malformed JSON"))
        << capture.entries[0].message;
}

// Found by fuzzing: a number past any number type is thrown as a range error, not a parse error.
TEST(ParseJsonTest, ANumberOutOfRangeIsReportedInsteadOfThrown) {
    // The numbers overflow a double, whose largest value is about 1.8e308. They sit at the top
    // level, in an object and in an array, so the error has to be caught wherever the number
    // stands.
    for (const char* text : {"1e999", R"({"fire_time": -4444444444E444444})", "[1, 2e400]"}) {
        SCOPED_TRACE(text);
        testing::LogCapture capture;
        EXPECT_FALSE(ParseJson(text, "queue.json").has_value());
        ASSERT_EQ(capture.entries.size(), 1u);
        EXPECT_TRUE(capture.entries[0].message.starts_with("queue.json: a number out of range"))
            << capture.entries[0].message;
    }
}

// Deep nesting is refused before parsing: nothing later (a dump for a message, a copy) walks it
// recursively. Brackets inside strings are text and do not count.
TEST(ParseJsonTest, NestingDeeperThanTheLimitIsRefusedWithTheSourceAndPosition) {
    // Builds `depth` opening pieces around a single 1, so the nesting depth of the text equals
    // `depth` exactly.
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // The object row at the limit uses one object level fewer and wraps it in an array, so mixed
    // kinds must share one count. In the last row an escaped quote stands between the two runs of
    // brackets: a scan that took it for the end of the string would count the 5000 braces after
    // it.
    const Case cases[] = {
        {"arrays at the limit", nested(kMaxJsonDepth, "[", "]"), true},
        {"objects at the limit", nested(kMaxJsonDepth - 1, "{\"a\":", "}").insert(0, "[").append("]"), true},
        {"arrays one past it", nested(kMaxJsonDepth + 1, "[", "]"), false},
        {"objects one past it", nested(kMaxJsonDepth + 1, "{\"a\":", "}"), false},
        {"60,000 arrays", nested(60000, "[", "]"), false},
        {"a key holding them", "{\"next_id\": " + nested(60000, "[", "]") + "}", false},
        {"unclosed", std::string(100000, '['), false},
        {"brackets in a string", "[\"" + std::string(5000, '[') + "\\\"" + std::string(5000, '{') + "\"]",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::LogCapture capture;
        EXPECT_EQ(ParseJson(c.text, "queue.json").has_value(), c.accepted) << capture.Text();
        EXPECT_EQ(ParseOrderedJson(c.text, "queue.json").has_value(), c.accepted);
        // The quiet variants signal failure through nlohmann's discarded value instead of an empty
        // optional, and must agree with the reporting ones on each row.
        EXPECT_EQ(ParseJsonQuietly(c.text).is_discarded(), !c.accepted);
        EXPECT_EQ(ParseOrderedJsonQuietly(c.text).is_discarded(), !c.accepted);
        if (c.accepted) continue;
        ASSERT_FALSE(capture.entries.empty());
        EXPECT_TRUE(capture.entries[0].message.starts_with(
            "queue.json: JSON nested deeper than 256 levels at line 1"))
            << capture.entries[0].message.substr(0, 200);
        // Bounds the whole log, since the refused inputs run to 100000 bytes and more and must not
        // be copied into a message.
        EXPECT_LT(capture.Text().size(), 1000u);
    }
}

TEST(JsonExcerptTest, AValueInAMessageIsShortWhateverItsSize) {
    EXPECT_EQ(JsonExcerpt(nlohmann::json(12)), "12");
    EXPECT_EQ(JsonExcerpt(nlohmann::json::parse(R"({"a":[1,2]})")), R"({"a":[1,2]})");
    EXPECT_EQ(JsonExcerpt(nlohmann::json(std::vector<int>(100000, 7))), "an array of 100000 elements");
    // The excerpt gives the size of the dumped value: 100000 letters and the two quotes make
    // 100002 bytes.
    const std::string excerpt = JsonExcerpt(nlohmann::json(std::string(100000, 'x')));
    EXPECT_LT(excerpt.size(), 120u);
    EXPECT_TRUE(excerpt.ends_with("... (100002 bytes)")) << excerpt;
    // Cut on a character, never inside one.
    EXPECT_EQ(TextExcerpt("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9... (4 bytes)");
}

TEST(DumpJsonTest, CompactOrPrettyAndNeverThrows) {
    // The inner braces become an array, because nlohmann makes an object only when each element is
    // a pair that starts with a string.
    const nlohmann::json value = {{"a", 1}, {"b", {true, nullptr}}};
    EXPECT_EQ(DumpJson(value), R"({"a":1,"b":[true,null]})");
    EXPECT_EQ(DumpJson(value, JsonStyle::Pretty), "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    null\n  ]\n}");
    // A player name pasted from somewhere odd must not take down a save.
    const nlohmann::json bad_utf8 = {{"name", std::string("ab\xff")}};
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's default dump throws on it. Here it comes
    // out as the replacement character U+FFFD, the three bytes EF BF BD, and the valid "ab" before
    // it is kept.
    EXPECT_EQ(DumpJson(bad_utf8), "{\"name\":\"ab\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace engine
