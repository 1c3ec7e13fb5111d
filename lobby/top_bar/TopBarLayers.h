#pragma once
// Where the top bar's overlays draw among the canvases (see ui/end_screens/EndScreenLayers.h):
//
//      6  a mini-game's win, lose and score screens
//     10  the UI root: the top bar's counters, the HUDs, the lobby's screens and popups
//     15  the blind bag's opening, over the bars
//     20  the award panels and the touch blocker: the stars fly over the win screen and over any popup
//         that pays (the stamp shop), and nothing under them takes a tap while the level bar runs
//     30  the level reward window, above the blocker so its tap goes through
//    500  the loading cover
// The blind bag's opening covers the bars; the award panels still fly in above it.
inline constexpr int kBlindBagOpeningSortingOrder = 15;
inline constexpr int kAwardPanelSortingOrder = 20;
inline constexpr int kLevelRewardSortingOrder = 30;
