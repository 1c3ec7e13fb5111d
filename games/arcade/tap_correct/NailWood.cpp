/*
 * Replays the target's strike reaction from its beginning, if one is set.
 */
#include "games/arcade/tap_correct/NailWood.h"

void NailWood::PlayActionMove() {
    if (actionMove) actionMove->Restart();
}
