#pragma once
// Script steps of the test executable that press the lobby's ways into a game until the lobby list
// exists: "play_game ID" (a tile: normal mode) and "play_challenge" (the campaign's Play button).
void RegisterTestSteps();
