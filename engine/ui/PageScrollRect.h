#pragma once
// A horizontal scroll view of pages (the content's active children, left to right) that snaps to a
// page when released: a quick swipe turns one page in its direction, a slow drag settles on the page
// nearest the view's centre. onPageChanged reports the new page as soon as it is chosen.
#include "engine/ui/ScrollRect.h"

namespace engine {

class PageScrollRect : public ScrollRect {
public:
    PageScrollRect();
    Event<int> onPageChanged;
    // Release speed (reference px per second) above which a swipe turns the page.
    float swipeVelocityThreshold = 500;
    // Smoothing time of the snap, in seconds.
    float snapTime = 0.12f;

    int currentPage() const { return currentPage_; }
    int pageCount() const;
    void GoToPage(int page, bool animate = true);
    bool isSnapping() const { return snapping_; }

    void Start() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void UpdateMovement(float dt) override;

private:
    std::vector<RectTransform*> Pages() const;
    // The content's anchored x that centres a page in the view.
    float TargetFor(int page);
    int NearestPage();
    void SetPage(int page);
    int currentPage_ = 0;
    int pageAtDragStart_ = 0;
    int targetPage_ = 0;
    bool snapping_ = false;
    float snapVelocity_ = 0;
};

// The name some screens know it by.
using HorizontalScrollSnap = PageScrollRect;

}  // namespace engine
