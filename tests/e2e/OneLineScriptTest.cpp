// One Line's windows and board in the test executable, headless: the first start lands on the pack
// window, a pack opens play at its level, the level grid opens the largest board, and the colour
// button switches every window and the board to the next mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRunner.h"

namespace {

// Window numbers as the scene's "window" probe gives them.
constexpr const char* kPackWindow = "1";
constexpr const char* kPlayWindow = "3";

TEST(OneLineScript, PacksBoardsAndColourModes) {
    auto dir = MakeTempDir("one-line");
    AppRun run = RunAppScript(dir,
                              Script({"wait 1",
                                      std::string("expect_probe window = ") + kPackWindow,
                                      "screenshot one_line_packs",
                                      "expect_text LevelPackItem_0/tPercentCompleted 0%",
                                      "tap LevelPackItem_0",
                                      "wait 1",
                                      std::string("expect_probe window = ") + kPlayWindow,
                                      "expect_probe cells = 9",
                                      "expect_text GW_GAME_PLAY/tGamePackAndLevel \"LEVEL 1\"",
                                      "screenshot one_line_board_3x3",
                                      "tap GW_GAME_PLAY/bMenu",
                                      "wait 1",
                                      std::string("expect_probe window = ") + kPackWindow,
                                      "tap LevelPackItem_3",
                                      "wait 1",
                                      "tap GW_GAME_PLAY/bBack",
                                      "wait 1",
                                      "expect_probe window = 2",
                                      "tap Level_28/iSurface",
                                      "wait 1",
                                      "expect_probe cells = 70",
                                      "expect_probe level = 28",
                                      "screenshot one_line_board_largest",
                                      "tap GW_GAME_PLAY/bLight",
                                      "wait 0.5",
                                      "screenshot one_line_board_night",
                                      "tap GW_GAME_PLAY/bMenu",
                                      "wait 1",
                                      "screenshot one_line_packs_night"}),
                              "--scene OneLine");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (auto* shot : {"one_line_packs", "one_line_board_3x3", "one_line_board_largest",
                       "one_line_board_night", "one_line_packs_night"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
