#pragma once
// Tweens of UI values: a graphic's alpha, an image's fill and a rect's anchored position. Each targets
// its component, so it dies with it and Tweens::Kill(component) stops it.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween DOFade(Graphic* graphic, float alpha, float duration);
Tween DOFillAmount(Image* image, float fill, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 position, float duration);
Tween DOAnchorPosX(RectTransform* rect, float x, float duration);
Tween DOAnchorPosY(RectTransform* rect, float y, float duration);
// Towards the anchored position while hopping `count` times `power` reference px high.
Tween DOJumpAnchorPos(RectTransform* rect, Vector2 end, float power, int count, float duration);

}  // namespace engine
