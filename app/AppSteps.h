#pragma once
// Driver steps that act on the presentation: screenshot, tap, tap_at, drag, hold, key, type, expect_text.
void RegisterAppSteps();
