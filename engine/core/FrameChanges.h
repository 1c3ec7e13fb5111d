#pragma once
// A count of the changes the engine sees that may alter what a frame draws: poses and the hierarchy,
// objects and components coming, going, switched on or off, pointer and key input, running tweens,
// animations and routines, drawn states set through the engine. A window frame with the same count as
// the last one it recorded, after recordings that found nothing new, need not be recorded again.
// Values a game writes straight into a component's fields are not seen here: the window still
// records a still screen now and then to catch those.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class FrameChanges {
public:
    static void Note() { ++notes_; }
    // Pose changes made on objects that are not shown (a tween on a hidden button), left out.
    static void Unseen(uint64_t poseChanges) { unseen_ += poseChanges; }
    static uint64_t Count() { return notes_ + Transform::changeCount() - unseen_; }

private:
    static inline uint64_t notes_ = 0;
    static inline uint64_t unseen_ = 0;
};

}  // namespace engine
