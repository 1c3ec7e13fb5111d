// The sprite toggle: which sprite shows when, and which events a change raises in which order.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/UIToggle.h"

namespace {

// Builds a switch by hand and checks that the sprite toggle keeps the image, its own shown state
// and its events in line with the engine toggle. A test calls Make, changes the state through Set,
// a click, a silent setter or the engine toggle itself, then compares the image's sprite name and
// the recorded events. The listeners append to one list, so its order is the order in which the
// events fired.
class UIToggleTest : public UiTest {
protected:
    // A toggle drawn by an image that the scene gave `sceneSprite`, with the sprite toggle beside it,
    // starting in `startsOn`.
    UIToggle* Make(bool startsOn, const std::string& sceneSprite = "scene_sprite") {
        // The scope closes when Make returns, so the listeners are already attached when the
        // components wake, and an event raised then would land in the list.
        engine::BuildScope scene;  // everything wakes wired, as from a scene
        engine::GameObject* object = engine::ui::CreateUIObject("Switch");
        image = object->AddComponent<engine::Image>();
        image->sprite = sceneSprite;
        auto* toggle = object->AddComponent<engine::Toggle>();
        toggle->targetGraphic = image;
        toggle->SetIsOnWithoutNotify(startsOn);
        auto* sprite = object->AddComponent<UIToggle>();
        // The first name is shown for on and the second for off.
        sprite->sprites = {"switch_on", "switch_off"};
        sprite->onValueChanged.AddListener(
            [this](bool v) { events.push_back(v ? "changed:on" : "changed:off"); });
        sprite->onEvent.AddListener([this] { events.push_back("on"); });
        sprite->offEvent.AddListener([this] { events.push_back("off"); });
        return sprite;
    }
    // A second Make in the same test points this at the new switch, while the event list goes on
    // collecting from both.
    engine::Ref<engine::Image> image;
    std::vector<std::string> events;
};

TEST_F(UIToggleTest, ItFindsItsToggleAndImageAndAToggleThatStartsOffKeepsItsSceneSprite) {
    UIToggle* off = Make(false);
    EXPECT_EQ(off->toggle.get(), off->GetComponent<engine::Toggle>());
    EXPECT_EQ(off->image.get(), image.get());
    EXPECT_EQ(image->sprite, "scene_sprite") << "the shown state starts off: nothing to redraw";
    EXPECT_FALSE(off->spriteState);

    UIToggle* on = Make(true);
    EXPECT_EQ(image->sprite, "switch_on") << "a toggle that starts on is drawn at once";
    EXPECT_TRUE(on->spriteState);
}

TEST_F(UIToggleTest, ATargetGraphicThatIsNoImageLeavesTheImageEmpty) {
    engine::GameObject* object = engine::ui::CreateUIObject("TextSwitch");
    auto* toggle = object->AddComponent<engine::Toggle>();
    auto* sprite = object->AddComponent<UIToggle>();
    EXPECT_EQ(sprite->toggle.get(), toggle);
    EXPECT_FALSE(sprite->image);
    sprite->Set(true);  // no image to draw: only the state moves
    EXPECT_TRUE(sprite->spriteState);
}

TEST_F(UIToggleTest, SetRaisesTheChangeThenTheStatesEventAndRedraws) {
    struct Case {
        bool to;
        std::vector<std::string> events;
        std::string sprite;
    };
    UIToggle* sprite = Make(false);
    // The rows run in order on one switch, each from the state the row before left: off to on, on
    // to off, then off to off.
    const Case cases[] = {{true, {"changed:on", "on"}, "switch_on"},
                          {false, {"changed:off", "off"}, "switch_off"},
                          {false, {}, "switch_off"}};  // no change, no event
    for (const Case& c : cases) {
        events.clear();
        sprite->Set(c.to);
        EXPECT_EQ(events, c.events) << c.to;
        EXPECT_EQ(image->sprite, c.sprite);
        EXPECT_EQ(sprite->spriteState, c.to);
    }
    // A click on the toggle goes the same way.
    events.clear();
    engine::PointerEventData click;
    // The last row left the switch off, so this click turns it on.
    sprite->toggle->OnPointerClick(click);
    EXPECT_EQ(events, (std::vector<std::string>{"changed:on", "on"}));
    EXPECT_EQ(image->sprite, "switch_on");
}

TEST_F(UIToggleTest, WithoutNotifyTheSpriteFollowsButNoEventFires) {
    UIToggle* sprite = Make(false);
    sprite->SetIsOnWithoutNotify(true);
    // The silent setter moves the engine toggle too, not only the picture.
    EXPECT_TRUE(sprite->toggle->isOn());
    EXPECT_EQ(image->sprite, "switch_on");
    sprite->SetIsOnWithoutNotify(false);
    EXPECT_EQ(image->sprite, "switch_off");
    EXPECT_TRUE(events.empty());
}

TEST_F(UIToggleTest, NewSpritesAreDrawnAtOnceAndUpdateUIRedrawsOnlyWhenForcedOrOutOfStep) {
    UIToggle* sprite = Make(false);
    sprite->SetSprite("night_on", "night_off");
    EXPECT_EQ(image->sprite, "night_off") << "even with the state unchanged";

    // A name no code would choose shows whether UpdateUI drew: it survives if nothing was done.
    image->sprite = "painted_over";
    sprite->UpdateUI(false);
    EXPECT_EQ(image->sprite, "painted_over") << "in step with the toggle: nothing to do";
    sprite->UpdateUI(true);
    EXPECT_EQ(image->sprite, "night_off");

    // Now the engine toggle is on while the shown state is still off. That difference alone makes
    // the unforced UpdateUI draw.
    sprite->toggle->SetIsOnWithoutNotify(true);  // behind the sprite toggle's back
    sprite->UpdateUI(false);
    EXPECT_EQ(image->sprite, "night_on");
    EXPECT_TRUE(events.empty());
}

}  // namespace
