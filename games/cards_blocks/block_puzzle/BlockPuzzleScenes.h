#pragma once
// The block puzzle's scene, LVL_BLOCK_BLAST: the mini-game kit's root, backdrop and shared screens
// with the board, the trays, the HUD, the mode chooser and the level map over the main camera.

// Registers the scene under its member name: the lobby offers the game once it is registered.
void RegisterBlockPuzzleScenes();
