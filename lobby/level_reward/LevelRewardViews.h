#pragma once
// Art-free views of the level reward window and the level road, wired to their components.
#include "engine/core/GameObject.h"

class UiDisplayLevelReward;
class ContentLevel;

// The window, closed, filling `parent` and drawing above the award panels and their touch blocker.
UiDisplayLevelReward* BuildUiDisplayLevelReward(engine::Transform* parent);
// The road, filling `parent`: a scroll view with `slots` nodes from the bottom up.
ContentLevel* BuildContentLevel(engine::Transform* parent, int slots = 8);
