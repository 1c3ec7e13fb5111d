/*
 * Checks a reader that takes fields out of a JSON document, returning a default and logging a
 * report when a field is missing or has the wrong type. Each report starts with the source name
 * and the path to the value. Readers for nested objects and array records pass their problems up
 * to the reader they came from, so asking the outermost one for Ok or Problems covers what was
 * read below it. The last test checks that the log stays short however many problems a file has.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/data/JsonReader.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(JsonReaderTest, FieldReadsGiveTheValueOrTheDefaultWithAReport) {
    using Value = std::variant<int, float, bool, std::string>;
    // One read of field "x". The type held by `defaultValue` also decides which reader method is
    // called, so the default in a row must be written in the type under test: 0.f for Float,
    // std::string for String.
    struct Case {
        const char* document;
        Value defaultValue;
        Value expected;
        const char* report;  // nullptr: nothing reported
    };
    // Conversions are allowed only where nothing is lost: -5.0 reads as the integer -5, but 5.5
    // does not, and 3000000000 is past the int maximum of 2147483647. For floats 3.4e38 still fits
    // while 1e39 is beyond the limit of about 3.403e38. Booleans and integers never stand in for
    // each other, and null counts as a wrong type, not as a missing field.
    const Case cases[] = {
        {R"({"x": 5})", 1, 5, nullptr},
        {R"({"x": -5.0})", 1, -5, nullptr},
        {R"({"x": 5.5})", 1, 1,
         "file.json: field 'x' should be an integer within range but is a number (5.5), using 1"},
        {R"({"x": "5"})", 1, 1, "file.json: field 'x' should be an integer but is a string (\"5\"), using 1"},
        {R"({"x": 3000000000})", 1, 1, "file.json: field 'x' should be an integer within range"},
        {R"({"x": -3000000000})", 1, 1, "file.json: field 'x' should be an integer within range"},
        {R"({"x": true})", 1, 1, "file.json: field 'x' should be an integer but is a boolean"},
        {R"({"y": 5})", 1, 1, "file.json: field 'x' is missing (an integer expected)"},
        {R"({"x": 1.5})", 0.f, 1.5f, nullptr},
        {R"({"x": 2})", 0.f, 2.f, nullptr},
        {R"({"x": 1e308})", 0.5f, 0.5f, "file.json: field 'x' should be a number within the float range"},
        {R"({"x": -1e39})", 0.5f, 0.5f, "file.json: field 'x' should be a number within the float range"},
        {R"({"x": 3.4e38})", 0.f, 3.4e38f, nullptr},
        {R"({"x": null})", 0.25f, 0.25f, "file.json: field 'x' should be a number but is null, using 0.25"},
        {R"({"x": true})", false, true, nullptr},
        {R"({"x": 1})", false, false,
         "file.json: field 'x' should be a boolean but is an integer, using false"},
        {R"({"x": "hi"})", std::string("d"), std::string("hi"), nullptr},
        {R"({"x": ["hi"]})", std::string("d"), std::string("d"),
         "file.json: field 'x' should be a string but is an array, using \"d\""},
        {R"([1, 2])", 1, 1, "file.json: expected an object with field 'x' but found an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const json document = json::parse(c.document);
        JsonReader reader(document, "file.json");
        testing::LogCapture capture;
        // Visiting the default recovers its static type, and `if constexpr` keeps the one matching
        // call. The result goes back into the variant, whose equality also compares the
        // alternative held, so a read of the wrong type would fail even with an equal value.
        const Value got = std::visit(
            [&](const auto& fallback) -> Value {
                using T = std::decay_t<decltype(fallback)>;
                if constexpr (std::is_same_v<T, int>) return reader.Int("x", fallback);
                if constexpr (std::is_same_v<T, float>) return reader.Float("x", fallback);
                if constexpr (std::is_same_v<T, bool>) return reader.Bool("x", fallback);
                if constexpr (std::is_same_v<T, std::string>) return reader.String("x", fallback);
            },
            c.defaultValue);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(reader.Ok(), c.report == nullptr);
        if (c.report) {
            ASSERT_EQ(capture.entries.size(), 1u);
            // Compared by prefix, so a row may leave out the tail that quotes the value and the
            // default.
            EXPECT_TRUE(capture.entries[0].message.starts_with(c.report)) << capture.entries[0].message;
        } else {
            EXPECT_TRUE(capture.entries.empty()) << capture.Text();
        }
    }
}

struct Level {
    std::string name;
    int moves;
};

// Each bad record fails in its own way: a wrong type, a missing field, an element that is no
// object, and a value the callback itself refuses.
TEST(JsonReaderTest, RecordsSkipTheBadOnesAndNameThem) {
    const json document = json::parse(R"({"levels": [
        {"name": "first", "moves": 10},
        {"name": "second", "moves": "ten"},
        {"name": "third"},
        7,
        {"name": "fifth", "moves": -1},
        {"name": "sixth", "moves": 3}
    ]})");
    JsonReader reader(document, "levels.json");
    testing::LogCapture capture;
    const auto levels = reader.Records<Level>("levels", [](JsonReader& r) -> std::optional<Level> {
        // Braces evaluate left to right, so the name is read before the moves. For "second" the
        // read of "ten" reports and gives 0, which passes the check below, and a Level is
        // returned; Records drops it all the same because its reader has a problem.
        Level level{r.String("name", ""), r.Int("moves", 0)};
        if (level.moves < 0) {
            // A negative number is a valid integer, so the reader has no objection; the callback
            // has to report the reason itself before it returns nothing.
            r.Report("field 'moves' must not be negative");
            return std::nullopt;
        }
        return level;
    });
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "first");
    EXPECT_EQ(levels[1].name, "sixth");
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.Problems(), 4);  // one per skipped record, not one per bad field

    const std::string log = capture.Text();
    EXPECT_NE(log.find("levels.json: levels[1]: field 'moves' should be an integer but is a string"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("levels.json: levels[2]: field 'moves' is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("levels.json: levels[3]: expected an object"), std::string::npos) << log;
    EXPECT_NE(log.find("levels.json: levels[4]: field 'moves' must not be negative"), std::string::npos)
        << log;
    // Besides the reason, each dropped record gets a line saying it was skipped, with its index in
    // the source array and not in the result.
    for (int skipped : {1, 2, 3, 4})
        EXPECT_NE(log.find("levels.json: levels[" + std::to_string(skipped) + "] skipped"), std::string::npos)
            << log;
}

TEST(JsonReaderTest, RecordsOfAMissingOrWrongFieldAreEmptyAndReported) {
    const json document = json::parse(R"({"levels": {"not": "an array"}})");
    // "levels" exists but is an object, and "stages" does not exist. The callback would accept
    // anything, so an empty result shows that it had no elements to work on.
    for (const char* field : {"levels", "stages"}) {
        JsonReader reader(document, "levels.json");
        testing::LogCapture capture;
        const auto none = reader.Records<int>(field, [](JsonReader&) { return std::optional<int>(1); });
        EXPECT_TRUE(none.empty());
        EXPECT_FALSE(reader.Ok());
        EXPECT_EQ(capture.entries.size(), 1u) << capture.Text();
    }
}

TEST(JsonReaderTest, NestedObjectsCarryTheirPathAndCountTowardsTheParent) {
    const json document = json::parse(R"({"board": {"width": 5, "height": "tall"}})");
    JsonReader reader(document, "puzzle.json");
    testing::LogCapture capture;
    JsonReader board = reader.Child("board");
    EXPECT_EQ(board.Int("width", 0), 5);
    EXPECT_EQ(board.Int("height", 4), 4);
    // The parent already knows of the problem while `board` is still alive; the count does not
    // wait for the child to be destroyed.
    EXPECT_FALSE(reader.Ok());
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_TRUE(capture.entries[0].message.starts_with("puzzle.json: board: field 'height'"))
        << capture.Text();

    // A missing child is one report, not one per field read from it.
    JsonReader fresh(document, "puzzle.json");
    // Drops the report about 'height', so the count at the end covers just the missing child.
    capture.entries.clear();
    JsonReader colors = fresh.Child("colors");
    // The child of a missing field is still usable: its reads give their defaults silently,
    // because the absence was reported when the child was made.
    EXPECT_EQ(colors.Int("count", 3), 3);
    EXPECT_EQ(colors.String("first", "red"), "red");
    EXPECT_FALSE(colors.Ok());
    EXPECT_EQ(fresh.Problems(), 1);
    EXPECT_EQ(capture.entries.size(), 1u) << capture.Text();
}

TEST(JsonReaderTest, HasAndRawAccessDoNotReport) {
    const json document = json::parse(R"({"tags": ["a", "b"], "meta": {}})");
    JsonReader reader(document, "file.json");
    testing::LogCapture capture;
    EXPECT_TRUE(reader.Has("tags"));
    EXPECT_FALSE(reader.Has("missing"));
    ASSERT_NE(reader.Array("tags"), nullptr);
    EXPECT_EQ(reader.Array("tags")->size(), 2u);
    EXPECT_NE(reader.Object("meta"), nullptr);
    EXPECT_TRUE(reader.Ok());
    EXPECT_TRUE(capture.entries.empty());
    // Asking for an object where an array stands gives null and counts as a problem, so it must
    // come after the checks that nothing was reported.
    EXPECT_EQ(reader.Object("tags"), nullptr);
    EXPECT_FALSE(reader.Ok());
}

// A table of thousands of bad records is a few lines, not thousands: the first reports of the file,
// then one line with the rest's count, whichever readers (nested, children, records) made them.
TEST(JsonReaderTest, AFilesReportsAreSummarisedAfterTheFirstFew) {
    json document = {{"rows", json::array()}, {"other", json::object()}};
    // Both fields of each row have the wrong type, so a row makes three reports: one for each
    // field and one for the skip.
    for (int i = 0; i < 20000; ++i) document["rows"].push_back({{"id", "not a number"}, {"size", true}});
    testing::LogCapture capture;
    int problems = 0;
    {
        JsonReader reader(document, "lobby/D_Avatars.json");
        const auto rows = reader.Records<int>("rows", [](JsonReader& row) -> std::optional<int> {
            return row.Int("id", 0) + row.Int("size", 0);
        });
        EXPECT_TRUE(rows.empty());
        reader.Child("other").Int("x", 0);
        reader.Nested(document["other"], "other").Int("y", 0);
        // Read inside the block because the reader is gone after it. The log is examined only once
        // the block has ended, so it also holds anything written as the reader is destroyed.
        problems = reader.Problems();
    }
    EXPECT_GE(problems, 20000) << "every report still counts";
    // The first kReportsShown reports plus the one closing line.
    ASSERT_EQ(capture.entries.size(), static_cast<size_t>(JsonReader::kReportsShown) + 1)
        << capture.Text().substr(0, 2000);
    // 60002 reports in all. The closing line must account for those not shown, including the two
    // made through temporary readers on "other".
    const int total = 20000 * 3 + 2;  // two fields and the skip for each row, and the two missing fields
    EXPECT_EQ(capture.entries.back().message, "lobby/D_Avatars.json: and " +
                                                  std::to_string(total - JsonReader::kReportsShown) +
                                                  " more in lobby/D_Avatars.json");
}

}  // namespace
}  // namespace engine
