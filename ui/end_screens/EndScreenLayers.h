#pragma once
// Where the shared screens and widgets of a mini-game scene sit in the canvases' draw order. Each of
// them carries its own canvas (override sorting), so a scene builder may put it anywhere.
//
//      0  a mini-game's own canvases: its play field and its own controls (kPlayFieldSortingOrder)
//      4  the countdown and the target counter (kMissionSortingOrder)
//      6  the win, lose and score screens (kEndScreenSortingOrder)
//     10  the UI root of the master scene (app/UiRoot.cpp): HUDs, win emoji, top bar and its award
//         panels, so the stars fly over the win screen and the emoji shows over the finished game
//    500  the loading cover (app/UiRoot.cpp); the splash draws at 1000 (app/splash)
//
// tests/ui/end_screens/EndScreenLayersTest.cpp checks this order against the real UI root.

inline constexpr int kPlayFieldSortingOrder = 0;
inline constexpr int kMissionSortingOrder = 4;
inline constexpr int kEndScreenSortingOrder = 6;
