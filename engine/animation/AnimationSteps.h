#pragma once

namespace engine {
// expect_animation PATH NAME: the animator's state on the object, else what its skeleton's track 0 plays.
void RegisterAnimationSteps();
}  // namespace engine
