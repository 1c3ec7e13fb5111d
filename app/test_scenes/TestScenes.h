#pragma once
// Scenes only the test executable registers.
void RegisterTestScenes();
