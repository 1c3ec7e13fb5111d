/*
 * Wraps each UI value in a getter and a setter and hands both to Tweens::To or Tweens::Jump, with
 * the component as the tween's target. The lambdas keep the raw component pointer, so they may run
 * only while the component lives.
 */
#include "engine/tween/UiTweens.h"

namespace engine {

Tween DOFade(Graphic* graphic, float alpha, float duration) {
    return Tweens::To<float>(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha,
        duration);
}

Tween DOFillAmount(Image* image, float fill, float duration) {
    return Tweens::To<float>(
        image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, fill,
        duration);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 position, float duration) {
    return Tweens::To<Vector2>(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 value) { rect->SetAnchoredPosition(value); }, position, duration);
}

Tween DOJumpAnchorPos(RectTransform* rect, Vector2 end, float power, int count, float duration) {
    return Tweens::Jump(
        rect,
        [rect] {
            const Vector2 at = rect->anchoredPosition();
            return Vector3{at.x, at.y, 0};
        },
        [rect](Vector3 value) {
            // Jumps are computed in three dimensions; the z added by the getter is dropped again
            // here.
            rect->SetAnchoredPosition({value.x, value.y});
        },
        {end.x, end.y, 0}, power, count, duration);
}

Tween DOAnchorPosX(RectTransform* rect, float x, float duration) {
    return Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float value) {
            // Takes y afresh at each write, so a DOAnchorPosY tween on the same rect can run
            // alongside without either undoing the other.
            rect->SetAnchoredPosition({value, rect->anchoredPosition().y});
        },
        x, duration);
}

Tween DOAnchorPosY(RectTransform* rect, float y, float duration) {
    return Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float value) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, value});
        },
        y, duration);
}

}  // namespace engine
