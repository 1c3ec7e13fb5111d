#pragma once
// Driver steps for the simulated device:
//   permission grant|deny|ask [camera|microphone|notifications ...]  how later dialogs answer (all
//                                    permissions when none is named); deny also takes a permission back
//   permission answer allow|deny     answers the permission dialog that is up
//   mic LEVEL                        the microphone hears a steady level, 0..1
//   camera rotation DEGREES          the feeds' reported rotation (0, 90, 180, 270)
//   camera mirrored on|off           the feeds' vertical mirroring
//   expect_notifications COUNT       the device holds that many scheduled notifications
void RegisterDeviceDriverSteps();
