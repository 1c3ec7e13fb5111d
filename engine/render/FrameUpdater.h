#pragma once
// Brings a painter's picture from the frame last drawn on it to a new one, drawing as little as it
// can: nothing when the frame is the same, only the areas that changed when they are small, and the
// whole frame else. Areas need a painter that keeps its picture between frames, as the software
// renderer's window and offscreen surfaces do.
#include <functional>
#include <vector>

#include "engine/render/FrameRecorder.h"
#include "engine/render/SdlPainter.h"

namespace engine {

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
    // Gets the memory for a kept picture of the painter's screen ready ahead of the frame that needs it.
    void Prepare(SdlPainter& painter) { painter.PreparePicture(kept_); }
    // Whether a picture of the last frame's start is kept to draw the next over.
    bool keepsStart() const { return keptCalls_ > 0; }
    // Texts hidden under a frame's opaque cover made ready per frame, for when it is uncovered.
    static constexpr size_t kHiddenTextsPerFrame = 8;
    // A frame drawn whole keeps a picture of the start it shares with the last one when that start
    // holds at least this share of its calls (else putting the picture back saves too little).
    static constexpr float kKeptShare = 0.5f;

private:
    Update DrawChanges(FrameRecorder& frame, SdlPainter& painter, const std::function<bool()>& beginWhole,
                       bool keepsPicture);
    Update DrawWhole(FrameRecorder& frame, SdlPainter& painter, const std::function<bool()>& beginWhole);
    Update Shown(FrameRecorder& frame, SdlPainter& painter);
    FrameRecorder shown_;  // the frame on the painter, while `hasShown_`
    // The picture of the first `keptCalls_` showing calls of `shown_`, drawn whole again and again
    // under something that changes over it (a fade over a still screen): put back, then only the
    // rest drawn. Kept while the frames keep those calls.
    SdlPainter::Picture kept_;
    size_t keptCalls_ = 0;
    bool hasShown_ = false;
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace engine
