#pragma once
// A test-only scene for the animation components, walked by scripts: a figure whose skin and
// animation change on taps, an animator pulsing a badge on a trigger, and particles in the world
// and on the UI. Registered as "AnimationTest" in the test executable only.
inline constexpr const char* kAnimationTestSceneKey = "AnimationTest";

void RegisterAnimationTestScene();
