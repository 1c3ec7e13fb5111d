// The decoration mode in the shipped game: a fresh install opens its tab on the first chapter's room, a
// press makes the room's cat hop, the chapter list opens, and the list tab lets the room go; what the
// mode stored is there after a restart. A player who finished the first chapter views it from the list.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "LobbySteps.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

// The world y of an object in a dump_tree file ("PATH [active] pos=(x, y)"), or a huge value.
float WorldY(const std::string& tree, const std::string& pathEnd) {
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(pathEnd + " [");
        if (at == std::string::npos || (at > 0 && line[at - 1] != '/')) continue;
        const size_t pos = line.find("pos=(");
        const size_t comma = line.find(',', pos);
        if (pos == std::string::npos || comma == std::string::npos) continue;
        return std::stof(line.substr(comma + 1));
    }
    return 1e9f;
}

const std::string kOpenDecor =
    "wait 8\n"
    "collab_collapse\n"
    "wait 1\n"
    "tap UiController/NavigationBar/btnHomeDecor\n"
    "wait 2\n";

TEST(DecorationScript, AFreshInstallOpensTheFirstRoomTapsItsCatAndLetsItGoForTheList) {
    auto dir = MakeTempDir("decoration-fresh");
    const auto before = dir / "tree_before.txt";
    const auto hop = dir / "tree_hop.txt";
    const auto list = dir / "tree_list.txt";
    // The cat sits at world (2.4, -5.4): canvas (720, 554) under the decoration camera.
    const std::string script = kOpenDecor +
                               "expect_active UiLobbyDecoration\n"
                               "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"0/7\"\n"
                               "expect_active UiLobbyDecoration/btnBuild\n"
                               "screenshot decor_fresh\n"
                               "dump_tree " +
                               before.string() +
                               "\n"
                               "tap_at 720 570\n"
                               "wait 0.25\n"
                               "dump_tree " +
                               hop.string() +
                               "\n"
                               "screenshot decor_cat_hop\n"
                               "wait 1\n"
                               "tap UiLobbyDecoration/btnStory\n"
                               "wait 1\n"
                               "expect_text UiDecorStory/ItemDecorStory0/txtDes \"COSY BEDROOM\"\n"
                               "expect_active UiDecorStory/ItemDecorStory1/lockObject\n"
                               "screenshot decor_chapter_list\n"
                               "tap UiDecorStory/btnBack\n"
                               "wait 0.5\n"
                               "tap UiController/NavigationBar/btnListLevel\n"
                               "wait 1\n"
                               "expect_active UiController/UIChooseLevel\n"
                               "dump_tree " +
                               list.string() + "\n";
    ASSERT_EQ(RunShipped(dir, script), 0);
    for (const char* shot : {"decor_fresh", "decor_cat_hop", "decor_chapter_list"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const float restY = WorldY(ReadTextFile(before), "ch0_cat/ch0_cat_body");
    const float hopY = WorldY(ReadTextFile(hop), "ch0_cat/ch0_cat_body");
    ASSERT_LT(restY, 1e8f);
    EXPECT_GT(hopY, restY + 0.5f);
    EXPECT_EQ(ReadTextFile(list).find("ChapterContainer/"), std::string::npos);

    // What the mode stored stays: chapter 0 opened at creation, the announcement spent by the tab. A
    // second launch opens with the app-open ad.
    ASSERT_EQ(RunShipped(dir,
                         "ad_close 15\n"
                         "wait 3\n"
                         "expect_pref LB_CHAPTER_0_UNLOCK_STATUS 1\n"
                         "expect_pref _IS_SHOW_POP_UP_MODE_STORY 1\n"),
              0);
}

TEST(DecorationScript, AFinishedFirstChapterIsViewedFromTheListWithoutButtons) {
    auto dir = MakeTempDir("decoration-view");
    {
        // What the game has stored the moment the first chapter's last object was built (the gift, which
        // grants the chapter's frame, not prepared yet: the run closed there).
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        auto set = [&prefs](const std::string& key) { prefs->Write(key, engine::PrefType::Int, "1"); };
        set("_IS_FIRST_OPEN_GAME");
        set("_IS_SHOW_POP_UP_MODE_STORY");
        set("_IS_DONE_DECOR_TUTORIAL");
        set("DECOR_NEW_VERSION1042");
        set("_IS_SHOW_POP_UP_NEW_STORY1042");
        set("LB_CHAPTER_0_UNLOCK_STATUS");
        for (int id = 0; id < 7; ++id) set("LB_CHAPTER_0_OBJECT_" + std::to_string(id) + "_UNLOCK_STATUS");
        set("LB_CHAPTER_1_UNLOCK_STATUS");
        set("CURRENT_SELECTED_CHAPTER");
    }
    const std::string script = kOpenDecor +
                               "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"0/8\"\n"
                               "tap UiLobbyDecoration/btnStory\n"
                               "wait 1\n"
                               "expect_active UiDecorStory/ItemDecorStory0/completedObject\n"
                               "tap UiDecorStory/ItemDecorStory0/btnView\n"
                               "wait 2\n"
                               "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"7/7\"\n"
                               "expect_inactive UiLobbyDecoration/btnStory\n"
                               "expect_inactive UiLobbyDecoration/btnTurnOffUi\n"
                               "expect_inactive UiController/NavigationBar\n"
                               "expect_active UiLobbyDecoration/btnBackToStory\n"
                               "expect_pref CURRENT_SELECTED_CHAPTER 0\n"
                               // the first chapter's frame, owed since its gift was never prepared
                               "expect_pref _FRAME_1_UNLOCKED 1\n"
                               "screenshot decor_view_chapter0\n"
                               "tap UiLobbyDecoration/btnBackToStory\n"
                               "wait 1\n"
                               "expect_active UiLobbyDecoration/btnStory\n"
                               "expect_active UiController/NavigationBar\n"
                               "screenshot decor_view_back\n";
    ASSERT_EQ(RunShipped(dir, script), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "decor_view_chapter0.png"));
}

}  // namespace

