#pragma once
// The moves the top bar's two award panels (stars and experience) make alike.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace AwardPanelMoves {

// One slide of a panel's holder at a time: a new one replaces the one under way (kept in `slide`),
// whose ending then never runs. Without a holder the ending runs at once.
void SlideAnchorX(engine::Tween& slide, engine::RectTransform* holder, float x, float seconds,
                  engine::Ease ease, std::function<void()> done);

// The "+n" label fades in with its icon and rises to `shownY`; hidden, it fades out and, once gone,
// drops back to `restY` unseen.
void ShowAddedLabel(engine::Text* label, engine::Image* icon, const std::string& text, float shownY,
                    float seconds);
void HideAddedLabel(engine::Text* label, engine::Image* icon, float restY, float seconds);

// Icon i takes part while i < amount (all of them once amount reaches their count): it pops in at
// place i, taking popSeconds + stepSeconds * i. An icon without a place stays hidden.
void PopInMovingIcons(const std::vector<engine::Ref<engine::Transform>>& icons,
                      const std::vector<engine::Ref<engine::Transform>>& places, float amount,
                      float popSeconds, float stepSeconds);
// The icons popped in fly to `target` in the same times, each hiding and calling `landed` as it arrives.
void FlyMovingIconsIn(const std::vector<engine::Ref<engine::Transform>>& icons, engine::Vector3 target,
                      float popSeconds, float stepSeconds, const std::function<void()>& landed);

}  // namespace AwardPanelMoves
