#pragma once
// Driver steps that act on the simulated ad SDK, for scripts and unattended runs:
//   ad_close [SECONDS]   closes the full-screen ad on screen, waiting up to SECONDS (default 10) of
//                        the app clock for one to appear; fails when none does
//   ad_click [SECONDS]   clicks the ad on screen (its clicked callback), waiting the same way
//   network off | on     the device loses or regains its internet connection
#include <string>

#include "engine/driver/ScriptSteps.h"

void RegisterAdDriverSteps();

// A step that tries `act` before each frame until it succeeds, for up to SECONDS of the app clock
// (the line's one optional argument, 10 by default), and fails with `failure` once the wait is over.
// The ad networks' close, click and collapse steps are all of this kind.
engine::StepTick ActWithinWait(const engine::ScriptLine& line, std::string& error, bool (*act)(),
                               std::string failure);
