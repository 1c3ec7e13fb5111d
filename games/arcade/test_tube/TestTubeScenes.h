#pragma once
// The test tube catching scene.

void RegisterTestTubeScenes();
