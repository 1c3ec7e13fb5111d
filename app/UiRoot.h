#pragma once
// The UI root of the master scene as a template: a canvas object "UiController" (carrying the
// UiController component) under the template's root, with one child per UiController field, named
// after it ("UiRoot/UiController/Loading"), each field wired to its object. The lobby's popups, bars
// and HUDs are built closed, as art-free panels with readable texts.
#include "engine/core/GameObject.h"

class UiController;

inline constexpr const char* kUiRootTemplate = "UiRoot";

void RegisterUiRootTemplate();
// Builds the UI root (the template must be registered) and gives its controller; null when the
// template is missing.
UiController* InstantiateUiRoot(engine::Transform* parent = nullptr);
