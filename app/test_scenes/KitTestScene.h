#pragma once
// A test-only scene for the kit's new pieces: an x-ray picture seen through a moving round window (a
// sprite mask), an on-screen joystick that drives a shape, and dots under an orthographic and a
// perspective camera that record the order a held pointer passes them. Loaded with `--scene KitTest`.
inline constexpr const char* kKitTestSceneKey = "KitTest";
// Counts the joystick's releases, so a run can tell that a script ending with the pointer down let go.
inline constexpr const char* kKitTestReleasesKey = "KitTest_releases";

void RegisterKitTestScene();
