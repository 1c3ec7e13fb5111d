// The tap-correct games in the real app, headless: each game is entered from its lobby tile, scored in
// normal mode with a timed tap, and left through the HUD's home button; the campaign is played from the
// lobby's challenge button. Screenshots of each step.
//
// "wait_aligned" stands for the player's eye: it waits until the tool (or the bomb's live pointer) is
// well inside its hit radius, and the tap that follows is a real press through the app's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "app/App.h"
#include "core/catalogue/DataLevel.h"
#include "core/game_manager/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/driver/ScriptSteps.h"
#include "games/arcade/tap_correct/TapCorrectBombManager.h"
#include "games/arcade/tap_correct/TapCorrectManagerDrill.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/arcade/tap_correct/TapCorrectStarManager.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/top_bar/UiTop.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsService.h"
#include "ui/UiController.h"
#include "ui/lobby_list/UIChooseLevel.h"
#include "ui/mission/MissionCount.h"

namespace {

// How close the judged point must be before the tap: a third of the radius leaves the frame between
// the look and the press plenty of room.
constexpr float kAimShare = 1.f / 3;

// The judged distance of the loaded game over its hit radius (1 is the edge); negative while taps are
// closed or no tap-correct game is loaded.
float AimRatio() {
    if (auto* star = TapCorrectStarManager::Ins.get())
        return star->isStopGame
                   ? -1
                   : tap_correct::PlanarDistance(*star->pointMoveUp, *star->pointCheck) / star->disCheck;
    if (auto* drill = TapCorrectManagerDrill::Ins.get())
        return drill->isStopGame ? -1
                                 : tap_correct::PlanarDistance(*drill->pointMoveUp, *drill->pointCheck) /
                                       TapCorrectManagerDrill::kHitRadius;
    if (auto* bomb = TapCorrectBombManager::Ins.get()) {
        if (bomb->isStopGame || bomb->numTapBomb >= static_cast<int>(bomb->tapBombs.size())) return -1;
        TapBomb* point = bomb->tapBombs[static_cast<size_t>(bomb->numTapBomb)].get();
        return tap_correct::PlanarDistance(*point->Pointer()->transform(), *point->pointCheck) /
               point->numCheck;
    }
    return -1;
}

// Waits until the aim is well inside the radius, or (to miss) far outside it.
engine::StepTick WaitForAim(bool inside) {
    auto frames = std::make_shared<int>(0);
    return [frames, inside] {
        const float ratio = AimRatio();
        if (ratio >= 0 && (inside ? ratio < kAimShare : ratio > 3)) return engine::StepResult::Ok();
        if (++*frames > 600)
            return engine::StepResult::Fail(inside ? "the tool never came over its target"
                                                   : "the tool never left its target");
        return engine::StepResult::Wait();
    };
}

void RegisterTapCorrectTestSteps() {
    // The game's count of successes, as the HUD counter shows it.
    engine::ScriptSteps::Register(
        "expect_count", [](const engine::ScriptLine& line, std::string& error) -> engine::StepTick {
            long long wanted = 0;
            if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], wanted)) {
                error = "expect_count needs N";
                return nullptr;
            }
            return [wanted] {
                MissionCount* counter = nullptr;
                if (auto* star = TapCorrectStarManager::Ins.get()) counter = star->missionCount.get();
                if (auto* drill = TapCorrectManagerDrill::Ins.get()) counter = drill->missionCount.get();
                if (!counter) return engine::StepResult::Fail("no counting tap-correct game is loaded");
                if (counter->numNow != wanted)
                    return engine::StepResult::Fail("the count is " + std::to_string(counter->numNow) +
                                                    ", not " + std::to_string(wanted));
                return engine::StepResult::Ok();
            };
        });
    engine::ScriptSteps::Register("wait_aligned",
                                  [](const engine::ScriptLine&, std::string&) { return WaitForAim(true); });
    engine::ScriptSteps::Register("wait_misaligned",
                                  [](const engine::ScriptLine&, std::string&) { return WaitForAim(false); });
}

