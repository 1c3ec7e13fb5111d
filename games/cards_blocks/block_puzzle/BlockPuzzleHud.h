#pragma once
// The HUD around the block puzzle's board: back button, header of each mode, goal panel, combo
// gauge, boosters, top-up popup and the score effects; and the level-start banner's window.
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"

class TargetPopup;

namespace block_puzzle_hud {
constexpr int kGoalSlots = 4;
// The name the banner's window is spawned by.
inline const std::string kBannerWindow = "Target-Level";
}  // namespace block_puzzle_hud

void BuildBlockPuzzleHud(BlockPuzzleBoard& scene, engine::Transform* playArea);
// A row of goal slots (icon, count, tick) and the score goal's box, filled by `display`.
void BuildGoalSlots(TargetPopup& display, engine::Transform* parent);
// The level-start banner: the level and its goal on a strip across the board.
engine::GameObject* BuildLevelBanner(engine::Transform* parent);
