// What a run leaves outside the game: a clean launch prints nothing (the diagnostic log is for
// developers, behind --verbose), and a headless run keeps a saved photo in its data directory instead
// of the player's pictures folder.
#include <filesystem>
#include <string>

#include "AppRunner.h"
#include "app/test_scenes/TestScenes.h"

namespace {

const char* const kLaunchAndPlay =
    "wait 7\n"
    "expect_active UiController/UIChooseLevel\n"
    "tap LVL_TAP_BOBA\n"
    "wait 2\n"
    "expect_active LVL_TAP_BOBA\n";

TEST(QuietRunScript, ALaunchAndAGameStartPrintNothingUnlessVerbose) {
    struct Case {
        const char* name;
        const char* options;
        bool printsDiagnostics;
    };
    const Case cases[] = {{"plain", "", false}, {"verbose", "--verbose", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = MakeTempDir(std::string("quiet-") + c.name);
        const AppRun run = RunAppScript(dir, kLaunchAndPlay, c.options, false);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        if (c.printsDiagnostics) {
            EXPECT_NE(run.output.find("Must call Initialize() first."), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("Player must play more than 1 times"), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.output, "");
        }
    }
}

// Errors a player or an operator must see still get through: a settings file that cannot be read.
TEST(QuietRunScript, AnUnreadableSettingsFileIsStillReported) {
    const auto dir = MakeTempDir("quiet-error");
    std::ofstream(dir / "platform_settings.json") << "{ not json";
    const AppRun run = RunAppScript(dir, "wait 1\n", "", false);
    EXPECT_NE(run.output.find("[error]"), std::string::npos) << run.output;
}

size_t FilesUnder(const std::filesystem::path& dir) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) ++files;
    return files;
}

// The run's home is a folder of its own, so a photo that went to the pictures folder would show there.
TEST(QuietRunScript, AHeadlessRunKeepsTheSavedPhotoInItsDataDirectory) {
    const auto base = MakeTempDir("photo");
    const auto home = base / "home", data = base / "data";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(data);
    const std::string script = "wait 7\nplay_game " + std::to_string(ToInt(kTestGameA)) +
                               "\n"
                               "wait 1.5\n"
                               "tap TestGame/Canvas/btnWin\n"
                               "wait 2.6\n"
                               "tap objUI/Card/btnSavePhoto\n"
                               "wait 1\n"
                               "expect_active UIGameWin/objUI/txtNotiSaveImage\n";
    const std::string env = "env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME HOME='" + home.string() + "' ";
    const AppRun run = RunAppScript(data, script, "", true, env);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(FilesUnder(home), 0u);
    ASSERT_TRUE(std::filesystem::exists(data / "pictures"));
    EXPECT_EQ(FilesUnder(data / "pictures"), 1u);
}

// A scene started alone on a fresh folder has what it needs: it says nothing of a missing player store.
TEST(QuietRunScript, ScenesStartedAloneSayNothingOfAMissingStore) {
    for (const char* scene : {"LVL_BLOCK_BLAST", "LVL_KLONDLIKE_SOLI", "Demo"}) {
        SCOPED_TRACE(scene);
        auto dir = MakeTempDir("alone");
        const AppRun run = RunAppScript(dir, "frames 30\n", std::string("--scene ") + scene, false);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("no player data store"), std::string::npos) << run.output;
    }
}

}  // namespace
