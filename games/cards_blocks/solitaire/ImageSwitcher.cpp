/*
 * Shows one page of a row at a time and slides between neighbours when the left or right button is
 * clicked. SwitchImage moves the current index, updates the dots, hides pages outside this slide,
 * then moves the new page in and the old one out together. The index changes before the slide
 * ends, so quick clicks build on the newest page.
 */
#include "games/cards_blocks/solitaire/ImageSwitcher.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiBuild.h"

void ImageSwitcher::Start() {
    UiBuild::OnClick(btnRight, this, &ImageSwitcher::OnClickBtnRight);
    UiBuild::OnClick(btnLeft, this, &ImageSwitcher::OnClickBtnLeft);
    for (int i = 0; i < static_cast<int>(imageObjects.size()); ++i)
        if (imageObjects[i]) imageObjects[i]->SetActive(i == currentIndex);
}

void ImageSwitcher::SwitchImage(int direction) {
    const int count = static_cast<int>(imageObjects.size());
    if (count == 0) return;
    const int previous = currentIndex;
    // Every dot gets the second sprite first, then the current page's dot gets the first, so the
    // previous dot needs no tracking.
    for (const auto& dot : imageBottom)
        if (dot) dot->sprite = imgBottom[1];
    // Wraps both ways. With 3 pages, going left from 0 gives (-1 % 3 + 3) % 3 = 2; the added count
    // is needed because % keeps the minus sign in C++.
    currentIndex = ((currentIndex + direction) % count + count) % count;
    if (currentIndex < static_cast<int>(imageBottom.size()) && imageBottom[currentIndex])
        imageBottom[currentIndex]->sprite = imgBottom[0];

    // A positive direction brings the new page in from the positive side and sends the old one off
    // to the negative side.
    const float side = direction > 0 ? sizeImage : -sizeImage;
    engine::GameObject* old = imageObjects[previous].get();
    // A page caught mid-slide by an earlier click goes at once, so only the two of this slide show.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* page = imageObjects[i].get();
        if (!page || i == previous || i == currentIndex) continue;
        if (auto* rect = page->GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rect);
        page->SetActive(false);
    }
    engine::GameObject* shown = imageObjects[currentIndex].get();
    if (shown) {
        shown->SetActive(true);
        if (auto* rect = shown->GetComponent<engine::RectTransform>()) {
            // This page may still be sliding out from an earlier click; that slide would fight the
            // new one and hide the page when it completed.
            engine::Tweens::Kill(rect);
            rect->SetAnchoredPosition({side, kPageY});
            engine::DOAnchorPosX(rect, 0, kSlideSeconds).SetEase(engine::Ease::InOutQuad);
        }
    }
    // With a single page, old and shown are the same object, which must stay visible.
    if (old && old != shown) {
        if (auto* rect = old->GetComponent<engine::RectTransform>()) {
            engine::Tweens::Kill(rect);
            // The callback runs after the slide, when the page may already be destroyed, so it
            // holds a Ref and checks it instead of keeping the raw pointer.
            engine::Ref<engine::GameObject> page(old);
            engine::DOAnchorPosX(rect, -side, kSlideSeconds)
                .SetEase(engine::Ease::InOutQuad)
                .OnComplete([page] {
                    if (engine::GameObject* live = page.get()) live->SetActive(false);
                });
        } else {
            old->SetActive(false);
        }
    }
}