// The real app, in this process, with the test steps added; its exit code.
int RunInProcess(const std::filesystem::path& dir, const std::string& script) {
    std::filesystem::create_directories(dir);
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {"serolin",  "--headless",          "--seed",     "7",
                                     "--now",    "2026-12-01 10:00:00", "--data-dir", dir.string(),
                                     "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    AppSetup setup;
    setup.registerExtras = RegisterTapCorrectTestSteps;
    const int code = RunApp(static_cast<int>(argv.size()), argv.data(), setup);
    // The app leaves its objects and services behind; the next run in this process starts clean.
    engine::Runtime::Reset();
    platform::Platform::Reset();
    return code;
}

struct GameScript {
    const char* level;
    const char* shot;
    const char* score;  // the steps that score once
};

const char* const kStarScore =
    "wait_aligned\n"
    "tap_at 540 560\n"
    "wait 0.45\n"
    "screenshot {shot}_strike\n"
    "wait 2.2\n"
    "screenshot {shot}_scored\n"
    "expect_count 1\n";

const char* const kBombScore =
    "wait_aligned\n"
    "tap_at 540 560\n"
    "frames 2\n"
    "expect_active TapBomb1/objTurnOn\n"
    "wait_aligned\n"
    "tap_at 540 560\n"
    "frames 2\n"
    "expect_active TapBomb2/objTurnOn\n"
    "screenshot {shot}_strike\n"
    "wait_aligned\n"
    "tap_at 540 560\n"
    "frames 2\n"
    "expect_active TapBomb3/objTurnOn\n"
    "wait 1.6\n"
    "screenshot {shot}_scored\n"
    "expect_inactive TapBomb3/objTurnOn\n";

class TapCorrectScript : public ::testing::TestWithParam<GameScript> {};

std::string Fill(std::string text, const std::string& shot) {
    for (size_t at; (at = text.find("{shot}")) != std::string::npos;) text.replace(at, 6, shot);
    return text;
}

TEST_P(TapCorrectScript, EntersScoresInNormalModeAndGoesHome) {
    const GameScript game = GetParam();
    const auto dir = MakeTempDir(std::string("tap-") + game.shot);
    // The tiles from the third row on sit under the tab bar or below the fold: the player scrolls the
    // list up to reach them.
    const std::string level = game.level;
    const bool belowFold = level == "LVL_TAP_RING" || level == "LVL_TAP_DRILl" || level == "LVL_TAP_BOMB";
    const std::string reach = belowFold ? "drag 540 500 540 1300 0.4\nwait 1\n" : "";
    const std::string script = Fill(
        "wait 7\n"
        "expect_active UIChooseLevel\n" +
            reach + "tap " + game.level +
            "\n"
            "wait 1.5\n"
            "screenshot {shot}_play\n" +
            game.score +
            "tap btnHome\n"
            "wait 1.5\n"
            "expect_active UIChooseLevel\n"
            "screenshot {shot}_home\n",
        game.shot);
    EXPECT_EQ(RunInProcess(dir, script), 0);
    for (const char* step : {"_play", "_strike", "_scored", "_home"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(game.shot) + step + ".png")))
            << step;

    // Leaving the endless game logged it as a win with level 0 and its own name.
    const auto records = platform::ReadAnalyticsLog((dir / "analytics.jsonl").string());
    const auto wins = std::count_if(records.begin(), records.end(), [&](const platform::AnalyticsRecord& r) {
        if (r.name != "level_win") return false;
        return std::any_of(r.parameters.begin(), r.parameters.end(), [&](const platform::Parameter& p) {
            return p.name == "mode_play" && p.value == decltype(p.value){std::string(game.level)};
        });
    });
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TapCorrectScript,
                         ::testing::Values(GameScript{"LVL_TAP_BOBA", "boards", kStarScore},
                                           GameScript{"LVL_TAP_NEEDLE", "needle", kStarScore},
                                           GameScript{"LVL_TAP_PENCIL", "pencil", kStarScore},
                                           GameScript{"LVL_TAP_COOKIE", "cookie", kStarScore},
                                           GameScript{"LVL_TAP_RING", "rings", kStarScore},
                                           GameScript{"LVL_TAP_DRILl", "drill", kStarScore},
                                           GameScript{"LVL_TAP_BOMB", "bomb", kBombScore}),
                         [](const auto& info) { return std::string(info.param.shot); });

