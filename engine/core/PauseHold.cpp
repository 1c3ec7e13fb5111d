/*
 * Keeps one shared count of the holds taken and sets Time::timeScale from it. ResetAll zeroes the
 * count without visiting the holds, so it also changes the generation, by which Release recognises
 * a hold from before.
 */
#include "engine/core/PauseHold.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
struct Holds {
    int count = 0;
    unsigned generation = 0;
};
Holds& H() {
    static Holds holds;
    return holds;
}
}  // namespace

void PauseHold::Take() {
    if (taken_) return;
    taken_ = true;
    generation_ = H().generation;
    ++H().count;
    Time::timeScale = 0;
}

void PauseHold::Release() {
    if (!taken_) return;
    taken_ = false;
    // Counting such a hold down could end a pause taken since the reset.
    if (generation_ != H().generation) return;  // forgotten by a reset
    if (--H().count == 0) Time::timeScale = 1;
}

int PauseHold::Count() {
    return H().count;
}

void PauseHold::Enforce() {
    if (H().count > 0) Time::timeScale = 0;
}

void PauseHold::ResetAll() {
    H().count = 0;
    ++H().generation;
}

}  // namespace engine
