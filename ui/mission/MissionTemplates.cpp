/*
 * Builds the mission timer and mission counter widgets in code and offers them as templates.
 * Registering ties each template name to its builder; the instantiate functions then create a
 * template under a parent and return the component found inside it. Both builders follow one path:
 * WidgetObject makes a stretched child with its own sorting canvas, the component goes on that
 * child, and a badge and texts are placed under it, with the texts wired to the component's
 * fields. Registration has to come before the first instantiation.
 */
#include "ui/mission/MissionTemplates.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenLayers.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {
using engine::Vector2;
namespace Colors = UiBuild::Colors;

engine::GameObject* WidgetObject(engine::GameObject& root) {
    // The child takes the root's name, and the component later sits on this child rather than on
    // the root, which is why InstantiateComponent searches the children.
    engine::GameObject* object = UiBuild::Stretched(root.name, root.transform());
    auto* canvas = object->AddComponent<engine::Canvas>();
    // Without the override the canvas would sort with its parent canvas, and the order set below
    // would have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kMissionSortingOrder;
    return object;
}

// A dark rounded badge at the top centre, `fromTop` reference pixels down to its centre. Texts go beside
// it, not into it, so that each field's object sits right under the widget ("MissionTime/txtTime").
constexpr Vector2 kBadgeSize{340, 110};

void Badge(engine::Transform* parent, float fromTop) {
    // The anchor is the parent's top centre and y grows upwards, so the distance is negated. With
    // a height of 110, a distance of 260 puts the badge 205 to 315 pixels below the top and 114
    // puts it at 59 to 169, so the timer's and the counter's badges keep clear of each other.
    engine::Image* badge = UiBuild::Panel(
        "Badge", parent,
        {.anchor = {0.5f, 1.f}, .size = kBadgeSize, .offset = {0, -fromTop}, .color = Theme::kDarkButton});
    // Half of the badge's height of 110, for fully round ends; change it together with kBadgeSize.
    badge->cornerRadius = 55;
    badge->raycastTarget = false;  // the game's taps go through
}

engine::Text* BadgeText(const std::string& name, engine::Transform* parent, const std::string& text,
                        float fromTop, float width, float offsetX, engine::Color color,
                        engine::TextAlign alignment) {
    engine::Text* label = UiBuild::Label(name, parent,
                                         {.text = text,
                                          .anchor = {0.5f, 1.f},
                                          .size = {width, 96},
                                          .offset = {offsetX, -fromTop},
                                          .fontSize = Theme::TextSize::kTitle,
                                          .color = color,
                                          .bold = true,
                                          .alignment = alignment});
    return label;
}

constexpr float kTimeFromTop = 260;
// At the top, between the HUD's corner buttons: lower it would hide the tool swinging over the middle.
constexpr float kCountFromTop = 114;

void BuildMissionTime(engine::GameObject& root) {
    engine::GameObject* object = WidgetObject(root);
    auto* widget = object->AddComponent<MissionTime>();
    Badge(object->transform(), kTimeFromTop);
    widget->txtTime = BadgeText("txtTime", object->transform(), MissionTime::FormatTime(widget->numTime),
                                kTimeFromTop, 300, 0, Colors::kPaper, engine::TextAlign::MiddleCenter);
    // BadgeText has set the title size; the size limit is raised along with the new size so that
    // the two agree.
    widget->txtTime->fontSize = Theme::TextSize::kLarge;
    widget->txtTime->resizeTextMaxSize = static_cast<int>(Theme::TextSize::kLarge);
}

void BuildMissionCount(engine::GameObject& root) {
    engine::GameObject* object = WidgetObject(root);
    auto* widget = object->AddComponent<MissionCount>();
    engine::Transform* t = object->transform();
    Badge(t, kCountFromTop);
    // "3 / 5": the count right-aligned against the target.
    widget->txtNumNowMission = BadgeText("txtNumNowMission", t, "0", kCountFromTop, 150, -78, Colors::kAccent,
                                         engine::TextAlign::MiddleRight);
    // Widths of 150 centred at -78 and 78 cover -153 to -3 and 3 to 153, which leaves a gap of 6
    // in the middle and stays within the badge's 170 to either side.
    widget->txtMission = BadgeText("txtMission", t, "/ 0", kCountFromTop, 150, 78, Colors::kPaper,
                                   engine::TextAlign::MiddleLeft);
    widget->txtNumNowNormal = BadgeText("txtNumNowNormal", t, "0", kCountFromTop, 300, 0, Colors::kAccent,
                                        engine::TextAlign::MiddleCenter);
    // This text spans -150 to 150, across the other two, so it starts hidden;
    // MissionCount::OnlyCount shows it and hides them.
    widget->txtNumNowNormal->gameObject()->SetActive(false);
}

template <class Component>
Component* InstantiateComponent(const char* templateName, engine::Transform* parent) {
    engine::GameObject* root = engine::Templates::Instantiate(templateName, parent);
    // Inactive objects are searched too, so a widget under a hidden parent is still found. The
    // result is null when the template could not be made or holds no such component, so callers
    // have to test it.
    return root ? root->GetComponentInChildren<Component>(true) : nullptr;
}
}  // namespace

void RegisterMissionTemplates() {
    engine::Templates::Register(kMissionTimeTemplate, BuildMissionTime);
    engine::Templates::Register(kMissionCountTemplate, BuildMissionCount);
}

MissionTime* InstantiateMissionTime(engine::Transform* parent) {
    return InstantiateComponent<MissionTime>(kMissionTimeTemplate, parent);
}
MissionCount* InstantiateMissionCount(engine::Transform* parent) {
    return InstantiateComponent<MissionCount>(kMissionCountTemplate, parent);
}
