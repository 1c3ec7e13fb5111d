#pragma once
// Brings a painter's picture from the frame last drawn on it to a new one, drawing as little as it
// can: nothing when the frame is the same, only the areas that changed when they are small, and the
// whole frame else. Areas need a painter that keeps its picture between frames, as the software
// renderer's window and offscreen surfaces do.
#include <functional>
#include <vector>

#include "engine/render/FrameRecorder.h"

namespace engine {

class SdlPainter;

class FrameUpdater {
public:
    struct Update {
        bool drawn = false;  // anything at all
        bool whole = false;  // the whole screen; else only `areas`
        std::vector<Rect> areas;
    };
    // Draws `frame` (recorded for `painter`) over the last frame drawn, which `frame` then holds.
    // `beginWhole` starts a picture drawn whole (false: nothing can be drawn now). A painter that
    // does not keep its picture once shown (`keepsPicture` false) is drawn whole whenever it changed.
    Update Draw(FrameRecorder& frame, SdlPainter& painter, const std::function<bool()>& beginWhole,
                bool keepsPicture = true);
    // The next frame is drawn whole: the picture on the painter can no longer be trusted.
    void Forget();

private:
    Update DrawWhole(FrameRecorder& frame, SdlPainter& painter, const std::function<bool()>& beginWhole);
    FrameRecorder shown_;  // the frame on the painter, while `hasShown_`
    bool hasShown_ = false;
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace engine
