/*
 * Closes and reopens a round mask over the screen with scale tweens, and tells its callers when
 * the cover has settled. Open and close share one queue of callbacks: each call adds its own,
 * stops the running tweens and starts new ones, and the tween that ends last empties the queue. A
 * caller whose animation was interrupted is therefore told at the end of the one that replaced it.
 */
#include "ui/LoadingCanvas.h"

#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"

namespace {
constexpr float kMaskInSeconds = 0.3f;
constexpr float kIconInSeconds = 0.3f;
constexpr float kIconInDelay = 0.15f;
constexpr float kMaskOutSeconds = 0.3f;
constexpr float kMaskOutDelay = 0.2f;
constexpr float kIconOutSeconds = 0.2f;
}  // namespace

bool LoadingCanvas::Wired() const {
    if (objParent && icon && circleMask) return true;
    engine::Log::Error("LoadingCanvas '{}': objParent, icon and circleMask must be set", gameObject()->name);
    return false;
}

void LoadingCanvas::StopCoverTweens() {
    engine::Tweens::Kill(circleMask->transform());
    engine::Tweens::Kill(icon->transform());
}

void LoadingCanvas::RunPendingDone() {
    // The queue is emptied before anything runs, so a callback that opens or closes the cover adds
    // to a fresh list and does not disturb this loop.
    auto waiting = std::move(pendingDone_);
    pendingDone_.clear();
    for (auto& done : waiting) done();  // a callback may open or close the cover again
}

void LoadingCanvas::OpenLoading(std::function<void()> actDone) {
    if (actDone) pendingDone_.push_back(std::move(actDone));
    // With a reference missing nothing can animate, so the callbacks run at once and nobody waits
    // for a tween that never starts.
    if (!Wired()) return RunPendingDone();
    StopCoverTweens();
    objParent->SetActive(true);
    engine::Transform* mask = circleMask->transform();
    engine::Transform* iconTransform = icon->transform();
    mask->SetLocalScale({6, 6, 0});
    engine::DOScale(mask, engine::Vector3{0, 0, 0}, kMaskInSeconds).SetUpdate(true);
    iconTransform->SetLocalScale({0, 0, 0});
    // The icon ends last, at 0.15 + 0.3 = 0.45 s against 0.3 s for the mask, so the callbacks hang
    // on this tween.
    engine::DOScale(iconTransform, engine::Vector3{1, 1, 1}, kIconInSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kIconInDelay)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<LoadingCanvas>(this)] {
            if (self) self->RunPendingDone();
        });
}

void LoadingCanvas::CloseLoading(std::function<void()> actDone) {
    if (actDone) pendingDone_.push_back(std::move(actDone));
    if (!Wired()) return RunPendingDone();
    StopCoverTweens();
    // No starting scale is set, so a close that interrupts an opening goes on from the mask's
    // present size. It ends at 0.2 + 0.3 = 0.5 s, after the icon has gone at 0.2 s.
    engine::DOScale(circleMask->transform(), engine::Vector3{7, 7, 7}, kMaskOutSeconds)
        .SetDelay(kMaskOutDelay)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<LoadingCanvas>(this)] {
            if (!self) return;
            // Switched off before the callbacks run; the other way round, a callback that reopens
            // the cover would have it hidden again.
            if (self->objParent) self->objParent->SetActive(false);
            self->RunPendingDone();
        });
    engine::DOScale(icon->transform(), engine::Vector3{0, 0, 0}, kIconOutSeconds).SetUpdate(true);
}
