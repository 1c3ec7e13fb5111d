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

const std::vector<std::string> kLobbyAndFrameworkTables = {"lobby/D_PlayerLevel.json",
                                                           "lobby/D_Currency.json",
                                                           "lobby/D_Frames.json",
                                                           "lobby/D_Avatars.json",
                                                           "framework/DataRewardEndGame.json",
                                                           "framework/DataShopSkin.json",
                                                           "framework/DataLuckyWheel.json",
                                                           "framework/DataTextureSkin.json",
                                                           "framework/DataTexture.json"};
}  // namespace

TEST(InstalledLayout, TheGameReadsEveryTableFromTheDataBesideItsExecutable) {
    const fs::path root = MakeTempDir("installed");
    const fs::path app = Install(root / "full", {});
    AppRun run =
        RunScriptWith(app.string(), root / "full" / "player", std::string(kToLobby) + "screenshot lobby\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("data:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
    fs::remove_all(root);
}

TEST(InstalledLayout, ATableMissingBesideTheExecutableIsReportedThereEvenWithTheBuildTreeAround) {
    const fs::path root = MakeTempDir("installed-missing");
    const fs::path app = Install(root / "partial", kLobbyAndFrameworkTables);
    AppRun run = RunScriptWith(app.string(), root / "partial" / "player", kToLobby);
    EXPECT_EQ(run.exitCode, 0) << "the game goes on without them\n" << run.output;
    for (const std::string& table : kLobbyAndFrameworkTables) {
        const std::string copied = (root / "partial" / "bin" / "data" / table).lexically_normal().string();
        EXPECT_NE(run.output.find(fs::path(table).filename().string()), std::string::npos) << table << "\n"
                                                                                           << run.output;
        EXPECT_NE(run.output.find(copied.substr(0, copied.size() - table.size())), std::string::npos)
            << "reported under the installed folder: " << table << "\n"
            << run.output;
    }
    fs::remove_all(root);
}
