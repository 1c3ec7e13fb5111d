#pragma once
// How the table's views follow their models: a button runs its command and can be pressed only while
// the command can run, a toggle shows a property and writes the player's change back, a label shows a
// number, an object shows while a property is true. Each returns the model-side subscription; the
// control-side listeners belong to `owner` and go with it.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/cards_blocks/solitaire/Reactive.h"

namespace view_bindings {

template <class Command>
Disposable BindToButton(const engine::Object* owner, Command& command, engine::Button* button) {
    if (!button) return {};
    button->onClick.AddListener(owner, [&command] { command.Execute(); });
    engine::Ref<engine::Button> target = button;
    return command.CanExecute.Subscribe([target](const bool& canExecute) {
        if (engine::Button* live = target.get()) live->SetInteractable(canExecute);
    });
}

inline Disposable BindToToggle(const engine::Object* owner, ReactiveProperty<bool>& property,
                               engine::Toggle* toggle) {
    if (!toggle) return {};
    toggle->onValueChanged.AddListener(owner, [&property](bool isOn) { property = isOn; });
    engine::Ref<engine::Toggle> target = toggle;
    return property.Subscribe([target](const bool& value) {
        if (engine::Toggle* live = target.get()) live->SetIsOnWithoutNotify(value);
    });
}

inline Disposable BindToText(ReactiveProperty<int>& property, engine::Text* label) {
    if (!label) return {};
    engine::Ref<engine::Text> target = label;
    return property.Subscribe([target](const int& value) {
        if (engine::Text* live = target.get()) live->text = std::to_string(value);
    });
}

inline Disposable BindToActive(ReactiveProperty<bool>& property, engine::GameObject* object) {
    if (!object) return {};
    engine::Ref<engine::GameObject> target = object;
    return property.Subscribe([target](const bool& value) {
        if (engine::GameObject* live = target.get()) live->SetActive(value);
    });
}

}  // namespace view_bindings
