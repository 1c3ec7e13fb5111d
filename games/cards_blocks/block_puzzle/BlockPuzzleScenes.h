#pragma once
// The block puzzle's scene, LVL_BLOCK_BLAST: the mini-game kit's root, backdrop and shared screens
// with the board, the trays, the score and the mode chooser over the main camera.

// Registers the scene under its member name. Until the block puzzle's own HUD exists only the test
// executable calls this, so the shipped lobby does not offer the game yet.
void RegisterBlockPuzzleScenes();
