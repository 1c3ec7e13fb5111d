#pragma once
// The tap-correct family's seven scenes, each registered under its LEVEL_NAME member name (the
// catalogue's scene key), with the templates their targets are copied from.
#include <string>

#include "core/LevelName.h"

// Boards, needle, pencil, cookies and rings (the star manager), the drill and the bomb. Their scenes
// instantiate the shared end-screen and mission templates, which the game registers beside them.
void RegisterTapCorrectScenes();

// The template a scene's targets are copied from.
std::string TapCorrectTargetTemplate(LEVEL_NAME level);

// Internal: the builders behind the registration, one file each.
void RegisterTapCorrectStarScenes();
void RegisterTapCorrectDrillScene();
void RegisterTapCorrectBombScene();
void RegisterTapCorrectAllScene();
