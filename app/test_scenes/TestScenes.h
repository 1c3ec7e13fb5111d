#pragma once
// Scenes only the test executable registers: two small mini-games on ids whose real games do not
// exist yet, so the whole flow (lobby, campaign, load, end, home) can be walked without them. Players
// never see these.
#include "core/LevelName.h"

inline constexpr LEVEL_NAME kTestGameA = LEVEL_NAME::LVL_MUSIC_BOX;
inline constexpr LEVEL_NAME kTestGameB = LEVEL_NAME::LVL_ONELINE;

void RegisterTestScenes();
