/*
 * Drives an InputField with injected taps, text and keys, and checks its text, its label and its
 * events. Type and Key inject input and then run Step, so the effect is in place when they return.
 * A test has to tap the field before typing, because text is taken only while it has focus. The
 * label shows the field's text plus a blinking caret, while text() never holds the caret; checks
 * on a focused label therefore ask isCaretShown first. The last test exercises the utf8 helpers on
 * their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/Utf8.h"

namespace engine::testing {
namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        GameObject* go = MakeImage("Name", canvas, 100, 100, 600, 100);
        field = go->AddComponent<InputField>();
        GameObject* label = ui::CreateUIObject("Text", go->transform());
        ui::StretchToParent(ui::GetRectTransform(label));
        field->textComponent = label->AddComponent<Text>();
        // The label is stretched over the whole field, so it is kept out of hit testing and the
        // tap lands on the field's own image.
        field->textComponent->raycastTarget = false;
        // The lists keep every event in order, so a repeated or surplus event shows up as an extra
        // entry.
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
    }
    void Type(const std::string& text) {
        Input::InjectText(text);
        Step();
    }
    void Key(const std::string& name) {
        // Press and release go in before a single Step, so one call amounts to one key stroke
        // within a frame.
        Input::InjectKey(name, true);
        Input::InjectKey(name, false);
        Step();
    }
    GameObject* canvas = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
    // Inside the field, which spans (100, 100) to (700, 200).
    const Vector2 onField{300, 150};
};

TEST_F(InputFieldTest, LimitCountsCodePointsSoAnAccentedLetterIsOne) {
    field->characterLimit = 5;
    Tap(onField);
    ASSERT_TRUE(field->isFocused());
    // Eleven characters come in as one piece; the first five are kept instead of the whole input
    // being refused.
    Type("héllo wörld");
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(utf8::CountCodePoints(field->text()), 5u);
    EXPECT_EQ(field->text().size(), 6u) << "six bytes, five characters";

    field->characterLimit = 3;
    field->SetText("ééé");
    EXPECT_EQ(field->text(), "ééé");
    Type("a");
    EXPECT_EQ(field->text(), "ééé") << "full";
    field->SetText("éèêë");
    EXPECT_EQ(field->text(), "éèê") << "set text is cut to the limit too";
}

// The three characters take 1, 2 and 3 bytes, so the presses must remove 3, then 2, then 1 byte to
// leave valid text each time.
TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    Tap(onField);
    Type("hé€");
    Key("Backspace");
    EXPECT_EQ(field->text(), "hé");
    Key("Backspace");
    EXPECT_EQ(field->text(), "h");
    Key("Backspace");
    // This press finds the text already empty and raises no change event: the list below has one
    // entry for the typing and three for the deletions.
    Key("Backspace");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"hé€", "hé", "h", ""}));
    EXPECT_EQ(field->textComponent->text, field->isCaretShown() ? InputField::kCaret : "");
}

TEST_F(InputFieldTest, TypingNeedsFocusAndEnterEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Tap(onField);
    // Focus is shared with the event system: the tap also makes the field the selected object.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), field->gameObject());
    Type("Ana");
    EXPECT_EQ(field->textComponent->text,
              std::string("Ana") + (field->isCaretShown() ? InputField::kCaret : ""));
    Key("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->textComponent->text, "Ana") << "no caret once the edit ended";
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
    Type("more");
    EXPECT_EQ(field->text(), "Ana");
}

// While focused the label carries a caret after the text, on and off every half second; at the limit a
// refused letter is signalled (the profile shows why nothing was added).
TEST_F(InputFieldTest, AFocusedFieldShowsABlinkingCaretAndSignalsARefusedLetter) {
    field->characterLimit = 3;
    int refused = 0;
    field->onLimitReached.AddListener([&] { ++refused; });
    EXPECT_FALSE(field->isCaretShown());
    Tap(onField);
    Type("Bob");
    std::vector<bool> seen;
    // Sampling many frames keeps the test independent of the blink's phase when it starts; both
    // states only have to turn up somewhere.
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        seen.push_back(field->isCaretShown());
        EXPECT_EQ(field->textComponent->text,
                  std::string("Bob") + (field->isCaretShown() ? InputField::kCaret : ""));
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), true), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), false), seen.end()) << "it blinks";
    EXPECT_EQ(field->text(), "Bob");
    // Reaching the limit exactly is not a refusal; the signal comes with the next letter that does
    // not fit.
    EXPECT_EQ(refused, 0);
    Type("x");
    EXPECT_EQ(field->text(), "Bob");
    EXPECT_EQ(refused, 1);
    Key("Return");
    EXPECT_EQ(field->textComponent->text, "Bob");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    int clicks = 0;
    MakeImage("Ok", canvas, 100, 500, 200, 100)->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    Tap(onField);
    Type("Bo");
    // The middle of the button. One tap does both jobs: it ends the edit with "Bo" and still
    // counts as a click.
    Tap({200, 550});
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(clicks, 1);
}

TEST(Utf8Test, CodePointHelpers) {
    const std::string mixed = "aé€😀";  // 1, 2, 3 and 4 bytes
    EXPECT_EQ(utf8::CountCodePoints(mixed), 4u);
    EXPECT_EQ(utf8::Truncate(mixed, 2), "aé");
    std::string s = mixed;
    utf8::PopBack(s);
    EXPECT_EQ(s, "aé€");
    utf8::PopBack(s);
    EXPECT_EQ(s, "aé");
    // The literal is split because a hex escape takes every hex digit that follows, and b is one:
    // "\xffb" would be a single escape. The byte ff cannot occur in UTF-8, and c3 opens a two-byte
    // character that never comes.
    EXPECT_EQ(utf8::Sanitize(std::string("a\xff"
                                         "b\xc3")),
              "ab")
        << "malformed bytes are dropped";
    // Decoding and encoding again must give back the same bytes for characters of every length.
    EXPECT_EQ(utf8::Encode(utf8::Decode(mixed)), mixed);
}

}  // namespace
}  // namespace engine::testing
