#pragma once
// "ChooserTest": a test-only host for the item strips and the skin choosers, with the ad layer started
// as the splash starts it: a vertical strip with video items, a horizontal strip, a free-once chooser
// with four skins and a first-free chooser, each opened by a button. Players never see it.
inline constexpr const char* kChooserTestSceneKey = "ChooserTest";
void RegisterChooserTestScene();
