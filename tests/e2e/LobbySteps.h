#pragma once
// Script steps several end-to-end tests share.
#include <string>

// From the lobby: the challenge's tap game won by a tap timed on the aim probe (three stars), the win
// screen left for home.
inline const std::string kWinChallengeByTimedTap =
    "tap btnPlayChallenge\n"
    "wait 1.5\n"
    "wait_probe state = aiming\n"
    "wait_probe aim < 0.3333\n"
    "tap_at 540 1100\n"
    "wait 3.3\n"
    "expect_active UIGameWin/objUI\n"
    "wait 3\n"
    "tap UIGameWin/btnHome\n"
    "wait 3\n";

// A second launch of a player who has passed level 1, to the blind bags' tab: the app-open ad closed,
// the decoration mode's announcement confirmed, the open banner collapsed, the tab tapped.
inline const std::string kRelaunchToBlindBags =
    "ad_close 15\n"
    "wait 3\n"
    "tap UiPopupNewMode/Card/btnConfirm\n"
    "wait 0.5\n"
    "collab_collapse\n"
    "wait 0.5\n"
    "tap btnBlindBag\n"
    "wait 1\n";
