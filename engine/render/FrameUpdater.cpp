#include "engine/render/FrameUpdater.h"

#include <utility>

#include "engine/render/SdlPainter.h"

namespace engine {

void FrameUpdater::Forget() {
    hasShown_ = false;
}

FrameUpdater::Update FrameUpdater::Draw(FrameRecorder& frame, SdlPainter& painter,
                                        const std::function<bool()>& beginWhole, bool keepsPicture) {
    bool sameSize = hasShown_ && shownWidth_ == painter.width() && shownHeight_ == painter.height();
    if (!sameSize) return DrawWhole(frame, painter, beginWhole);
    if (frame.SameAs(shown_)) return {};
    if (!keepsPicture) return DrawWhole(frame, painter, beginWhole);
    std::vector<Rect> areas = frame.ChangedAreas(shown_);
    bool everything = areas.size() == 1 && areas[0].width >= static_cast<float>(painter.width()) &&
                      areas[0].height >= static_cast<float>(painter.height());
    if (everything) return DrawWhole(frame, painter, beginWhole);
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
    if (!beginWhole()) return {};
    frame.Replay(painter);
    std::swap(frame, shown_);
    hasShown_ = true;
    shownWidth_ = painter.width();
    shownHeight_ = painter.height();
    Update update;
    update.drawn = update.whole = true;
    return update;
}

}  // namespace engine
