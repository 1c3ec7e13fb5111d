// The game installed elsewhere: its executable with the data folder beside it, as a package lays it
// out. Every table is read from that folder, not from the tree the game was built in.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kToLobby =
    "wait 7\n"
    "expect_active UiController/UIChooseLevel\n";

// A copy of the shipped executable with a copy of the data folder beside it; `leftOut` names files
// under data/ the copy goes without.
fs::path Install(const fs::path& root, const std::vector<std::string>& leftOut) {
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    fs::copy_file(AppPath(/*testApp=*/false), bin / "serolin", fs::copy_options::overwrite_existing);
    fs::copy(fs::path(SEROLIN_SOURCE_DIR) / "data", bin / "data", fs::copy_options::recursive);
    for (const std::string& file : leftOut) fs::remove(bin / "data" / file);
    return bin / "serolin";
}

// The framework and lobby tables the way to the lobby reads.
const std::vector<std::string> kStartUpTables = {
    "framework/DataTexture.json",    "framework/DataTextureSkin.json", "framework/DataRewardEndGame.json",
    "framework/DataLuckyWheel.json", "lobby/D_Avatars.json",           "lobby/D_Frames.json",
    "lobby/D_PlayerLevel.json"};
}  // namespace

TEST(InstalledLayout, TheGameReadsEveryTableFromTheDataBesideItsExecutable) {
    const fs::path root = MakeTempDir("installed");
    const fs::path app = Install(root / "full", {});
    AppRun run = RunScriptWith(app.string(), root / "full" / "player", kToLobby);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("data:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
    fs::remove_all(root);
}

TEST(InstalledLayout, ATableMissingBesideTheExecutableIsReportedThereEvenWithTheBuildTreeAround) {
    const fs::path root = MakeTempDir("installed-missing");
    const fs::path app = Install(root / "partial", kStartUpTables);
    AppRun run = RunScriptWith(app.string(), root / "partial" / "player", kToLobby);
    EXPECT_EQ(run.exitCode, 0) << "the game goes on without them\n" << run.output;
    for (const std::string& table : kStartUpTables) {
        const fs::path copied = (root / "partial" / "bin" / "data" / table).lexically_normal();
        EXPECT_NE(run.output.find("data: " + copied.string() + ": No such file or directory"),
                  std::string::npos)
            << table << "\n"
            << run.output;
    }
    fs::remove_all(root);
}
