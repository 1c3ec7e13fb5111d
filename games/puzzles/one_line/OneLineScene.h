#pragma once
// Builds the One Line scene: the kit's frame with the scene's own level manager at 60 frames a second,
// the board in the world, and the windows on the canvas, all in the colours of the authored modes.
#include <string>

// The scene's root is named `key`, the key it is registered under.
void BuildOneLineScene(const std::string& key);
// The scene under LVL_ONELINE's key, for the lobby and the campaign.
void RegisterOneLineScenes();
