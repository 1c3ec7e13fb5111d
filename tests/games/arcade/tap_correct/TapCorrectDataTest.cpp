// The authored values of the seven scenes: the shipped files load clean, and a bad file is reported by
// name and field while the scene still gets playable values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "games/arcade/tap_correct/TapCorrectData.h"

namespace {

// Tests the scene data loaders with the log as the witness: SetUp sends each log line into
// reports, and the tests compare these lines with the data that comes back. Shipped files must
// leave the list empty. Spoiled text must leave a line that names the file or the field, while the
// returned data still holds usable values. The table test takes one valid scene text and spoils a
// single field for each case, so a report can be traced to that field.
class TapDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Switched on explicitly, so that an empty list means nothing was reported and not that
        // logging was off.
        engine::Log::SetEnabled(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { reports.push_back(line); });
    }
    // The sink holds a pointer to this fixture, which is destroyed after each test. Left in place,
    // the next log line would be written into a dead vector.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    // Looks for a part of a line in all reports, so neither their order nor their full wording
    // matters.
    bool Reported(const std::string& part) const {
        for (const auto& line : reports)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Lines of every log level land here, so even a plain notice would break the checks for none
    // or exactly one.
    std::vector<std::string> reports;
};

TEST_F(TapDataTest, TheShippedFilesLoadWithoutAReport) {
    for (const char* file :
         {"games/tap_correct/boards.json", "games/tap_correct/needle.json", "games/tap_correct/pencil.json",
          "games/tap_correct/cookie.json", "games/tap_correct/rings.json"}) {
        // Adds the file name to a failure in this loop, which would otherwise not tell which file
        // it was.
        SCOPED_TRACE(file);
        const TapStarSceneData data = LoadTapStarSceneData(file);
        EXPECT_GT(data.disCheck, 0);
        EXPECT_EQ(data.clips.size(), 1u);
        // The judged point swings through the check point, level with it.
        EXPECT_FLOAT_EQ(data.toolPath.from.y, data.pointCheck.y);
        EXPECT_LT(data.toolPath.from.x, data.pointCheck.x);
        EXPECT_GT(data.toolPath.to.x, data.pointCheck.x);
    }
    const TapDrillSceneData drill = LoadTapDrillSceneData("games/tap_correct/drill.json");
    EXPECT_EQ(drill.clips.size(), 2u);
    EXPECT_FLOAT_EQ(drill.toolPath.from.y, drill.pointCheck.y);
    const TapBombSceneData bomb = LoadTapBombSceneData("games/tap_correct/bomb.json");
    EXPECT_EQ(bomb.points.size(), 3u);
    for (const auto& point : bomb.points) {
        EXPECT_LT(point.pointerPath.from.x, point.pointCheck.x);
        EXPECT_GT(point.pointerPath.to.x, point.pointCheck.x);
    }
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// A complete, valid star scene file, spoiled one field at a time below.
constexpr const char* kValidStar = R"({
  "disCheck": 0.5, "CameraProjectionSize": 12, "numTime": 10,
  "toolPath": {"from": [-3, 4], "to": [3, 4], "duration": 1.1, "ease": "Linear", "loopType": "Yoyo"},
  "pointCheck": [0, 4], "clips": ["sfx"]
})";

// pointer is a JSON pointer into the valid text. value is parsed as JSON, so a string needs its
// own quotes, and reported is the part the log line has to contain.
struct BadField {
    const char* pointer;  // the spoiled field
    const char* value;    // its bad value, as JSON
    const char* reported;
};

class TapDataBadFieldTest : public TapDataTest, public ::testing::WithParamInterface<BadField> {};

