#pragma once
// Tweens of UI values the lobby's panels animate: a graphic's alpha, an image's fill and a rect's
// anchored position. Each targets its component, so it dies with it and Tweens::Kill(component) stops it.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UiTweens {

engine::Tween DOFade(engine::Graphic* graphic, float alpha, float duration);
engine::Tween DOFillAmount(engine::Image* image, float fill, float duration);
engine::Tween DOAnchorPosX(engine::RectTransform* rect, float x, float duration);
engine::Tween DOAnchorPosY(engine::RectTransform* rect, float y, float duration);

}  // namespace UiTweens
