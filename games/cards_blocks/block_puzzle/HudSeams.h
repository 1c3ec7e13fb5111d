#pragma once
// The pieces of the block puzzle's HUD the rules call: the combo gauge, the goal panels and the score
// effects.
#include "games/cards_blocks/block_puzzle/ScoreEffects.h"
#include "games/cards_blocks/block_puzzle/SliderCombo.h"
#include "games/cards_blocks/block_puzzle/TargetPopup.h"
