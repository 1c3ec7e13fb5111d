#pragma once
// Driver steps that act on the simulated ad SDK, for scripts and unattended runs:
//   ad_close [SECONDS]   closes the full-screen ad on screen, waiting up to SECONDS (default 10) of
//                        the app clock for one to appear; fails when none does
//   ad_click [SECONDS]   clicks the ad on screen (its clicked callback), waiting the same way
//   network off | on     the device loses or regains its internet connection
void RegisterAdDriverSteps();
