#pragma once
// The on-screen joystick: a touch area with a round base and a knob. A press in the area that no
// button above it takes grabs the stick; the knob then follows the pointer, held within the base's
// radius, and the stick reads as a 2D value of length at most 1 (each axis in [-1, 1]). Releasing,
// disabling or hiding it, and the app's pause, put it back to zero at once. A disabled stick reads
// zero and takes no press. It has no dead zone: a game applies its own.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/Theme.h"

class OnScreenJoystick : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> base;  // its centre is the stick's rest
    engine::Ref<engine::RectTransform> knob;  // a child of the base
    float radius = 150;                       // reference pixels the knob may travel from the centre

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    engine::Vector2 Direction() const { return value_; }
    bool held() const { return held_; }

    // Shown or hidden, and taking presses or not, at run time (either puts it back to zero).
    void Show(bool shown);
    void SetInteractable(bool interactable);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDisable() override { Release(); }
    void OnApplicationPause(bool paused) override {
        if (paused) Release();
    }

private:
    void Follow(engine::Vector2 screenPoint);
    void Release();
    engine::Vector2 value_{};
    bool held_ = false;
    int pointerId_ = -1;
};

namespace UiBuild {

struct JoystickDef {
    engine::Vector2 anchor{0.5f, 0.2f};
    engine::Vector2 size{1080, 700};  // the touch area
    engine::Vector2 offset{};
    float baseDiameter = 300;  // the knob travels half of it
    float knobDiameter = 140;
    engine::Color baseColor{1, 1, 1, 0.25f};
    engine::Color knobColor{1, 1, 1, 0.8f};
};
// The area "<name>", its base "<name>/Base" at the area's centre and the knob "<name>/Base/Knob".
OnScreenJoystick* Joystick(const std::string& name, engine::Transform* parent, const JoystickDef& def);

}  // namespace UiBuild
