#pragma once
// "PitchShiftTest": a two-second melody loop (data/audio/melodies/pitch_shift_test.json) played three ways,
// to hear what an output group's pitch shift does: as recorded, at pitch 1.25 (faster and higher), and at
// pitch 1.25 through a group shifted by 1 / 1.25 (faster, at its own tone). Loaded with `--scene
// PitchShiftTest` in the test executable. Publishes the probes `pitch`, `group_shift` and `clip_time`.
inline constexpr const char* kPitchShiftTestSceneKey = "PitchShiftTest";
void RegisterPitchShiftTestScene();
