/*
 * Opens and closes a window by moving its animator between two states, and keeps a backdrop image
 * as the sibling drawn just before it. The backdrop held in m_background ties the steps together:
 * opening creates it, hiding fades it out, and closing destroys it along with the window.
 */
#include "games/cards_blocks/block_puzzle/Popup.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

// An animator in any state but `from` is left alone, so a second Open does not restart the
// animation.
void Popup::PlayIfIn(const char* from, const char* to) {
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->IsInState(from))
        animator->Play(to);
}

void Popup::Open() {
    PlayIfIn("Close", "Open");
    AddBackground();
}

void Popup::AddBackground() {
    if (!createBackground || m_background) return;
    engine::Transform* parent = transform()->parent();
    // A plain image of the colour draws what a 1 x 1 texture of it stretched over the parent would.
    engine::GameObject* backdrop = engine::ui::CreateUIObject(kBackgroundName, parent);
    auto* image = backdrop->AddComponent<engine::Image>();
    // Alpha starts at 0 so that the fade below has a range to run through, up to 0.6 with the
    // default colour.
    image->color = {backgroundColor.r, backgroundColor.g, backgroundColor.b, 0};
    image->raycastTarget = true;
    engine::DOFade(image, backgroundColor.a, kBackgroundInSeconds);
    backdrop->transform()->SetLocalScale({1, 1, 1});
    // Directly behind the popup.
    backdrop->transform()->SetSiblingIndex(transform()->GetSiblingIndex());
    engine::ui::StretchToParent(engine::ui::GetRectTransform(backdrop));
    m_background = backdrop;
}

void Popup::RemoveBackground() {
    if (!m_background) return;
    if (auto* image = m_background->GetComponent<engine::Image>())
        engine::DOFade(image, 0, kBackgroundOutSeconds);
}

void Popup::Close() {
    Hide();
    // The 0.5 s delay outlasts the 0.2 s fade, so the backdrop has gone clear before it is
    // destroyed.
    if (m_background) engine::Destroy(m_background.get(), kDestroySeconds);
    engine::Destroy(gameObject(), kDestroySeconds);
}

void Popup::Hide() {
    PlayIfIn("Open", "Close");
    RemoveBackground();
}

void Popup::Center() {
    if (auto* rect = engine::ui::GetRectTransform(gameObject())) rect->SetAnchoredPosition({0, 0});
}
