/*
 * Builds float tweens for a graphic's alpha, an image's fill and a rect's anchored x or y. Each
 * reads and writes the live property through the pointer it was given, so that must not be null.
 */
#include "lobby/top_bar/UiTweens.h"

namespace UiTweens {

engine::Tween DOFade(engine::Graphic* graphic, float alpha, float duration) {
    return engine::Tweens::To<float>(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha,
        duration);
}

engine::Tween DOFillAmount(engine::Image* image, float fill, float duration) {
    return engine::Tweens::To<float>(
        image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, fill,
        duration);
}

engine::Tween DOAnchorPosX(engine::RectTransform* rect, float x, float duration) {
    return engine::Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float value) {
            // The y is read afresh at each step, so an x tween and a y tween can run on one rect
            // together.
            rect->SetAnchoredPosition({value, rect->anchoredPosition().y});
        },
        x, duration);
}

engine::Tween DOAnchorPosY(engine::RectTransform* rect, float y, float duration) {
    return engine::Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float value) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, value});
        },
        y, duration);
}

}  // namespace UiTweens
