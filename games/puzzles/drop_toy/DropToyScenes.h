#pragma once
// Drop toy's scene and the toy template the claw drops.
extern const char* const kDropToyDataFile;
extern const char* const kDropToyTemplate;

void RegisterDropToyScenes();
