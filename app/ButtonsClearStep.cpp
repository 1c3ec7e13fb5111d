#include "app/ButtonsClearStep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "platform/ads/DeviceViews.h"

namespace {

using engine::Rect;
using engine::Vector2;

constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

Rect Bounds(const engine::RectTransform& rect) {
    Vector2 c[4];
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

bool Meet(const Rect& a, const Rect& b) {
    const Rect overlap = Intersect(a, b);
    return overlap.width > 0.5f && overlap.height > 0.5f;
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}

std::string RectText(const Rect& r) {
    return "(y " + std::to_string(static_cast<int>(r.y)) + " to " +
           std::to_string(static_cast<int>(r.yMax())) + ")";
}

// A screen-sized element (a popup's shade, a whole screen) hides what lies under it: those buttons are
// not on show, they are not the player's to press.
bool Covers(engine::GameObject* element) {
    const engine::RectTransform* rect = engine::ui::GetRectTransform(element);
    if (!rect) return false;
    const Rect area = Bounds(*rect);
    return area.width >= kCanvasWidth * 0.9f && area.height >= kCanvasHeight * 0.9f;
}

// What of a button can be seen and pressed: its rectangle cut by the masks (scroll views) above it.
// `scrolled` tells whether a mask cut it: a list's rows run on under the list's edges by design.
Rect PressableArea(engine::Button& button, bool& scrolled) {
    Rect area = Bounds(*engine::ui::GetRectTransform(button.gameObject()));
    scrolled = false;
    for (engine::Transform* t = button.transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<engine::RectMask2D>())
            if (auto* mask = engine::ui::GetRectTransform(t->gameObject())) {
                area = Intersect(area, Bounds(*mask));
                scrolled = true;
            }
    return Intersect(area, {0, 0, kCanvasWidth, kCanvasHeight});
}

bool IsOwn(engine::GameObject* hit, engine::Button& button) {
    return hit && (hit == button.gameObject() || hit->transform()->IsChildOf(button.transform()));
}

// Points spread over the area, a little in from its edges (rounded corners, outlines).
std::vector<Vector2> Samples(const Rect& area) {
    std::vector<Vector2> points;
    const float insetX = std::min(area.width * 0.1f, 12.f), insetY = std::min(area.height * 0.1f, 12.f);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            points.push_back({area.x + insetX + (area.width - 2 * insetX) * i / 4.f,
                              area.y + insetY + (area.height - 2 * insetY) * j / 2.f});
    return points;
}

// Ads on screen stand apart: an MREC half under an enlarged banner is seen by no one. A banner wholly
// under a newer one at the same edge is simply not seen.
std::string FirstAdUnderAnother(const std::vector<Rect>& ads) {
    for (size_t i = 0; i < ads.size(); ++i)
        for (size_t j = i + 1; j < ads.size(); ++j)
            if (Meet(ads[i], ads[j]) && !Within(ads[i], ads[j]) && !Within(ads[j], ads[i]))
                return "an ad " + RectText(ads[i]) + " meets another ad " + RectText(ads[j]);
    return {};
}

// What stands in a button's way, empty when nothing does (or when the button is not on show).
std::string CoverOf(engine::Button& button, const std::vector<Rect>& ads, const Rect& open) {
    bool scrolled = false;
    Rect area = PressableArea(button, scrolled);
    if (area.width <= 0.5f || area.height <= 0.5f) return {};
    // A backdrop that goes on wherever it is tapped stays pressable around any ad.
    if (area.width >= kCanvasWidth * 0.9f && area.height >= kCanvasHeight * 0.9f) return {};
    const std::string name = button.transform()->HierarchyPath() + " " + RectText(area);
    // The open banner lies over the lower screen until the player collapses it: what it wholly hides
    // is not on show, and a list's rows run on under it as under the list's edge. A fixed button it
    // cuts is half under an ad, and a press on its visible part lands on either.
    if (open.height > 0 && Meet(area, open)) {
        if (Within(area, open)) return {};
        if (scrolled) {
            const float top = open.yMax();
            if (area.yMax() <= top) return {};
            area = {area.x, std::max(area.y, top), area.width, area.yMax() - std::max(area.y, top)};
        } else {
            return name + " is cut by the open banner reaching y " +
                   std::to_string(static_cast<int>(open.yMax()));
        }
    }
    // Under a screen or a popup's shade: not on show (the popup's own card over part of it included).
    // Otherwise whatever else is drawn over part of it stands in its way.
    std::string coveredBy;
    for (const Vector2& point : Samples(area)) {
        // What lies over the button at this point, topmost first, down to the button itself.
        std::string over;
        for (const engine::RaycastResult& hit :
             engine::EventSystem::RaycastAll(engine::UISystem::CanvasToScreen(point))) {
            if (!hit.gameObject || IsOwn(hit.gameObject, button)) break;
            if (Covers(hit.gameObject)) return {};
            if (over.empty()) over = hit.gameObject->transform()->HierarchyPath();
        }
        if (coveredBy.empty()) coveredBy = over;
    }
    if (!coveredBy.empty()) return name + " is covered by " + coveredBy;
    for (const Rect& ad : ads)
        if (ad.height > 0 && !(open.height > 0 && Within(ad, open)) && Meet(area, ad))
            return name + " meets an ad reaching y " + std::to_string(static_cast<int>(ad.yMax()));
    return {};
}

std::vector<std::string> CoveredButtons() {
    std::vector<std::string> found;
    const std::vector<Rect> ads = platform::device_views::ShownRects();
    if (std::string under = FirstAdUnderAnother(ads); !under.empty()) found.push_back(under);
    const Rect open = platform::device_views::OpenBannerRect();
    // Every active button, in any scene or kept across loads (the popups that create themselves).
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        if (std::string cover = CoverOf(*button, ads, open); !cover.empty()) found.push_back(cover);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::vector<std::string> ButtonsInTheWay() {
    return CoveredButtons();
}

void RegisterButtonsClearStep() {
    engine::ScriptSteps::Register("expect_buttons_clear", [](const engine::ScriptLine&, std::string&) {
        return engine::StepTick([] {
            const std::vector<std::string> found = CoveredButtons();
            if (found.empty()) return engine::StepResult::Ok();
            std::string text = std::to_string(found.size()) + " button(s) not clear:";
            for (const std::string& one : found) text += "\n  " + one;
            return engine::StepResult::Fail(text);
        });
    });
}