namespace {

TEST(DecorationScript, ThreeStarsBuyTheFirstObjectStarByStar) {
    auto dir = MakeTempDir("decoration-buy");
    {
        // A player who has won stars and not yet spent any.
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("_STAR_AMOUNT", engine::PrefType::Int, "3");
    }
    const std::string script = kOpenDecor +
                               "tap UiLobbyDecoration/btnBuild\n"
                               "wait 1\n"
                               "expect_text UiDecorBuild/Card/ItemDecorBuild0/btnBuild/txtPrice \"3\"\n"
                               "screenshot decor_build_panel\n"
                               "tap UiDecorBuild/Card/ItemDecorBuild0/btnBuild\n"
                               "wait 0.2\n"
                               "screenshot decor_paying\n"
                               "wait 1.5\n"
                               "expect_pref LB_CHAPTER_0_OBJECT_0_UNLOCK_STATUS 1\n"
                               "expect_pref _STAR_AMOUNT 0\n"
                               "expect_pref _IS_DONE_DECOR_TUTORIAL 1\n"
                               "expect_active ChapterContainer/decor_room_bedroom/ch0_bed\n"
                               "screenshot decor_revealed\n"
                               // back 2 s after the reveal; its tick, then the next group
                               "wait 3.5\n"
                               "expect_active UiDecorBuild\n"
                               "expect_text UiDecorBuild/Card/ProgressTrack/txtProgress \"1/7\"\n";
    ASSERT_EQ(RunShipped(dir, script), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "decor_revealed.png"));
}

}  // namespace

