#pragma once
// Toilet picking's scene in the shipped game, under LVL_TOILET_PICKING: the play field with its round
// (start panel, HUD, level clock, boosters, revive offer, hints).
#include <string>

class ToiletLevelManager;

// Registers the scene and the templates its pieces are made from.
void RegisterToiletPickingScenes();

namespace toilet_picking {
// The whole scene under `rootName` (tests build it under a key of their own).
ToiletLevelManager* BuildToiletPickingScene(const std::string& rootName);
}  // namespace toilet_picking
