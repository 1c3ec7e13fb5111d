/*
 * Turns the canvas match to width once, at start; without a controller it stays at 1.
 */
#include "games/cards_blocks/block_puzzle/CanvasScaleSetter.h"

#include "games/cards_blocks/block_puzzle/GameController.h"

void CanvasScaleSetter::Start() {
    const GameController* controller = GameController::Instance.get();
    if (controller && controller->screenAspect > kTallAspect) matchWidthOrHeight = 0;
}
