#pragma once
// The windows the block puzzle scene carries, closed until something opens them: pause, game over,
// win and lose, from their window templates (registered with the others, with the help popup's). They
// darken what lies behind them and take its presses.
class StackManager;

namespace engine {
class Transform;
}

void RegisterBlockPuzzleSceneWindows();
// Each carried window made under the canvas, closed, and handed to the stack.
void CarryBlockPuzzleSceneWindows(StackManager& stack, engine::Transform* canvas);
