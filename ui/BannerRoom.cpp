/*
 * Lifts an object just far enough to clear the banner and remembers that lift, so that each
 * LateUpdate can subtract it and measure from the object's own place. Without the subtraction a
 * lifted piece would seem clear and drop back on the next frame.
 */
#include "ui/BannerRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "platform/ads/DeviceViews.h"

float BannerRoom::StripHeight() {
    return reachOverride >= 0 ? reachOverride : platform::device_views::StripHeight();
}

float BannerRoom::OpenHeight() {
    return reachOverride >= 0 ? reachOverride : platform::device_views::OpenHeight();
}

float BannerRoom::ReachOf(Reach form) {
    // The open form counts as at least as high as the strip, even if its own height is reported
    // lower.
    return form == Reach::Open ? std::max(OpenHeight(), StripHeight()) : StripHeight();
}

BannerRoom* BannerRoom::Keep(engine::GameObject* object, Reach reach, float clearance) {
    if (!object) return nullptr;
    // An existing component is reused, so a second call changes the settings and does not stack
    // another lift.
    BannerRoom* kept = object->GetComponent<BannerRoom>();
    if (!kept) kept = object->AddComponent<BannerRoom>();
    kept->reach = reach;
    kept->clearance = clearance;
    return kept;
}

void BannerRoom::LateUpdate() {
    engine::RectTransform* rect = engine::ui::GetRectTransform(gameObject());
    if (!rect) return;
    engine::Vector2 at = rect->anchoredPosition();
    if (written_ && std::abs(at.y - writtenY_) > 0.01f) lift_ = 0;  // moved by someone else: its new place
    // The lower edge at its own place, in canvas pixels; its own scale (an opening pop) is left out.
    const float pivotY = rect->LocalToCanvas().Apply({0, 0}).y - lift_;
    const float bottom = pivotY + rect->rect().y;
    // With the lower edge at 100, a reach of 200 and a clearance of 24 the lift is 124; with the
    // edge at 300 it is 0, never negative.
    const float wanted = std::max(0.f, ReachOf(reach) + clearance - bottom);
    if (std::abs(wanted - lift_) < 0.01f && written_) return;
    // Only the change in lift is added, which keeps the object's own position inside at.y.
    at.y += wanted - lift_;
    lift_ = wanted;
    rect->SetAnchoredPosition(at);
    writtenY_ = at.y;
    written_ = true;
}
