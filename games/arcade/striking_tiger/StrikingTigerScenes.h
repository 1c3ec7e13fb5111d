#pragma once
// The striking tiger climber's scene and its three row templates.
#include <string>
#include <vector>

extern const char* const kStrikingTigerDataFile;
// The row templates, in the order the column draws them from.
const std::vector<std::string>& StrikingTigerRowTemplates();

void RegisterStrikingTigerScenes();
