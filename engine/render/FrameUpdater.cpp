/*
 * Brings the painter up to date with a new recording at the least cost. Draw hands over to
 * DrawChanges, which compares the recording with the one last drawn and then does nothing, redraws
 * separate areas, pastes a kept start and draws the rest, or replays everything. Each path that
 * draws swaps the new recording into shown_, the base of the next comparison. keptCalls_ says how
 * many of its calls the kept picture stands for; at 0 the picture is not used.
 */
#include "engine/render/FrameUpdater.h"

#include <cstdint>
#include <utility>

#include "engine/render/SdlPainter.h"

namespace engine {

// With hasShown_ false the size test in DrawChanges fails, so even an equal frame goes to
// DrawWhole.
void FrameUpdater::Forget() {
    hasShown_ = false;
    keptCalls_ = 0;
}

FrameUpdater::Update FrameUpdater::Draw(FrameRecorder& frame, SdlPainter& painter,
                                        const std::function<bool()>& beginWhole, bool keepsPicture) {
    Update update = DrawChanges(frame, painter, beginWhole, keepsPicture);
    // The newest frame is the one shown now, or, when nothing was drawn, the one just recorded.
    (update.drawn ? shown_ : frame).PrepareHiddenTexts(painter, kHiddenTextsPerFrame);
    return update;
}

FrameUpdater::Update FrameUpdater::DrawChanges(FrameRecorder& frame, SdlPainter& painter,
                                               const std::function<bool()>& beginWhole, bool keepsPicture) {
    bool sameSize = hasShown_ && shownWidth_ == painter.width() && shownHeight_ == painter.height();
    if (!sameSize) return DrawWhole(frame, painter, beginWhole);
    if (frame.SameAs(shown_)) return {};
    if (!keepsPicture) return DrawWhole(frame, painter, beginWhole);
    // The kept picture goes once a frame starts differently.
    if (keptCalls_ > 0 && frame.SameStart(shown_) < keptCalls_) keptCalls_ = 0;
    std::vector<Rect> areas = frame.ChangedAreas(shown_);
    bool everything = areas.size() == 1 && areas[0].width >= static_cast<float>(painter.width()) &&
                      areas[0].height >= static_cast<float>(painter.height());
    if (everything) {
        if (keptCalls_ > 0) {
            if (!beginWhole()) return {};
            if (painter.PastePicture(kept_)) {
                frame.ReplayPart(painter, keptCalls_, SIZE_MAX);
                return Shown(frame, painter);
            }
            // beginWhole has already run, so a failed paste goes straight on to a full replay;
            // DrawWhole would start the picture a second time.
            keptCalls_ = 0;
            frame.Replay(painter);
            return Shown(frame, painter);
        }
        size_t start = frame.ClipFreeStart(frame.SameStart(shown_));
        // Of 40 showing calls, a shared start of 20 is enough to keep (20 >= 0.5 * 40), one of 19
        // is not.
        if (start > 0 && static_cast<float>(start) >= kKeptShare * static_cast<float>(frame.showingCalls())) {
            if (!beginWhole()) return {};
            frame.ReplayPart(painter, 0, start);
            // Copied between the two parts, so the picture holds the shared calls alone. If the
            // copy fails, keptCalls_ stays 0 and the frame is still completed.
            if (painter.CopyPicture(kept_)) keptCalls_ = start;
            frame.ReplayPart(painter, start, SIZE_MAX);
            return Shown(frame, painter);
        }
        return DrawWhole(frame, painter, beginWhole);
    }
    painter.BeginFrame();
    for (const Rect& area : areas) frame.ReplayArea(painter, area);
    std::swap(frame, shown_);
    Update update;
    update.drawn = !areas.empty();
    update.areas = std::move(areas);
    return update;
}

FrameUpdater::Update FrameUpdater::DrawWhole(FrameRecorder& frame, SdlPainter& painter,
                                             const std::function<bool()>& beginWhole) {
    keptCalls_ = 0;
    if (!beginWhole()) return {};
    frame.Replay(painter);
    return Shown(frame, painter);
}

// `frame`, drawn whole, is on the painter now.
FrameUpdater::Update FrameUpdater::Shown(FrameRecorder& frame, SdlPainter& painter) {
    std::swap(frame, shown_);
    hasShown_ = true;
    shownWidth_ = painter.width();
    shownHeight_ = painter.height();
    Update update;
    update.drawn = update.whole = true;
    return update;
}

}  // namespace engine
