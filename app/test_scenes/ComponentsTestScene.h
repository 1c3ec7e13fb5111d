#pragma once
// A test-only scene that places the small scene components the mini-games attach to their objects:
// the drag movers and the sliding side panel, the screen-ratio scalers, the tutorial hand, delay and
// blinker, the camera follow, shake, spinners, billboard and preset pose, and the timed removal,
// scrolling picture and effect helpers. Buttons make each act, probes tell what it did. Loaded with
// `--scene ComponentsTest`.

inline constexpr const char* kComponentsTestSceneKey = "ComponentsTest";

void RegisterComponentsTestScene();
