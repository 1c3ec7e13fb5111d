#pragma once
// The settings popup of the UI root, built closed.
namespace engine {
class Transform;
}
class UISetting;

UISetting* BuildSettingPopup(engine::Transform* parent);