namespace {

// One purchase in the build panel: the tap, the stars leaving one every 0.15 s, the object built a
// second later and revealed, the panel back with its tick and the cells settled.
std::vector<std::string> Buy(int cell) {
    return {"tap UiDecorBuild/Card/ItemDecorBuild" + std::to_string(cell) + "/btnBuild", "wait 7.5"};
}

// A player's way through the decoration tutorial and the first chapter: a fresh install wins a tap
// game, follows the three hands and buys the first object; with more stars the chapter is finished,
// its gift opened, the fireworks watched and the second chapter entered; a restart finds it all.
class DecorationChapterScript : public ::testing::TestWithParam<const char*> {};

TEST_P(DecorationChapterScript, AFreshInstallFollowsTheHandsFinishesTheFirstChapterAndFindsItAfterARestart) {
    auto dir = MakeTempDir("decoration-chapter");
    const std::string first = Script({
                                  "wait 7",
                                  "collab_collapse",
                                  "wait 1",
                              }) +
                              kWinChallengeByTimedTap +
                              Script({
                                  "collab_collapse",
                                  "wait 1",
                                  "expect_pref _STAR_AMOUNT 3",
                                  "expect_active NavigationBar/btnHomeDecor/decorTutHand",
                                  "screenshot hand_tab",
                                  "tap UiController/NavigationBar/btnHomeDecor",
                                  "wait 2",
                                  "expect_inactive NavigationBar/btnHomeDecor/decorTutHand",
                                  "expect_active UiLobbyDecoration/btnBuild/tutLobby",
                                  "screenshot hand_lobby",
                                  "tap UiLobbyDecoration/btnBuild",
                                  "wait 1",
                                  "expect_inactive UiLobbyDecoration/btnBuild/tutLobby",
                                  "expect_active UiDecorBuild/Card/ItemDecorBuild0/btnBuild/tutBuild",
                                  "screenshot hand_build",
                                  "tap UiDecorBuild/Card/ItemDecorBuild0/btnBuild",
                                  "wait 0.6",
                                  "expect_pref _STAR_AMOUNT 0",
                                  "expect_text UiDecorBuild/Card/ItemDecorBuild0/btnBuild/txtPrice \"2\"",
                                  "screenshot first_paying",
                                  "wait 1.2",
                                  "expect_pref LB_CHAPTER_0_OBJECT_0_UNLOCK_STATUS 1",
                                  "expect_pref _IS_DONE_DECOR_TUTORIAL 1",
                                  "expect_active ChapterContainer/decor_room_bedroom/ch0_bed",
                                  "expect_inactive UiController/NavigationBar",
                                  "screenshot first_revealed",
                                  "wait 3.5",
                                  "expect_text UiDecorBuild/Card/ProgressTrack/txtProgress \"1/7\"",
                                  "expect_inactive UiDecorBuild/Card/ItemDecorBuild0/btnBuild/tutBuild",
                              });
    ASSERT_EQ(RunShippedAt(dir, first, GetParam()), 0);
    for (const char* shot : {"hand_tab", "hand_lobby", "hand_build", "first_paying", "first_revealed"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;

    {
        // Stars won since, enough for the rest of the chapter (5 + 6 + 8 + 10 + 14 + 18).
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("_STAR_AMOUNT", engine::PrefType::Int, "61");
    }
    std::vector<std::string> second = {
        "ad_close 15",
        "wait 3",
        "collab_collapse",
        "wait 1",
        // An update's notice, true whatever the player's progress: the first room is at 1/7, so it
        // announces no new chapter.
        "expect_text UiPopupNewChapter/Card/txtTitle \"STORY CHAPTERS\"",
        "expect_buttons_clear",
        "screenshot story_chapters",
        "tap UiPopupNewChapter/Card/btnConfirm",
        "wait 1",
        "tap UiController/NavigationBar/btnHomeDecor",
        "wait 2",
        "tap UiLobbyDecoration/btnBuild",
        "wait 1",
    };
    for (int cell : {0, 1, 0, 1, 0}) {
        auto buy = Buy(cell);
        second.insert(second.end(), buy.begin(), buy.end());
    }
    const std::vector<std::string> finish = {
        "tap UiDecorBuild/Card/ItemDecorBuild1/btnBuild",
        "wait 4",
        "expect_pref LB_CHAPTER_1_UNLOCK_STATUS 1",
        "expect_pref CURRENT_SELECTED_CHAPTER 1",
        "expect_pref _FRAME_1_UNLOCKED 1",
        "wait 5",
        "expect_active UiOpenChapterReward",
        "expect_animation UiOpenChapterReward/giftSkeletonGraphic open",
        "wait 3",
        "expect_active UiOpenChapterReward/objectTapToReceive",
        "expect_active UiOpenChapterReward/ItemPreviewReward0/imgIconFrame",
        "expect_inactive UiOpenChapterReward/ItemPreviewReward1",
        "screenshot chapter_gift",
        "tap UiOpenChapterReward/btnTapToReceive",
        "wait 1.7",
        "expect_inactive UiOpenChapterReward",
        "expect_active fxFireworks",
        "screenshot chapter_fireworks",
        "wait 4",
        "expect_active UiUnlockNewChapter",
        "expect_text UiUnlockNewChapter/Card/txtChapterName \"CHAPTER 2: SUNNY GARDEN\"",
        "expect_buttons_clear",
        "screenshot chapter_new",
        "tap UiUnlockNewChapter/Card/btnConfirm",
        "wait_real 2",
        "ad_close 10",
        "wait 2",
        "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"0/8\"",
        "expect_active UiController/NavigationBar",
        "expect_pref _STAR_AMOUNT 0",
        "screenshot chapter_one",
    };
    second.insert(second.end(), finish.begin(), finish.end());
    ASSERT_EQ(RunShippedAt(dir, Script(second), GetParam()), 0);
    for (const char* shot :
         {"story_chapters", "chapter_gift", "chapter_fireworks", "chapter_new", "chapter_one"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;

    const std::vector<std::string> third = {
        "ad_close 15",
        "wait 3",
        "expect_pref _FRAME_1_UNLOCKED 1",
        "expect_pref CURRENT_SELECTED_CHAPTER 1",
        "collab_collapse",
        "wait 1",
        "tap UiController/NavigationBar/btnHomeDecor",
        "wait 2",
        "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"0/8\"",
        "tap UiLobbyDecoration/btnStory",
        "wait 1",
        "tap UiDecorStory/ItemDecorStory0/btnView",
        "wait 2",
        "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"7/7\"",
        "expect_active ChapterContainer/decor_room_bedroom/ch0_bed",
        "expect_active ChapterContainer/decor_room_bedroom/ch0_poster",
        "screenshot restart_chapter_zero",
    };
    ASSERT_EQ(RunShippedAt(dir, Script(third), GetParam()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "restart_chapter_zero.png"));
}
INSTANTIATE_TEST_SUITE_P(Sizes, DecorationChapterScript, ::testing::Values("540x960", "1080x1920"),
                         [](const auto& info) {
                             return std::string(info.param) == "540x960" ? "Narrow" : "Tall";
                         });

}  // namespace

namespace {

// A preference of a dump_prefs file: its value as JSON (null when absent).
nlohmann::json PrefIn(const std::filesystem::path& dump, const std::string& key) {
    std::ifstream in(dump);
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains(key)) return nullptr;
    return prefs[key]["value"];
}

int SpendEvents(const std::filesystem::path& dir) {
    int count = 0;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.kind == "event" && record.name == "spend") ++count;
    return count;
}

// A fresh install wins its first three stars and pays them for the bed; the window is closed 0.8 s
// after the press, when the stars are spent and counted but the bed is not built yet. The next start
// builds it: the room shows it, the panel has moved on, the stars stay spent and were counted once.
TEST(DecorationScript, ABuildPaidForAndCutShortByClosingIsFinishedAtTheNextStart) {
    auto dir = MakeTempDir("decoration-paid-close");
    const auto closing = dir / "closing.json", restarted = dir / "restarted.json";
    const std::string first = Script({"wait 7", "collab_collapse", "wait 1"}) + kWinChallengeByTimedTap +
                              Script({
                                  "collab_collapse",
                                  "wait 1",
                                  "expect_pref _STAR_AMOUNT 3",
                                  "tap UiController/NavigationBar/btnHomeDecor",
                                  "wait 2",
                                  "tap UiLobbyDecoration/btnBuild",
                                  "wait 1",
                                  "expect_text UiDecorBuild/Card/ItemDecorBuild0/btnBuild/txtPrice \"3\"",
                                  "tap UiDecorBuild/Card/ItemDecorBuild0/btnBuild",
                                  "wait 0.8",
                                  "expect_pref _STAR_AMOUNT 0",
                                  "expect_pref TotalStampSpend 3",
                                  "screenshot paid_cut_short",
                                  "dump_prefs " + closing.string(),
                                  "close_window",
                              });
    ASSERT_EQ(RunShipped(dir, first), 0);
    EXPECT_TRUE(PrefIn(closing, "LB_CHAPTER_0_OBJECT_0_UNLOCK_STATUS").is_null())
        << "not built before the close";
    const auto pending = nlohmann::json::parse(PrefIn(closing, "PendingGrants").get<std::string>());
    ASSERT_EQ(pending.size(), 1u) << pending.dump();
    EXPECT_EQ(pending[0]["kind"], "decor_build");
    EXPECT_EQ(SpendEvents(dir), 1);

    const std::string second = Script({
        "ad_close 15",
        "wait 3",
        "expect_pref LB_CHAPTER_0_OBJECT_0_UNLOCK_STATUS 1",
        "expect_pref _STAR_AMOUNT 0",
        "expect_pref TotalStampSpend 3",
        "collab_collapse",
        "wait 1",
        "tap UiPopupNewChapter/Card/btnConfirm",
        "wait 1",
        "tap UiController/NavigationBar/btnHomeDecor",
        "wait 2",
        "expect_text UiLobbyDecoration/ProgressBuild/txtProgressBuild \"1/7\"",
        "expect_active ChapterContainer/decor_room_bedroom/ch0_bed",
        "screenshot paid_restart_room",
        "tap UiLobbyDecoration/btnBuild",
        "wait 1.5",
        "expect_text UiDecorBuild/Card/ProgressTrack/txtProgress \"1/7\"",
        "expect_active UiDecorBuild/Card/ItemDecorBuild1",
        "screenshot paid_restart_panel",
        "dump_prefs " + restarted.string(),
    });
    ASSERT_EQ(RunShipped(dir, second), 0);
    EXPECT_TRUE(PrefIn(restarted, "PendingGrants").is_null()) << PrefIn(restarted, "PendingGrants");
    EXPECT_EQ(PrefIn(restarted, "_STAR_AMOUNT"), 0);
    EXPECT_EQ(SpendEvents(dir), 1) << "the build is counted once";
    for (const char* shot : {"paid_cut_short", "paid_restart_room", "paid_restart_panel"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
