#pragma once
// The level map as the block puzzle scene carries it: the drum with its camera, buttons and decor, its
// own controls (the highest level, Continue, back), the start popup's window, and the chooser's
// control that opens it. Play and Continue start the level as the chooser's level mode does.
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"

class MapBoard;

namespace level_map {
constexpr int kButtons = 30;
constexpr float kDrumRadius = 10;
constexpr float kStepDegrees = 12;
constexpr float kCameraDistance = 12;  // from the drum's front
constexpr float kFieldOfView = 75;     // degrees, top to bottom
// At rest the buttons 0 to 4 face the camera, the middle one straight on: the highest level reached
// sits at the bottom of the run and the levels ahead rise above it.
constexpr int kFirstOnScreen = 2;
}  // namespace level_map

// Builds the map (closed) beside the play field and wires the chooser's control to it.
MapBoard* BuildLevelMap(BlockPuzzleBoard& scene);
// The start popup's window template, registered once.
void RegisterStartLevelPopupTemplate();

// While the map is open the play field's canvas and the core's in-game bar are not drawn: the map's
// camera shows the drum in their place.
class MapCover : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> covered;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool hudWasShown_ = false;
};
