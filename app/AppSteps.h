#pragma once
// Driver steps that act on the presentation: screenshot, tap, tap_at, drag, hold, press, press_at,
// move, release, drag_path, key, type, expect_text.
void RegisterAppSteps();
// Lifts the pointer a script left held down; false when it was not down.
bool ReleaseHeldPointer();
