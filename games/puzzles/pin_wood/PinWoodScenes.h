#pragma once
// Pin wood's scene and the templates of its pin and its pole's segment.
extern const char* const kPinWoodPinTemplate;
extern const char* const kPinWoodSegmentTemplate;
extern const char* const kPinWoodDataFile;

void RegisterPinWoodScenes();
