#pragma once
// A fresh runtime and a 1080 x 1920 screen per test, with helpers to build UI and drive the pointer.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        UISystem::Reset();
        Input::EnsureInstalled();
    }
    void TearDown() override {
        Runtime::Reset();
        UISystem::Reset();
    }

    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = ui::CreateUIObject(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A rect at (x, y) with size (w, h), measured from its parent's bottom-left corner.
    static RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
        RectTransform* rt = ui::GetRectTransform(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }
    static GameObject* MakeImage(const std::string& name, GameObject* parent, float x, float y, float w,
                                 float h) {
        GameObject* go = ui::CreateUIObject(name, parent->transform());
        Place(go, x, y, w, h);
        go->AddComponent<Image>();
        return go;
    }

    static void Step(int frames = 1) { Runtime::StepFrames(frames); }
    static void Press(Vector2 p) {
        Input::InjectPointer(p, true);
        Step();
    }
    static void MoveTo(Vector2 p) {
        Input::InjectPointer(p, true);
        Step();
    }
    static void Release(Vector2 p) {
        Input::InjectPointer(p, false);
        Step();
    }
    static void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    static void Drag(Vector2 from, Vector2 to, int steps = 5) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Release(to);
    }
};

}  // namespace engine::testing
