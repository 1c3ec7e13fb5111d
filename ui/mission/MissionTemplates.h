#pragma once
// The countdown and the target counter as templates ("MissionTime", "MissionCount"): a template's root
// holds one UI object of the same name with the component and its own canvas (sort order in
// ui/end_screens/EndScreenLayers.h), its texts named after their fields ("MissionTime/txtTime"). Built
// shown, near the top of the screen below the HUD strip; a game in normal mode hides or switches them.
#include "engine/core/GameObject.h"

class MissionTime;
class MissionCount;

inline constexpr const char* kMissionTimeTemplate = "MissionTime";
inline constexpr const char* kMissionCountTemplate = "MissionCount";

void RegisterMissionTemplates();

// Builds the template under `parent` (the scene's root when null) and gives its component; null, with a
// log line, when the template is not registered.
MissionTime* InstantiateMissionTime(engine::Transform* parent = nullptr);
MissionCount* InstantiateMissionCount(engine::Transform* parent = nullptr);
