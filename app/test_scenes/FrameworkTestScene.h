#pragma once
// "FrameworkTest": the framework's gold-and-key screens and lobby pieces, which the shipped game never
// places, side by side with test buttons that open each with authored inputs (gold 50, a reward of 3
// wins, a chest visit), the gold bar, the tab row, the offline guard, the icon carousel, two fixed
// tiles, and a body pushed by the arrow keys beside one dragged by the pointer.
inline constexpr const char* kFrameworkTestSceneKey = "FrameworkTest";
void RegisterFrameworkTestScene();
