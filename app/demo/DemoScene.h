#pragma once
// A small scene showing the UI toolkit; the end-to-end test of the driver runs against it.
inline constexpr const char* kDemoSceneKey = "Demo";
void RegisterDemoScene();
