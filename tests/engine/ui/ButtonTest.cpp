/*
 * Presses and taps a button on a test canvas and checks its click listeners, tint, press scale and
 * willingness to interact. The fixture builds a canvas, an image and the button on it, and tests
 * drive input through helpers inherited from UiTest. Colours are read from what the UI system
 * draws into a recording painter, since the tint leaves the image's own colour alone. Canvas
 * groups are covered by a table of changes that build on one another and so must keep their order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        go = MakeImage("Play", canvas, 100, 100, 200, 100);
        button = go->AddComponent<Button>();
    }
    // Draws the UI into a fresh painter and gives the colour of the first quad, which is the
    // button's image as long as the canvas holds no other graphic. With no quad drawn it gives the
    // clear colour instead of indexing an empty list.
    Color DrawnColour() {
        RecordingPainter painter;
        UISystem::Draw(painter);
        auto quads = painter.OfKind(PaintCall::Kind::Quad);
        return quads.empty() ? Color::clear() : quads[0].color;
    }
    GameObject* go = nullptr;
    Button* button = nullptr;
    // The middle of the image: 100 + 200 / 2 across and 100 + 100 / 2 down its height.
    const Vector2 centre{200, 150};
};

TEST_F(ButtonTest, ListenerIdsLetOneHandlerBeReplaced) {
    std::vector<std::string> calls;
    int first = button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    button->onClick.RemoveListener(first);
    // A new listener goes to the end of the list, so it is called after the second one and does
    // not take the place of the one removed.
    button->onClick.AddListener([&] { calls.push_back("replacement"); });
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "replacement"}));

    calls.clear();
    button->onClick.RemoveAllListeners();
    Tap(centre);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, AListenerMayChangeTheListenersWhileCalled) {
    int calls = 0;
    button->onClick.AddListener([&] {
        ++calls;
        // The listener removes itself while it runs and adds another. If the current click also
        // called the newcomer, the first tap would count 101 and not 1.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { calls += 100; });
    });
    Tap(centre);
    EXPECT_EQ(calls, 1) << "the new listener waits for the next click";
    Tap(centre);
    EXPECT_EQ(calls, 101);
}

TEST_F(ButtonTest, TintsItsGraphicWhilePressedAndWhenDisabled) {
    // The image is made white so that the drawn colour can be compared directly with the button's
    // tints.
    go->GetComponent<Image>()->color = {1, 1, 1, 1};
    EXPECT_EQ(DrawnColour(), button->colors.normalColor);
    Press(centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(DrawnColour(), button->colors.pressedColor);
    Release(centre);
    EXPECT_EQ(DrawnColour(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(DrawnColour(), button->colors.disabledColor);
    EXPECT_EQ(go->GetComponent<Image>()->color, Color::white()) << "the authored colour is untouched";
}

TEST_F(ButtonTest, ScalesOnPressOnlyWhenAskedTo) {
    Press(centre);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
    Release(centre);

    button->scaleOnPress = true;
    button->pressedScale = 0.9f;
    // Starting from 2 shows that the pressed scale multiplies the object's own: 2 * 0.9 = 1.8. The
    // release has to bring back exactly 2, not a scale of one.
    go->transform()->SetLocalScale({2, 2, 1});
    Press(centre);
    EXPECT_NEAR(go->transform()->localScale().x, 1.8f, 1e-5f);
    Release(centre);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 1}));
}

// The groups above a button are looked up again only when groups come and go or the hierarchy
// changes, and their settings are read live: every change below tells at once, without a frame.
TEST_F(ButtonTest, CanvasGroupsAboveDecideAtOnceAsTheyChange) {
    GameObject* canvas = go->transform()->parent()->gameObject();
    // The panel lies under the canvas, so a button moved beneath it has the canvas's group two
    // levels up, not on its direct parent.
    GameObject* panel = ui::CreateUIObject("Panel", canvas->transform());
    // The second row fills this in and later rows use it through their reference captures, so the
    // table cannot be reordered.
    CanvasGroup* group = nullptr;
    // A change to make and whether the button should accept interaction right after it, given all
    // the changes before.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool interactable;
    } cases[] = {
        {"no group yet", [] {}, true},
        {"a closed group added above", [&] { (group = canvas->AddComponent<CanvasGroup>())->interactable = false; },
         false},
        {"the group opened", [&] { group->interactable = true; }, true},
        {"the group closed again", [&] { group->interactable = false; }, false},
        {"the group disabled", [&] { group->SetEnabled(false); }, true},
        {"the group enabled", [&] { group->SetEnabled(true); }, false},
        {"moved out from under it", [&] { go->transform()->SetParent(nullptr); }, true},
        {"moved back under it", [&] { go->transform()->SetParent(panel->transform()); }, false},
        {"the group destroyed", [&] { Destroy(group); }, true},
        {"a closed group on the button itself",
         [&] { go->AddComponent<CanvasGroup>()->interactable = false; }, false},
    };
    for (const Case& c : cases) {
        c.apply();
        // The button's own answer and the static query on its object are both checked after each
        // change, so the two must agree. In the last row the canvas's group is already destroyed,
        // so the refusal comes from the group on the button itself.
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.change;
        EXPECT_EQ(CanvasGroup::AllowsInteraction(go), c.interactable) << c.change;
    }
}

}  // namespace
}  // namespace engine::testing
