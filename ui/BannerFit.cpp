/*
 * Works out the lower edge afresh in each LateUpdate from the stored resting offset, not from the
 * current one, so the piece grows back by itself when the banner's reach shrinks.
 */
#include "ui/BannerFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

BannerFit* BannerFit::Keep(engine::GameObject* object, float clearance) {
    auto* fit = object->AddComponent<BannerFit>();
    fit->clearance = clearance;
    // Read once, so the object must already have its final layout when Keep is called.
    if (engine::RectTransform* rect = engine::ui::GetRectTransform(object))
        fit->restingBottom = rect->offsetMin().y;
    return fit;
}

void BannerFit::LateUpdate() {
    engine::RectTransform* rect = engine::ui::GetRectTransform(gameObject());
    if (!rect) return;
    // At rest 40, reach 300 and clearance 24 the edge goes to 324; at rest 400 it stays.
    const float wanted = std::max(restingBottom, BannerRoom::ReachOf(BannerRoom::Reach::Open) + clearance);
    engine::Vector2 offset = rect->offsetMin();
    if (std::abs(offset.y - wanted) < 0.01f) return;
    offset.y = wanted;
    rect->SetOffsetMin(offset);
}
