#pragma once
// The HUD around the block puzzle's board: back button, header of each mode, goal panel, combo
// gauge, boosters, top-up popup and the score effects.
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"

class TargetPopup;

namespace block_puzzle_hud {
constexpr int kGoalSlots = 4;
}  // namespace block_puzzle_hud

void BuildBlockPuzzleHud(BlockPuzzleBoard& scene, engine::Transform* playArea);
// A row of goal slots (icon, count, tick) and the score goal's box, filled by `display`.
void BuildGoalSlots(TargetPopup& display, engine::Transform* parent);
