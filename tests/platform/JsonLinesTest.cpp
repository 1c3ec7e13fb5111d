#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/util/TestSupport.h"
#include "platform/JsonLines.h"

namespace {

using engine::testing::TempDir;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(JsonLinesTest, EachLineIsOnDiskAtOnceAndTheSequenceGoesOnAcrossWriters) {
    TempDir dir;
    const std::string path = dir / "logs/analytics.jsonl";  // the folder is made on first write
    {
        platform::JsonLinesWriter writer(path);
        EXPECT_EQ(writer.Append({{"kind", "event"}, {"name", "a"}}), 1);
        EXPECT_EQ(writer.Append({{"kind", "event"}, {"name", "b"}}), 2);
        // Flushed per line: a reader sees both while the writer is still open.
        EXPECT_EQ(platform::ReadJsonLines(path).size(), 2u);
    }
    platform::JsonLinesWriter next(path);
    EXPECT_EQ(next.Append({{"kind", "event"}, {"name", "c"}}), 3);
    const auto lines = platform::ReadJsonLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["name"], "c");
    EXPECT_EQ(lines[2].begin().key(), "seq");  // the sequence leads each line
}

TEST(JsonLinesTest, ATornLastLineIsIgnoredWhenReadAndCutBeforeTheNextAppend) {
    TempDir dir;
    const std::string path = dir / "a.jsonl";
    std::ofstream(path, std::ios::binary) << "{\"seq\":1,\"name\":\"a\"}\n{\"seq\":2,\"na";
    engine::testing::LogCapture logs;
    ASSERT_EQ(platform::ReadJsonLines(path).size(), 1u);
    EXPECT_TRUE(logs.entries.empty());  // a torn tail is expected after a crash: no complaint

    platform::JsonLinesWriter writer(path);
    EXPECT_EQ(writer.Append({{"name", "b"}}), 2);
    EXPECT_EQ(ReadAll(path), "{\"seq\":1,\"name\":\"a\"}\n{\"seq\":2,\"name\":\"b\"}\n");
}

TEST(JsonLinesTest, AMalformedMiddleLineIsReportedAndSkipped) {
    TempDir dir;
    const std::string path = dir / "a.jsonl";
    std::ofstream(path, std::ios::binary) << "{\"seq\":1}\nnot json\n{\"seq\":3}\n";
    engine::testing::LogCapture logs;
    const auto lines = platform::ReadJsonLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["seq"], 3);
    EXPECT_NE(logs.Text().find("line 2"), std::string::npos);
    EXPECT_TRUE(platform::ReadJsonLines(dir / "missing.jsonl").empty());
}

// Garbage after the last record (a disk that wrote rubbish, a copy gone wrong) is said, and the
// sequence goes on from the last record rather than from 1.
TEST(JsonLinesTest, AGarbageTailIsSaidAndTheSequenceGoesOn) {
    struct Case {
        const char* what;
        std::string contents;
        int64_t next;
        const char* said;
    };
    const Case cases[] = {
        {"rubbish lines and a torn end", "{\"seq\":40}\n\x01\x02garbage\nmore{\n\xff\xfe", 41, "not records"},
        {"a torn end only", "{\"seq\":40}\n" + std::string(5000, '\0'), 41, "not a whole line"},
        {"records of another kind", "{\"seq\":\"x\"}\n[1]\n{}\n", 4, "not records"},
        {"nothing but rubbish", std::string(3, '\n') + "zz\nyy\n", 3, "sequence goes on from 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir / "analytics.jsonl";
        std::ofstream(path, std::ios::binary) << c.contents;
        engine::testing::LogCapture logs;
        platform::JsonLinesWriter writer(path);
        EXPECT_EQ(writer.Append({{"name", "next"}}), c.next);
        EXPECT_NE(logs.Text().find(c.said), std::string::npos) << logs.Text();
    }
}

}  // namespace
