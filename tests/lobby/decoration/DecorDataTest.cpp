// The authored chapters: every rule a chapter must keep, reported by file and field; the list ends
// before the first chapter that breaks one, and the shipped chapters keep them all.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "lobby/decoration/DecorData.h"

namespace {

using nlohmann::json;

// Builds a sound chapter in JSON, breaks it one rule at a time, and checks both what the parser
// returns and which error lines it logs. The single-chapter tests go through ParseChapterInfo with
// a position and fixed reward tables, the list test feeds ParseDDecorGeneral from a map standing
// in for the disk, and the last test loads the shipped data with its real tables. Reports are
// gathered by a log sink that writes into a local by reference, so the sink must be cleared before
// that local goes out of scope.
json GoodChapter(int index) {
    return json{{"chapterIndex", index},
                {"chapterName", "Room"},
                {"audioBgm", "music_room"},
                {"iconChapter", "icon"},
                {"arrRewards", {{{"typeReward", "FRAME"}, {"id", 1}, {"amount", 1}}}},
                {"dictInfoChapter",
                 {{"0", {{"numberToUnlock", 3}, {"name", "lamp"}}},
                  {"1", {{"numberToUnlock", 5}, {"name", "sofa"}}},
                  {"2", {{"numberToUnlock", 7}, {"name", "rug"}}}}},
                {"unlockOrder", {{0}, {1, 2}}}};
}

// Ten avatars and four frames, so a frame id must stay below 4: the good chapter's frame 1 passes,
// and the frame 4 of the broken cases is the first id past the end.
const RewardTables kTables{10, 4};

// Parses one chapter at `position`, gathering what was reported.
struct Parsed {
    // Null when the parser refused the chapter; the broken cases rely on that.
    std::shared_ptr<D_ChapterInfo> chapter;
    std::vector<std::string> reports;
};
Parsed Parse(const json& chapter, int position = 0) {
    Parsed parsed;
    engine::Log::SetSink([&parsed](engine::Log::Level level, const std::string& line) {
        // Lower levels are dropped, so an empty list means that no error was logged, not that the
        // log was silent.
        if (level == engine::Log::Level::Error) parsed.reports.push_back(line);
    });
    engine::JsonReader reader(chapter, "lobby/decor/room.json");
    parsed.chapter = ParseChapterInfo(reader, position, kTables);
    // The sink refers to the local above, so it has to be gone before the function returns.
    engine::Log::SetSink(nullptr);
    return parsed;
}
// The part and the file path must stand in the same line: a report that names the field but not
// the file does not count.
bool Mentions(const Parsed& parsed, const std::string& part) {
    for (const auto& line : parsed.reports)
        if (line.find(part) != std::string::npos && line.find("lobby/decor/room.json") != std::string::npos)
            return true;
    return false;
}

TEST(DecorData, AGoodChapterReadsWithItsOperations) {
    // Index and position are both 2 because the parser refuses a chapter whose index differs from
    // its place in the list.
    Parsed parsed = Parse(GoodChapter(2), 2);
    ASSERT_TRUE(parsed.chapter) << (parsed.reports.empty() ? "" : parsed.reports.front());
    const D_ChapterInfo& chapter = *parsed.chapter;
    EXPECT_EQ(chapter.GetChapterIndex(), 2);
    EXPECT_EQ(chapter.GetNumberOfObjects(), 3);
    EXPECT_EQ(chapter.GetObjectIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(chapter.GetUnlockOrder(), (std::vector<std::vector<int>>{{0}, {1, 2}}));
    ASSERT_NE(chapter.TryGetInfo(1), nullptr);
    EXPECT_EQ(chapter.TryGetInfo(1)->numberToUnlock, 5);
    EXPECT_EQ(chapter.TryGetInfo(1)->name, "sofa");
    // Ids run from 0 to 2, so 3 is the first unknown one and gives null.
    EXPECT_EQ(chapter.TryGetInfo(3), nullptr);
    ASSERT_EQ(chapter.arrRewards.size(), 1u);
    EXPECT_EQ(chapter.arrRewards[0].typeReward, LobbyDecoration::TypeReward::FRAME);
    EXPECT_TRUE(parsed.reports.empty());
    // A chapter that was never filled answers zero and empty, with no parsing before it.
    D_ChapterInfo fresh;
    EXPECT_EQ(fresh.GetNumberOfObjects(), 0);
    EXPECT_TRUE(fresh.GetUnlockOrder().empty());
}

TEST(DecorData, EveryBrokenRuleIsReportedWithTheFieldAndTheChapterIsNotPlayed) {
    // Each case changes a fresh good chapter in one way and names the text that the report must
    // contain.
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"index is not the position", [](json& c) { c["chapterIndex"] = 4; }, "chapterIndex"},
        {"no objects",
         [](json& c) {
             c["dictInfoChapter"] = json::object();
             // The groups are emptied along with the objects, so none of them names an object that
             // is gone and the report has to be about the missing objects.
             c["unlockOrder"] = json::array();
         },
         "dictInfoChapter"},
        {"ids with a gap",
         [](json& c) {
             // The ids become 0, 1, 2 and 5, which leaves 3 and 4 missing.
             c["dictInfoChapter"]["5"] = {{"numberToUnlock", 1}};
         },
         "dictInfoChapter"},
        {"a key that is no id",
         [](json& c) {
             c["dictInfoChapter"]["lamp"] = {{"numberToUnlock", 1}};
         },
         "dictInfoChapter"},
        {"an id in no group",
         [](json& c) {
             // Object 2 is left out. No single group is at fault, so the report names the whole
             // list without an index.
             c["unlockOrder"] = {{0}, {1}};
         },
         "unlockOrder"},
        {"an id in two groups",
         [](json& c) {
             // Object 1 is first met in group 0, so its second appearance, in group 1, is the one
             // reported.
             c["unlockOrder"] = {{0, 1}, {1, 2}};
         },
         "unlockOrder[1]"},
        {"a group of four",
         [](json& c) {
             // Object 3 is added first so that all four ids exist and the size of the group is the
             // only rule broken.
             c["dictInfoChapter"]["3"] = {{"numberToUnlock", 1}};
             c["unlockOrder"] = {{0, 1, 2, 3}};
         },
         "unlockOrder[0]"},
        {"an empty group",
         [](json& c) {
             // The groups around the empty one still place ids 0, 1 and 2 once each, so nothing
             // else is wrong.
             c["unlockOrder"] = {{0}, json::array(), {1, 2}};
         },
         "unlockOrder[1]"},
        {"a group naming no object",
         [](json& c) {
             // Ids 0 to 2 are all placed; 9 is the only stray.
             c["unlockOrder"] = {{0}, {1, 2, 9}};
         },
         "unlockOrder[1]"},
        {"a negative price", [](json& c) { c["dictInfoChapter"]["0"]["numberToUnlock"] = -2; },
         "numberToUnlock"},
        {"a frame outside its table", [](json& c) { c["arrRewards"][0]["id"] = 4; }, "arrRewards[0]"},
        {"an avatar outside its table",
         [](json& c) {
             c["arrRewards"] = {{{"typeReward", "AVATAR"}, {"id", -1}}};
         },
         "arrRewards[0]"},
        {"an unknown reward kind", [](json& c) { c["arrRewards"][0]["typeReward"] = "GOLD"; }, "typeReward"},
        {"no unlock order", [](json& c) { c.erase("unlockOrder"); }, "unlockOrder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one breakage never carries over into the next.
        json chapter = GoodChapter(0);
        c.breakIt(chapter);
        Parsed parsed = Parse(chapter);
        EXPECT_FALSE(parsed.chapter);
        EXPECT_TRUE(Mentions(parsed, c.field))
            << (parsed.reports.empty() ? "nothing reported" : parsed.reports.front());
    }
    // Another kind of reward is kept (the blind bag's kinds), just never granted by the mode.
    json star = GoodChapter(0);
    // Id 99 lies past both tables and is still accepted: the id ranges bind frames and avatars,
    // not this kind.
    star["arrRewards"] = {{{"typeReward", "STAR"}, {"id", 99}, {"amount", 5}}};
    EXPECT_TRUE(Parse(star).chapter);
}

TEST(DecorData, TheListEndsBeforeTheFirstChapterThatCannotBePlayed) {
    // Chapter d is sound at position 3 and must be dropped all the same, because the list stops at
    // c instead of stepping over it.
    std::map<std::string, json> files = {
        {"lobby/decor/a.json", GoodChapter(0)},
        {"lobby/decor/b.json", GoodChapter(1)},
        {"lobby/decor/c.json", GoodChapter(7)},  // its index is not its position
        {"lobby/decor/d.json", GoodChapter(3)},
    };
    // The list holds bare names. The parser asks the loader for the full path, so "a" arrives
    // there as "lobby/decor/a.json", the form of the map's keys.
    json list = {{"arrChapterInfos", {"a", "b", "c", "d"}}, {"chapterTemplates", {"ra", "rb", "rc", "rd"}}};
    std::vector<std::string> reports;
    engine::Log::SetSink([&reports](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) reports.push_back(line);
    });
    engine::JsonReader reader(list, "D_DecorGeneral.json");
    auto general =
        ParseDDecorGeneral(reader, kTables, [&files](const std::string& file) -> std::optional<json> {
            auto found = files.find(file);
            // An empty optional tells the parser that the file could not be read.
            if (found == files.end()) return std::nullopt;
            return found->second;
        });
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(general->GetChapterInfos().size(), 2u);
    // The templates are cut to the same length as the chapters, since the two lists are matched by
    // index.
    EXPECT_EQ(general->GetChapterTemplates(), (std::vector<std::string>{"ra", "rb"}));
    auto mentions = [&reports](const std::string& a, const std::string& b) {
        for (const auto& line : reports)
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("lobby/decor/c.json", "chapterIndex"));
    // One broken chapter gives two kinds of report: its own file with the field, and the general
    // file with the entry, here index 2.
    EXPECT_TRUE(mentions("D_DecorGeneral.json", "arrChapterInfos[2]"));

