#pragma once
// Toilet picking's play field, as its scene holds it: the waiting room with its places, the three row
// anchors, the level builder, the pointer relay with the drag and drop pieces, the clips, and the level
// manager wired to them; and the templates the builder makes toilets, partitions and guests from.
#include "games/common/SceneKit.h"

class ToiletLevelManager;

namespace toilet_picking {

// Scene values.
constexpr float kRowY[3] = {7.3f, 3.0f, -1.3f};  // the row anchors, top first
constexpr float kWaitingRoomY = -6.3f;
constexpr int kWaitingColumns = 5;
constexpr float kWaitingSpacing = 2.4f;
constexpr float kWaitingLineGap = 2.3f;

// Registers the toilet, partition and guest templates (once per process is enough; again is harmless).
void RegisterToiletPickingTemplates();

// Builds the play field under the kit's world and canvas; the manager goes on the kit's root.
ToiletLevelManager* BuildToiletPickingBoard(const minigame::SceneKit& kit);

// The kit definition the game's scenes use (`rootName` set by the caller).
minigame::SceneDefinition ToiletPickingDefinition(const std::string& rootName);

}  // namespace toilet_picking
