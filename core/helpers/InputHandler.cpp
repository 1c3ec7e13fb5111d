/*
 * Builds a touch area whose anchors span the parent's corners; the zero size delta and position
 * leave no margin, so the area keeps matching the parent when that is resized.
 */
#include "core/helpers/InputHandler.h"

#include "engine/input/PointerRelay.h"
#include "engine/ui/RectTransform.h"

InputHandler* InputHandler::CreateTouchArea(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, parent);
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    object->AddComponent<engine::PointerRelay>();  // the raycast target; the relay below takes the events
    return object->AddComponent<InputHandler>();
}
