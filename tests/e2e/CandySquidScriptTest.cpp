// The sugar-candy needle game in the shipped app, headless, from a fresh install: the lobby tile opens
// the mode chooser; Classic shows the tutorial, a stroke of the needle round the triangle breaks every
// piece off and the next candy comes at once with the stars paid; a stroke off the outline cracks the
// next candy and opens the normal lose screen. Challenge is locked on a fresh install: its unlock
// popup opens over the chooser, three videos unlock it and its first level is won.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

const std::vector<std::string> kToChooser = {"wait 7", "collab_collapse", "wait 0.5", "scroll_to LVL_CANDY_SQUID", "tap LVL_CANDY_SQUID", "wait 2"};

}  // namespace

TEST(CandySquidScript, ClassicFromTheTileWinsACandyThenCracksOneOffTheOutline) {
    const auto dir = MakeTempDir("candy-squid");
    std::vector<std::string> steps = kToChooser;
    steps.insert(steps.end(),
                 {"expect_active UiChooseMode", "expect_probe state = Lobby", "expect_buttons_clear",
                  "screenshot candy_chooser", "tap btnClassic", "expect_inactive UiChooseMode",
                  "expect_probe way = classic", "expect_active objTut",
                  // The candy slides in: the needle does not move meanwhile.
                  "expect_probe ready = 0", "wait_probe ready = 1", "expect_probe pieces_left = 3",
                  "screenshot candy_classic",
                  // Round the triangle through every checkpoint.
                  "drag_path 2.5 TipTrigger Check0 Check1 Check2 Check0", "expect_inactive objTut",
                  "expect_probe misses = 0", "expect_probe pieces_left = 0", "wait 0.2", "screenshot candy_pieces",
                  "wait 1.6", "expect_probe way = classic", "expect_pref index_rock_sugar 1", "expect_pref TutCandySquid 1", "wait_probe ready = 1", "expect_probe pieces_left = 4",
                  "screenshot candy_next",
                  // Off the outline towards the middle of the circle until it cracks.
                  "drag_path 1.5 TipTrigger 540,960 560,980", "wait 0.3", "screenshot candy_crack", "wait 0.6",
                  "expect_active UILoseNormal/Card", "screenshot candy_lose"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    KeepShots(dir);
}

TEST(CandySquidScript, ChallengeIsLockedOnAFreshInstallAndOffersTheUnlockPopup) {
    const auto dir = MakeTempDir("candy-squid-lock");
    std::vector<std::string> steps = kToChooser;
    steps.insert(steps.end(), {"expect_active objLock", "tap btnChallenge", "wait 0.5",
                               "expect_active PopupUnlockMode", "expect_text txtVideoBtn 0/3",
                               "expect_buttons_clear", "screenshot candy_unlock_popup"});
    for (int video = 1; video <= 3; ++video)
        steps.insert(steps.end(), {"tap btnUnlockVideo", "wait_real 6", "ad_close", "wait 0.5"});
    steps.insert(steps.end(), {"expect_inactive PopupUnlockMode", "expect_inactive UiChooseMode",
                               "expect_probe way = challenge", "wait_probe ready = 1", "expect_active textLevel",
                               "screenshot candy_challenge",
                               // Level 1: round the triangle through its six checkpoints.
                               "drag_path 3 TipTrigger Check0 Check1 Check2 Check3 Check4 Check5 Check0",
                               "expect_probe pieces_left = 0", "wait 1.8", "expect_active UIGameWin/objUI",
                               "expect_pref CurrentLevelChallengeCandy 2", "screenshot candy_challenge_win"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
    KeepShots(dir);
}
