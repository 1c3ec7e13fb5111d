// The pointer relay of full-screen touch areas.
#include <gtest/gtest.h>

#include "core/helpers/InputHandler.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// Checks the relay twice: first by calling the handler's pointer methods directly, then by
// injecting pointer states that the event system turns into press, drag and release. Listeners
// append to a list, so the order of events is checked along with their arrival. There is no
// fixture here, so each test resets the runtime itself at both ends.
TEST(InputHandlerTest, RelaysPointerEventsToListeners) {
    engine::Runtime::Reset();
    auto* handler = engine::GameObject::Create("TouchArea")->AddComponent<InputHandler>();
    std::vector<std::string> heard;
    handler->pointerDownAction.AddListener(
        [&](const PointerEventData& e) { heard.push_back("down " + std::to_string(e.pointerId)); });
    handler->dragAction.AddListener([&](const PointerEventData&) { heard.push_back("drag"); });
    // The fields are pointer id, position and movement since the last event.
    handler->OnPointerDown({0, {10, 20}, {}});
    handler->OnDrag({0, {12, 20}, {2, 0}});
    handler->OnPointerUp({0, {12, 20}, {}});  // nobody listens: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0", "drag"}));
    handler->Toggle(false);
    EXPECT_FALSE(handler->gameObject()->activeSelf());
    engine::Runtime::Reset();
}

TEST(InputHandlerTest, ATouchAreaHearsTheEventSystemsPressDragAndRelease) {
    engine::Runtime::Reset();
    engine::EventSystem::EnsureInstalled();
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    InputHandler* handler = InputHandler::CreateTouchArea("TouchArea", canvas->transform());
    std::vector<std::string> heard;
    handler->pointerDownAction.AddListener([&](const PointerEventData&) { heard.push_back("down"); });
    handler->dragAction.AddListener([&](const PointerEventData& e) {
        // Consecutive drags are folded into one entry, so the expected list does not depend on how
        // many drag events the frames produce. Calling back() needs a non-empty list, which holds
        // because the press is heard first.
        if (heard.back() != "drag") heard.push_back("drag");
        EXPECT_GT(e.position.x, 100.f);
    });
    handler->pointerUpAction.AddListener([&](const PointerEventData&) { heard.push_back("up"); });
    engine::Runtime::StepFrames(1);
    // Injected pointers use screen coordinates, so the canvas point is converted first.
    const engine::Vector2 from = engine::UISystem::CanvasToScreen({100, 900});
    engine::Input::InjectPointer(from, true);
    engine::Runtime::StepFrames(1);
    for (int step = 1; step <= 5; ++step) {
        // One frame per step lets each new position be seen; five steps of 30 move the pointer 150
        // to the right, where it is then released.
        engine::Input::InjectPointer({from.x + 30.f * step, from.y}, true);
        engine::Runtime::StepFrames(1);
    }
    engine::Input::InjectPointer({from.x + 150, from.y}, false);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
    // Hidden, it hears nothing.
    heard.clear();
    // Toggle(false) deactivates the object, so the same press at the same place now finds no
    // listener.
    handler->Toggle(false);
    engine::Input::InjectPointer(from, true);
    engine::Runtime::StepFrames(1);
    engine::Input::InjectPointer(from, false);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(heard.empty());
    engine::Runtime::Reset();
}
