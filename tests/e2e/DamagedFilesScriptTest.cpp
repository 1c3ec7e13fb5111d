// Files in the data folder that a damaged disk or a hostile user left: the game still starts, says which
// file it could not use, and keeps the player's progress.
#include "AppRunner.h"

namespace {

std::string Nested(size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

// Each file nested far deeper than any the game writes: refused with its name, in one short line,
// and the game plays on.
TEST(DamagedFiles, DeeplyNestedFilesAtStartAreRefusedByName) {
    struct Case {
        const char* file;
        std::string contents;
    };
    const Case cases[] = {
        {"notification_queue.json", "{\"next_id\": " + Nested(60000, '[', ']') + "}"},
        {"remote_config.json", Nested(50000, '[', ']')},
        {"permissions.json", "{\"granted\": " + Nested(60000, '[', ']') + "}"},
        {"consent.json", std::string(60000, '{').insert(0, "{\"a\":").append(60001, '}')},
        {"platform_ids.json", "{\"x\":" + Nested(1000, '[', ']') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto dir = MakeTempDir("nested");
        std::ofstream(dir.Path() / c.file) << c.contents;
        const AppRun run =
            RunAppScript(dir, Script({"frames 60", "expect_pref NumberLoginShowAds 1"}), "", false);
        EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(std::string(c.file) + ": JSON nested deeper than"), std::string::npos)
            << run.output.substr(0, 2000);
        EXPECT_LT(run.output.size(), 20000u) << "nothing is dumped whole";
    }
}

// A database that is not one: moved aside under the clock's date, and the game's first start on the
// new one is kept.
TEST(DamagedFiles, AnUnreadablePreferencesDatabaseIsMovedAsideAndTheSessionKept) {
    auto dir = MakeTempDir("broken-prefs");
    const std::string garbage(8192, 'Z');
    std::ofstream(dir.Path() / "prefs.sqlite3", std::ios::binary) << garbage;
    AppRun run = RunAppScript(dir, Script({"frames 30"}), "", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto aside = dir.Path() / "prefs.sqlite3.broken-20261201-100000";
    EXPECT_EQ(ReadTextFile(aside), garbage);
    EXPECT_NE(run.output.find("moved aside as " + aside.string()), std::string::npos) << run.output;

    // The next start counts its login on top of the first one's: the new database kept it.
    run = RunAppScript(dir, Script({"frames 30", "expect_pref NumberLoginShowAds 2"}), "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("kept in memory only"), std::string::npos) << run.output;
}

// A database that cannot be opened at all (here a folder stands in its place): the game plays from
// memory and the player is told once, on the first screen, that progress will not be kept.
TEST(DamagedFiles, ThePlayerIsToldOnceWhenProgressCannotBeKept) {
    auto dir = MakeTempDir("unkept");
    std::filesystem::create_directory(dir.Path() / "prefs.sqlite3");
    const AppRun run = RunAppScript(
        dir,
        Script({"wait 7", "expect_active uiPopupNoti",
                "expect_text uiPopupNoti/Holder/imgBg/txtDisplay \"Your progress cannot be saved on this "
                "device: the "
                "save file cannot be opened.\"",
                "wait 3", "expect_inactive uiPopupNoti", "wait 5", "expect_inactive uiPopupNoti"}),
        "", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("kept in memory only"), std::string::npos) << run.output;
}

}  // namespace
