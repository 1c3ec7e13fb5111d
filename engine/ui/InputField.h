#pragma once
// A one-line text field. A click focuses it (keyboard focus through the EventSystem); while focused
// it takes typed text, Backspace removes the last character and Return ends the edit. A press on
// anything else also ends the edit. characterLimit counts Unicode code points, so "é" is one.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;  // shows the text
    Ref<Text> placeholder;    // shown while the text is empty
    int characterLimit = 0;   // 0: no limit
    // While focused the label shows a caret after the text, blinking every half second of real time.
    bool showCaret = true;
    static constexpr const char* kCaret = "|";
    static constexpr double kCaretBlinkSeconds = 0.5;
    // Raised when a typed character is refused because the text is at characterLimit.
    Event<> onLimitReached;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; calls onValueChanged when the text changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    bool isCaretShown() const { return focused_ && caretOn_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Apply(const std::string& value, bool notify);
    void Type(const std::string& typed);
    void EndEdit();
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
    bool caretOn_ = false;
};

}  // namespace engine
