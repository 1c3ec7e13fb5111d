#include "ui/BannerRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "platform/ads/DeviceViews.h"

float BannerRoom::CoveredBottom() {
    return coveredOverride >= 0 ? coveredOverride : platform::device_views::CoveredBottom();
}

BannerRoom* BannerRoom::Keep(engine::GameObject* object, float clearance) {
    if (!object) return nullptr;
    BannerRoom* kept = object->GetComponent<BannerRoom>();
    if (!kept) kept = object->AddComponent<BannerRoom>();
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
    const float covered = CoveredBottom();
    const float wanted = covered > 0 ? std::max(0.f, covered + clearance - bottom) : 0.f;
    if (std::abs(wanted - lift_) < 0.01f && written_) return;
    at.y += wanted - lift_;
    lift_ = wanted;
    rect->SetAnchoredPosition(at);
    writtenY_ = at.y;
    written_ = true;
}
