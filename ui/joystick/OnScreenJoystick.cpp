/*
 * Turns the presses and drags of one pointer into a stick value. OnPointerDown grabs the stick and
 * notes the pointer's id; after that Follow sets the value and the knob together for that pointer
 * alone, until Release clears them. UiBuild::Joystick makes the area, base and knob and links them
 * to the component on the area.
 */
#include "ui/joystick/OnScreenJoystick.h"

#include "ui/UiBuild.h"

void OnScreenJoystick::Show(bool shown) {
    if (!shown) Release();
    gameObject()->SetActive(shown);
}

void OnScreenJoystick::SetInteractable(bool interactable) {
    SetEnabled(interactable);  // disabling releases (OnDisable) and the event system skips it
}

void OnScreenJoystick::OnPointerDown(engine::PointerEventData& data) {
    // A second finger is ignored while the first holds the stick, so it cannot take over the id.
    if (!isActiveAndEnabled() || held_) return;
    held_ = true;
    pointerId_ = data.pointerId;
    Follow(data.position);
}

void OnScreenJoystick::OnInitializePotentialDrag(engine::PointerEventData& data) {
    data.useDragThreshold = false;  // the knob follows the finger from the first pixel
}

void OnScreenJoystick::OnDrag(engine::PointerEventData& data) {
    // A drag that began on a button in the area reaches here too: only the grabbing press steers.
    if (held_ && data.pointerId == pointerId_) Follow(data.position);
}

void OnScreenJoystick::OnPointerUp(engine::PointerEventData& data) {
    if (held_ && data.pointerId == pointerId_) Release();
}

void OnScreenJoystick::Follow(engine::Vector2 screenPoint) {
    engine::RectTransform* rest = base.get();
    engine::Vector2 local;
    // When the point cannot be used, value and knob stay as they were, though the press still
    // holds the stick. The radius test also keeps the division below from a zero.
    if (!rest || radius <= 0 || !rest->ScreenPointToLocal(screenPoint, local)) return;
    engine::Vector2 offset = local - rest->rect().center();
    float length = offset.Length();
    // With radius 150, an offset of (300, 0) is scaled by 150 / 300 to (150, 0) and reads as (1,
    // 0); (75, 0) is left as it is and reads as (0.5, 0).
    if (length > radius) offset = offset * (radius / length);
    value_ = offset / radius;
    if (value_.Length() > 1) value_ = value_ / value_.Length();  // rounding never reads past 1
    if (knob) knob->SetAnchoredPosition(offset);
}

// May run with nothing held, for instance on a pause; it then only writes the resting values
// again.
void OnScreenJoystick::Release() {
    held_ = false;
    pointerId_ = -1;
    value_ = {};
    if (knob) knob->SetAnchoredPosition({});
}

namespace UiBuild {

OnScreenJoystick* Joystick(const std::string& name, engine::Transform* parent, const JoystickDef& def) {
    engine::GameObject* area =
        Placed(name, parent, {.anchor = def.anchor, .size = def.size, .offset = def.offset});
    AddImage(area, engine::Color{0, 0, 0, 0});  // invisible, but it takes the presses
    engine::Image* base = Panel("Base", area->transform(),
                                {.size = {def.baseDiameter, def.baseDiameter},
                                 .color = def.baseColor,
                                 .shape = engine::Image::Shape::Circle});
    base->raycastTarget = false;
    engine::Image* knob = Panel("Knob", base->transform(),
                                {.size = {def.knobDiameter, def.knobDiameter},
                                 .color = def.knobColor,
                                 .shape = engine::Image::Shape::Circle});
    knob->raycastTarget = false;
    auto* stick = area->AddComponent<OnScreenJoystick>();
    stick->base = engine::ui::GetRectTransform(base->gameObject());
    stick->knob = engine::ui::GetRectTransform(knob->gameObject());
    // At full tilt the knob's centre lies on the base's edge: a base of 300 gives a travel of 150.
    stick->radius = def.baseDiameter / 2;
    return stick;
}

}  // namespace UiBuild
