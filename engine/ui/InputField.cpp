/*
 * Takes typed characters while selected and keeps the label, placeholder and listeners in step
 * with the stored text. Text changes go through Apply, and edits finish through EndEdit, which
 * alone clears focused_. Update checks the selection first, so a field that lost it takes no more
 * input.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::Start() {
    UpdateLabel();
}

void InputField::SetText(const std::string& value) {
    Apply(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Apply(value, false);
}

// Cleaning and cutting come before the comparison, so input that ends up as the present text
// raises no event. Text and label are updated first, so listeners see the new state.
void InputField::Apply(const std::string& value, bool notify) {
    std::string clean = utf8::Sanitize(value);
    if (characterLimit > 0) clean = utf8::Truncate(clean, static_cast<size_t>(characterLimit));
    if (clean == text_) return;
    text_ = clean;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::SetSelectedGameObject(gameObject());
    focused_ = true;
    caretOn_ = true;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The selection is cleared only while it is still this field, so another object's selection
    // survives.
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    EndEdit();
}

void InputField::EndEdit() {
    focused_ = false;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled()) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (EventSystem::currentSelectedGameObject() != gameObject() || !IsInteractable()) {
        EndEdit();  // focus moved elsewhere
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) Type(typed);
    // Return, or a listener, may have ended the edit during Type.
    if (!focused_) return;
    // At 1.3 seconds the remainder is 0.3 and the caret shows; at 1.7 it is 0.7 and the caret
    // hides.
    const bool on = std::fmod(Time::unscaledTime, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (on != caretOn_) {
        caretOn_ = on;
        UpdateLabel();
    }
}

// Edits a copy, so one frame's typing raises onValueChanged at most once. Characters after a
// Return are dropped.
void InputField::Type(const std::string& typed) {
    std::string value = text_;
    size_t count = utf8::CountCodePoints(value);
    for (char32_t cp : utf8::Decode(typed)) {
        if (cp == U'\b') {
            if (!value.empty()) {
                utf8::PopBack(value);
                --count;
            }
        } else if (cp == U'\n' || cp == U'\r') {
            Apply(value, true);
            DeactivateInputField();
            return;
        } else if (cp >= 0x20 && cp != 0x7F) {
            // With a limit of 3 and "ab" stored, typing "cd" keeps c and refuses d. The loop goes
            // on because a later Backspace may make room.
            if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) {
                onLimitReached.Invoke();
                continue;
            }
            value += utf8::Encode(cp);
            ++count;
        }
    }
    Apply(value, true);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        label->supportRichText = false;  // what the player types is shown as typed
        label->text = showCaret && focused_ && caretOn_ ? text_ + kCaret : text_;
    }
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