int StoredInt(const std::filesystem::path& dump, const std::string& key) {
    std::ifstream in(dump);
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains(key)) return -1;
    return prefs[key]["value"].get<int>();
}

// The campaign from the challenge button: its first core game won (the win screen with the award
// panel), its second lost. The player came from a game of the lobby first: the challenge button keeps
// the current mini-game as it was, and the win screen pays the stars of that one.
TEST(TapCorrectCampaign, AWinThenALossFromTheChallengeButton) {
    const auto catalogue = LoadDataLevel();
    if (catalogue->ListLevelCore.size() < 2 || catalogue->ListLevelCore[0] != LEVEL_NAME::LVL_TAP_BOBA ||
        catalogue->ListLevelCore[1] != LEVEL_NAME::LVL_TAP_NEEDLE)
        GTEST_SKIP() << "the campaign's core list does not open with the tap-correct games yet";
    const auto dir = MakeTempDir("tap-campaign");
    const std::string afterWin = (dir / "after_win.json").string(),
                      afterLoss = (dir / "after_loss.json").string();
    const std::string script =
        "wait 7\n"
        "tap LVL_TAP_COOKIE\n"
        "wait 1.5\n"
        "tap btnHome\n"
        "wait 1.5\n"
        "tap btnPlayChallenge\n"
        "wait 1.5\n"
        "expect_pref LevelNow 14\n"
        "expect_active MissionTime/txtTime\n"
        "screenshot campaign_play\n"
        "wait_aligned\n"
        "tap_at 540 560\n"
        "wait 3.3\n"
        "expect_active UIGameWin/objUI\n"
        "expect_active objUI/Card/btnNextChallenge\n"
        "expect_pref LevelDisplay 2\n"
        "expect_pref LevelNow 21\n"
        "expect_pref WinLvlTapBoba 1\n"
        "wait 0.6\n"
        "screenshot campaign_win\n"
        "dump_prefs " +
        afterWin +
        "\n"
        "tap objUI/Card/btnNextChallenge\n"
        "wait 1.5\n"
        "wait_misaligned\n"
        "tap_at 540 560\n"
        "wait 1.0\n"
        "expect_active UIGameLose/Card\n"
        "expect_pref LevelDisplay 2\n"
        "expect_pref LevelNow 21\n"
        "screenshot campaign_lose\n"
        "dump_prefs " +
        afterLoss + "\n";
    EXPECT_EQ(RunInProcess(dir, script), 0);
    for (const char* shot : {"campaign_play", "campaign_win", "campaign_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    const int starsAfterWin = StoredInt(afterWin, "_STAR_AMOUNT");
    EXPECT_GT(starsAfterWin, 0);
    EXPECT_EQ(StoredInt(afterLoss, "_STAR_AMOUNT"), starsAfterWin);  // a loss pays nothing
}

// The shipped game opens each scene by itself with --scene (no lobby, no controller): it brings its own
// camera, plays as normal mode and takes taps.
class TapCorrectAlone : public ::testing::TestWithParam<GameScript> {};

TEST_P(TapCorrectAlone, TheShippedGameRunsTheSceneOnItsOwn) {
    const GameScript game = GetParam();
    const auto dir = MakeTempDir(std::string("tap-alone-") + game.shot);
    AppRun run = RunAppScript(dir,
                              "frames 5\n"
                              "expect_active SceneCamera\n"
                              "wait 0.7\n"
                              "tap_at 540 560\n"
                              "wait 0.3\n"
                              "screenshot alone\n",
                              std::string("--scene ") + game.level, false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "alone.png"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, TapCorrectAlone,
    ::testing::Values(GameScript{"LVL_TAP_BOBA", "boards", ""}, GameScript{"LVL_TAP_NEEDLE", "needle", ""},
                      GameScript{"LVL_TAP_PENCIL", "pencil", ""}, GameScript{"LVL_TAP_COOKIE", "cookie", ""},
                      GameScript{"LVL_TAP_RING", "rings", ""}, GameScript{"LVL_TAP_DRILl", "drill", ""},
                      GameScript{"LVL_TAP_BOMB", "bomb", ""}),
    [](const auto& info) { return std::string(info.param.shot); });

}  // namespace
