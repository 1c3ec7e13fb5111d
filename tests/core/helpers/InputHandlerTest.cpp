// The pointer relay of full-screen touch areas.
#include <gtest/gtest.h>

#include "core/helpers/InputHandler.h"
#include "engine/core/Runtime.h"

TEST(InputHandlerTest, RelaysPointerEventsToListeners) {
    engine::Runtime::Reset();
    auto* handler = engine::GameObject::Create("TouchArea")->AddComponent<InputHandler>();
    std::vector<std::string> heard;
    handler->pointerDownAction.AddListener(
        [&](const PointerEventData& e) { heard.push_back("down " + std::to_string(e.pointerId)); });
    handler->dragAction.AddListener([&](const PointerEventData&) { heard.push_back("drag"); });
    handler->OnPointerDown({0, {10, 20}, {}});
    handler->OnDrag({0, {12, 20}, {2, 0}});
    handler->OnPointerUp({0, {12, 20}, {}});  // nobody listens: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0", "drag"}));
    handler->Toggle(false);
    EXPECT_FALSE(handler->gameObject()->activeSelf());
    engine::Runtime::Reset();
}