    // A chapter without its template ends the list there too.
    json short_list = {{"arrChapterInfos", {"a", "b"}}, {"chapterTemplates", {"ra"}}};
    engine::JsonReader shortReader(short_list, "D_DecorGeneral.json");
    auto cut = ParseDDecorGeneral(
        shortReader, kTables,
        [&files](const std::string& file) -> std::optional<json> { return files.at(file); });
    // Chapter b is sound, but there is no second template to show it with, so only a remains.
    EXPECT_EQ(cut->GetChapterInfos().size(), 1u);
}

TEST(DecorData, TheShippedChaptersAllPlay) {
    std::vector<std::string> reports;
    engine::Log::SetSink([&reports](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) reports.push_back(line);
    });
    auto general = LoadDDecorGeneral(LoadRewardTables());
    engine::Log::SetSink(nullptr);
    // The message is evaluated only when the check fails, and then there is a first report to
    // print.
    EXPECT_TRUE(reports.empty()) << reports.front();
    ASSERT_EQ(general->GetChapterInfos().size(), 3u);
    const std::vector<std::string> names = {"Cosy Bedroom", "Sunny Garden", "Corner Cafe"};
    for (size_t i = 0; i < 3; ++i) {
        const D_ChapterInfo& chapter = *general->GetChapterInfos()[i];
        SCOPED_TRACE(chapter.chapterName);
        EXPECT_EQ(chapter.chapterName, names[i]);
        EXPECT_GE(chapter.GetNumberOfObjects(), 6);
        EXPECT_LE(chapter.GetNumberOfObjects(), 9);
        // Both start outside the expected prices, 1000 above the limit of 22 and 0 below any real
        // price, so the first object replaces them.
        int cheapest = 1000, dearest = 0;
        for (const auto& [id, info] : chapter.dictInfoChapter) {
            cheapest = std::min(cheapest, info.numberToUnlock);
            dearest = std::max(dearest, info.numberToUnlock);
            // Searching backwards from position 0 can only match at the very start, so this tests
            // a prefix: the objects of chapter 0 must begin with "ch0_".
            EXPECT_EQ(info.name.rfind("ch" + std::to_string(i) + "_", 0), 0u) << info.name;
            EXPECT_FALSE(info.objectDescription.empty());
        }
        // The first chapter must have something for 3 stars or fewer so that a new player can
        // build early; later chapters may start at up to 6.
        EXPECT_LE(cheapest, i == 0 ? 3 : 6);
        EXPECT_LE(dearest, 22);
        EXPECT_FALSE(chapter.audioBgm.empty());
        EXPECT_FALSE(chapter.arrRewards.empty());
    }
    const InfoChapterReward& first = general->GetChapterInfos()[0]->arrRewards[0];
    EXPECT_EQ(first.typeReward, LobbyDecoration::TypeReward::FRAME);
    EXPECT_EQ(first.id, 1);
}

}  // namespace
