/*
 * Moves the content so that one page sits centred in the view. Releasing a drag chooses a page by
 * distance and speed, GoToPage makes it the target, and UpdateMovement then eases the content's x
 * towards it in place of the base movement. Pages are gathered from the content's children on each
 * use, so page numbers shift when a child is added, removed or switched off.
 */
#include "engine/ui/PageScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

PageScrollRect::PageScrollRect() {
    horizontal = true;
    vertical = false;
    inertia = false;
}

// A page number is an index into this list, which follows child order and not position on screen.
std::vector<RectTransform*> PageScrollRect::Pages() const {
    std::vector<RectTransform*> pages;
    if (RectTransform* c = content.get())
        for (Transform* child : c->children())
            if (auto* rt = dynamic_cast<RectTransform*>(child); rt && rt->gameObject()->activeSelf())
                pages.push_back(rt);
    return pages;
}

int PageScrollRect::pageCount() const {
    return static_cast<int>(Pages().size());
}

float PageScrollRect::TargetFor(int page) {
    RectTransform* c = content.get();
    auto pages = Pages();
    if (!c || pages.empty()) return c ? c->anchoredPosition().x : 0;
    page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    UpdateBounds();
    float pageCentre = GetBoundsOf(pages[page]).center().x;
    // The distance from page centre to view centre is added to the current x, so the result does
    // not depend on where the content is now. At x = -100 with the view centre at 0 and the page
    // centre at 700, the target is -800.
    return c->anchoredPosition().x + (viewBounds_.center().x - pageCentre);
}

int PageScrollRect::NearestPage() {
    auto pages = Pages();
    if (pages.empty()) return 0;
    UpdateBounds();
    float centre = viewBounds_.center().x;
    int best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < pages.size(); ++i) {
        float d = std::fabs(GetBoundsOf(pages[i]).center().x - centre);
        // The strict comparison gives a tie to the earlier page.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void PageScrollRect::SetPage(int page) {
    if (page == currentPage_) return;
    // Stored before the event, so a listener that asks for currentPage() gets the new page.
    currentPage_ = page;
    onPageChanged.Invoke(page);
}

void PageScrollRect::Start() {
    // Start on the page the content shows.
    currentPage_ = targetPage_ = NearestPage();
}

void PageScrollRect::GoToPage(int page, bool animate) {
    int count = pageCount();
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    targetPage_ = page;
    StopMovement();
    snapVelocity_ = 0;
    if (animate) {
        snapping_ = true;
    } else {
        snapping_ = false;
        if (RectTransform* c = content.get())
            c->SetAnchoredPosition({TargetFor(page), c->anchoredPosition().y});
    }
    // Comes last, so a listener that calls GoToPage itself is not overridden by the rest of this
    // call.
    SetPage(page);
}

void PageScrollRect::OnBeginDrag(PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    snapping_ = false;
    // If a snap was under way, this is the page it was heading for, not the one it had reached.
    pageAtDragStart_ = currentPage_;
}

void PageScrollRect::OnEndDrag(PointerEventData& data) {
    // Read before the base handler runs, since that may change dragging_.
    bool wasDragging = dragging_;
    ScrollRect::OnEndDrag(data);
    if (!wasDragging) return;
    int count = pageCount();
    if (count == 0) return;
    // A swipe turns a page only if the drag has not already done so. From page 2 a fast swipe left
    // goes to 3, and if page 3 is already nearest it stays at 3. GoToPage clamps a step past
    // either end.
    int page = NearestPage();
    // Content moving left (negative speed) brings the next page in.
    if (velocity_.x < -swipeVelocityThreshold && page <= pageAtDragStart_) page = pageAtDragStart_ + 1;
    if (velocity_.x > swipeVelocityThreshold && page >= pageAtDragStart_) page = pageAtDragStart_ - 1;
    GoToPage(page, true);
}

void PageScrollRect::UpdateMovement(float dt) {
    RectTransform* c = content.get();
    if (dragging_ || !c) return;
    if (!snapping_) {
        ScrollRect::UpdateMovement(dt);
        return;
    }
    // Worked out again at each step, so the snap follows pages that move or resize meanwhile.
    float target = TargetFor(targetPage_);
    Vector2 position = c->anchoredPosition();
    float x = position.x;
    // A critically damped approach, finished off once within half a pixel.
    float omega = 2.f / std::max(0.0001f, snapTime);
    float k = omega * dt;
    // Approximates exp(-k) and stays below 1 for any positive step, so a long frame does not
    // overshoot wildly. From rest, 100 away, with snapTime 0.12 and dt 0.016, k is about 0.27,
    // decay about 0.77 and the remaining distance about 97.
    float decay = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = x - target;
    float temp = (snapVelocity_ + omega * change) * dt;
    snapVelocity_ = (snapVelocity_ - omega * temp) * decay;
    x = target + (change + temp) * decay;
    if (std::fabs(x - target) < 0.5f) {
        x = target;
        snapping_ = false;
        snapVelocity_ = 0;
    }
    c->SetAnchoredPosition({x, position.y});
    // Leaves no release speed for the base movement to pick up once the snap is over.
    velocity_ = {};
}

}  // namespace engine
