#pragma once
// A test-only scene for the 3D renderer, walked by scripts: the voice-road scene, a wall with a
// picture and a text that falls over, and a button that switches the sky. Registered as
// "Render3DTest" in the test executable only.
inline constexpr const char* kRender3DTestSceneKey = "Render3DTest";

void RegisterRender3DTestScene();
