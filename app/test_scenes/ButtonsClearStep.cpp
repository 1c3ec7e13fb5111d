#include "app/test_scenes/ButtonsClearStep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/DeviceViews.h"

namespace {

using engine::Rect;

Rect Bounds(const engine::RectTransform& rect) {
    engine::Vector2 c[4];
    rect.GetWorldCorners(c);
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What of a button can be seen and pressed: its rectangle cut by the masks (scroll views) above it.
Rect PressableArea(engine::Button& button) {
    Rect area = Bounds(*engine::ui::GetRectTransform(button.gameObject()));
    for (engine::Transform* t = button.transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<engine::RectMask2D>())
            if (auto* mask = engine::ui::GetRectTransform(t->gameObject()))
                area = Intersect(area, Bounds(*mask));
    return area;
}

// A backdrop that closes its window wherever it is tapped stays pressable around any ad.
bool TapAnywhere(const Rect& area) {
    return area.width >= 1080 * 0.9f && area.height >= 1920 * 0.9f;
}

// Whether a press at the button's centre reaches it: one under a popup's shade or an end screen is not
// the player's to press.
bool OnTop(engine::Button& button) {
    engine::GameObject* hit = engine::EventSystem::ElementUnderPoint(
        engine::ui::GetRectTransform(button.gameObject())->ScreenCenter());
    return hit && (hit == button.gameObject() || hit->transform()->IsChildOf(button.transform()));
}

bool Meet(const Rect& a, const Rect& b) {
    const Rect overlap = Intersect(a, b);
    return overlap.width > 0.5f && overlap.height > 0.5f;
}

std::string RectText(const Rect& r) {
    return "(y " + std::to_string(r.y) + " to " + std::to_string(r.yMax()) + ")";
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

// Ads on screen stand apart: an MREC half under an enlarged banner is seen by no one. A banner wholly
// under a newer one at the same edge (the kept strip under the enlarged view) is simply not seen.
std::string FirstAdUnderAnother(const std::vector<Rect>& ads) {
    for (size_t i = 0; i < ads.size(); ++i)
        for (size_t j = i + 1; j < ads.size(); ++j)
            if (Meet(ads[i], ads[j]) && !Within(ads[i], ads[j]) && !Within(ads[j], ads[i]))
                return "an ad " + RectText(ads[i]) + " meets another ad " + RectText(ads[j]);
    return {};
}

std::string FirstButtonUnderAnAd() {
    const std::vector<Rect> ads = platform::device_views::ShownRects();
    if (std::string under = FirstAdUnderAnother(ads); !under.empty()) return under;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
                if (!button->IsInteractable() || !OnTop(*button)) continue;
                const Rect area = PressableArea(*button);
                if (area.width <= 0 || area.height <= 0 || TapAnywhere(area)) continue;
                for (const Rect& ad : ads)
                    if (Meet(area, ad))
                        return button->transform()->HierarchyPath() + " " + RectText(area) +
                               " meets an ad reaching y " + std::to_string(ad.yMax());
            }
        }
    }
    return {};
}

}  // namespace

void RegisterButtonsClearStep() {
    engine::ScriptSteps::Register("expect_buttons_clear", [](const engine::ScriptLine&, std::string&) {
        return engine::StepTick([] {
            const std::string under = FirstButtonUnderAnAd();
            return under.empty() ? engine::StepResult::Ok() : engine::StepResult::Fail(under);
        });
    });
}