// One bad value gives one report naming the file and the field; the value keeps its default.
TEST_P(TapDataBadFieldTest, IsReportedOnceAndKeepsItsDefault) {
    const BadField c = GetParam();
    nlohmann::json json = nlohmann::json::parse(kValidStar);
    // Replaces whatever the pointer names, down to one array element: "/toolPath/from/0" with 2e9
    // turns [-3, 4] into [2e9, 4], which is reported as from[0].
    json[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
    const TapStarSceneData data = ParseTapStarSceneData(json.dump(), "star.json");
    // Exactly one line, so a bad value must not set off further reports about other fields.
    ASSERT_EQ(reports.size(), 1u) << json.dump();
    EXPECT_NE(reports[0].find("star.json"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(c.reported), std::string::npos) << reports[0];
    // Only the sign is checked, so the defaults can be changed freely as long as they stay above
    // 0.
    EXPECT_GT(data.disCheck, 0);
    EXPECT_GT(data.CameraProjectionSize, 0);
    EXPECT_GT(data.toolPath.duration, 0);
    EXPECT_GT(data.numTime, 0);
}

// The reported part shows how exact the message must be: [1] is too short and is reported as the
// whole from, while [2, "x"] has one wrong element and is reported as to[1].
INSTANTIATE_TEST_SUITE_P(
    Table, TapDataBadFieldTest,
    ::testing::Values(
        BadField{"/disCheck", "-1", "disCheck"}, BadField{"/disCheck", "\"wide\"", "disCheck"},
        BadField{"/CameraProjectionSize", "0", "CameraProjectionSize"}, BadField{"/numTime", "-5", "numTime"},
        BadField{"/toolPath/from", "[1]", "from"}, BadField{"/toolPath/to", "[2, \"x\"]", "to[1]"},
        BadField{"/toolPath/duration", "0", "duration"}, BadField{"/toolPath/ease", "\"Wobbly\"", "Wobbly"},
        BadField{"/toolPath/loopType", "\"Bounce\"", "loopType"}, BadField{"/pointCheck", "{}", "pointCheck"},
        BadField{"/clips/0", "3", "clips[0]"},
        // Values a player could never see played: off screen, frozen or endless.
        BadField{"/disCheck", "2e9", "disCheck"},
        BadField{"/CameraProjectionSize", "2000000000", "CameraProjectionSize"},
        BadField{"/numTime", "2e9", "numTime"}, BadField{"/toolPath/from/0", "2e9", "from[0]"},
        BadField{"/toolPath/to/1", "-2e9", "to[1]"}, BadField{"/toolPath/duration", "2e9", "duration"},
        BadField{"/pointCheck/0", "2e9", "pointCheck[0]"}));

TEST_F(TapDataTest, AGoodFieldBesideABadOneStillCounts) {
    const TapStarSceneData data = ParseTapStarSceneData(
        R"({"disCheck": 0.7, "CameraProjectionSize": 9, "numTime": -1,
            "toolPath": {"from": [-2, 5], "to": [2, 5], "duration": 0.9, "ease": "InOutSine", "loopType": "Restart"},
            "pointCheck": [0, 5], "clips": ["a"]})",
        "mixed.json");
    // The good values differ from those in kValidStar, and fields both before and after the bad
    // numTime are checked, so the reading must go on past an error.
    EXPECT_FLOAT_EQ(data.disCheck, 0.7f);
    EXPECT_EQ(data.CameraProjectionSize, 9);
    // Compared with a freshly built struct, so the check follows the default if it changes.
    EXPECT_FLOAT_EQ(data.numTime, TapStarSceneData{}.numTime);
    EXPECT_EQ(data.toolPath.ease, engine::Ease::InOutSine);
    EXPECT_EQ(data.toolPath.loopType, engine::LoopType::Restart);
    EXPECT_FLOAT_EQ(data.toolPath.duration, 0.9f);
    EXPECT_TRUE(Reported("numTime"));
}

TEST_F(TapDataTest, ABombWithoutAValidPointStillGetsOneAndAnUnreadableFileGivesDefaults) {
    // The only point has a negative numCheck, yet one point with a positive numCheck comes back,
    // so the list is not empty.
    const TapBombSceneData bomb =
        ParseTapBombSceneData(R"({"numTime": 8, "points": [{"numCheck": -1}]})", "bomb.json");
    EXPECT_EQ(bomb.points.size(), 1u);
    EXPECT_GT(bomb.points[0].numCheck, 0);
    EXPECT_TRUE(Reported("points"));
    // Text that is not JSON has no field to name, so the report names the file and the drill still
    // gets a duration above 0.
    const TapDrillSceneData drill = ParseTapDrillSceneData("{ not json", "drill.json");
    EXPECT_GT(drill.toolPath.duration, 0);
    EXPECT_TRUE(Reported("drill.json"));
}

}  // namespace
