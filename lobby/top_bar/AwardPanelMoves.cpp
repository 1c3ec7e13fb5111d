/*
 * Tweens shared by the award panels: a sliding holder, a fading amount label and a set of icons
 * that pop up and then fly to a target. The caller decides the order and the timing; the functions
 * keep no state of their own and pass it through the slide handle and the icons' active flags.
 * PopInMovingIcons has to run before FlyMovingIconsIn, which moves only icons that are active.
 * Earlier tweens are killed before a label is shown or an icon is moved, so two never pull at the
 * same value.
 */
#include "lobby/top_bar/AwardPanelMoves.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace AwardPanelMoves {

void SlideAnchorX(engine::Tween& slide, engine::RectTransform* holder, float x, float seconds,
                  engine::Ease ease, std::function<void()> done) {
    if (!holder) {
        if (done) done();
        return;
    }
    // Killed while the handle still names the old slide; once overwritten, nothing here could stop
    // it from moving the holder.
    slide.Kill();
    slide = engine::DOAnchorPosX(holder, x, seconds).SetEase(ease);
    if (done) slide.OnComplete(std::move(done));
}

void ShowAddedLabel(engine::Text* label, engine::Image* icon, const std::string& text, float shownY,
                    float seconds) {
    if (!label) return;
    // A fade-out may still be running from HideAddedLabel, and its ending would switch the label
    // off again.
    engine::Tweens::Kill(label);
    auto* rect = engine::ui::GetRectTransform(label->gameObject());
    engine::Tweens::Kill(rect);
    label->color = {1, 1, 1, 0};
    label->text = text;
    label->gameObject()->SetActive(true);
    engine::DOFade(label, 1, seconds).SetEase(engine::Ease::OutQuad);
    if (icon) {
        engine::Tweens::Kill(icon);
        icon->color = {1, 1, 1, 0};
        engine::DOFade(icon, 1, seconds).SetEase(engine::Ease::OutQuad);
    }
    if (rect) engine::DOAnchorPosY(rect, shownY, seconds).SetEase(engine::Ease::OutBack);
}

void HideAddedLabel(engine::Text* label, engine::Image* icon, float restY, float seconds) {
    if (!label) return;
    engine::Ref<engine::Text> fading(label);
    if (icon) engine::DOFade(icon, 0, seconds).SetEase(engine::Ease::OutQuad);
    engine::DOFade(label, 0, seconds).SetEase(engine::Ease::OutQuad).OnComplete([fading, restY] {
        // The label may have been destroyed during the fade, so the Ref is tested first.
        if (!fading) return;
        fading->gameObject()->SetActive(false);
        if (auto* rect = engine::ui::GetRectTransform(fading->gameObject()))
            rect->SetAnchoredPosition({rect->anchoredPosition().x, restY});
    });
}

void PopInMovingIcons(const std::vector<engine::Ref<engine::Transform>>& icons,
                      const std::vector<engine::Ref<engine::Transform>>& places, float amount,
                      float popSeconds, float stepSeconds) {
    const int count = static_cast<int>(icons.size());
    for (int i = 0; i < count; ++i) {
        engine::Transform* icon = icons[i].get();
        if (!icon) continue;
        engine::Tweens::Kill(icon);
        // A fraction counts as one more icon: amount 2.5 lets icons 0, 1 and 2 take part, amount 0
        // none.
        const bool takesPart = static_cast<float>(i) < amount || amount >= static_cast<float>(count);
        engine::Transform* place = i < static_cast<int>(places.size()) ? places[i].get() : nullptr;
        if (!takesPart || !place) {
            icon->gameObject()->SetActive(false);
            continue;
        }
        icon->SetPosition(place->position());
        icon->SetRotation(place->rotation());
        icon->SetLocalScale({0, 0, 1});
        icon->gameObject()->SetActive(true);
        // The pops start together and differ only in length: with 0.3 and 0.05 seconds, icon 4
        // takes 0.5.
        engine::DOScale(icon, 1.f, popSeconds + stepSeconds * i).SetEase(engine::Ease::OutBack);
    }
}

void FlyMovingIconsIn(const std::vector<engine::Ref<engine::Transform>>& icons, engine::Vector3 target,
                      float popSeconds, float stepSeconds, const std::function<void()>& landed) {
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::Transform* icon = icons[i].get();
        // The active flag is the record of which icons popped in.
        if (!icon || !icon->gameObject()->activeSelf()) continue;
        // A pop still under way is cut short, so the full scale has to be set by hand below.
        engine::Tweens::Kill(icon);
        const float seconds = popSeconds + stepSeconds * static_cast<float>(i);
        icon->SetLocalScale({1, 1, 1});
        engine::DOLocalRotate(icon, engine::Vector3::zero(), seconds).SetEase(engine::Ease::InQuad);
        engine::Ref<engine::Transform> flying(icon);
        engine::DOMove(icon, target, seconds).SetEase(engine::Ease::InQuad).OnComplete([flying, landed] {
            if (flying) flying->gameObject()->SetActive(false);
            // Called once for each icon that arrives, not once for the whole flight.
            if (landed) landed();
        });
    }
}

}  // namespace AwardPanelMoves
