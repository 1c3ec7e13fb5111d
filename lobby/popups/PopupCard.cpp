#include "lobby/popups/PopupCard.h"

#include <algorithm>

#include "core/sound/ClickSFX.h"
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
    engine::Image* card = UiBuild::Panel("Card", screen->transform(), {0.5f, 0.5f}, cardSize,
                                         UiBuild::Colors::kPanel, {0, lift});
    card->cornerRadius = 48;
    auto* pop = card->gameObject()->AddComponent<engine::TweenAnimation>();
    pop->kind = engine::TweenAnimationKind::Scale;
    pop->from = {0.8f, 0.8f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    pop->ease = engine::Ease::OutBack;
    return {screen, card};
}

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& caption,
                       engine::Vector2 anchor, engine::Vector2 size, engine::Color color) {
    engine::Button* button = UiBuild::LabelledButton(name, parent, caption, anchor, size, color);
    engine::DestroyImmediate(button->GetComponent<ClickSFX>());
    return button;
}

}  // namespace PopupCard
