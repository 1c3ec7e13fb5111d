#include "lobby/popups/PopupCard.h"

#include <algorithm>

#include "engine/tween/TweenAnimation.h"

namespace PopupCard {

Built Make(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize) {
    engine::GameObject* screen = UiBuild::Stretched(name, parent);
    screen->SetActive(false);  // every screen starts closed
    UiBuild::Backdrop("Shade", screen->transform(), UiBuild::Colors::kShade);
    // Cards sit above the middle: an enlarged bottom banner covers the lowest third of the screen, and
    // the card's buttons must stay reachable under it.
    const float bottomClear = 680;
    const float lift = std::max(0.f, bottomClear - (1920 - cardSize.y) / 2);
    engine::Image* card =
        UiBuild::Panel("Card", screen->transform(),
                       {.size = cardSize, .offset = {0, lift}, .color = UiBuild::Colors::kPanel});
    card->cornerRadius = 48;
    auto* pop = card->gameObject()->AddComponent<engine::TweenAnimation>();
    pop->kind = engine::TweenAnimationKind::Scale;
    pop->from = {0.8f, 0.8f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    pop->ease = engine::Ease::OutBack;
    return {screen, card};
}

}  // namespace PopupCard
