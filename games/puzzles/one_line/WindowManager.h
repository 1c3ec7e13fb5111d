#pragma once
// One Line's window switcher: one window open at a time, the closing one's automatic tweens rewound
// before the next opens, and overlays opened over the current window without closing it.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/puzzles/one_line/OneLineTypes.h"

struct WindowModule {
    WindowName name = WindowName::GW_GAME_SELECT;
    engine::Ref<engine::GameObject> obj;
};

class WindowManager : public engine::Behaviour {
public:
    static inline engine::Ref<WindowManager> instance;
    std::vector<WindowModule> listWindows;
    std::optional<WindowName> openingWindow;  // the window OpenWindow opened last
    float maxDuration = 0;                    // seconds the last close waits for
    engine::Ref<engine::GameObject> objBackgroundBegin;

    void Awake() override { instance = this; }

    static void OpenWindow(WindowName name);
    static void OpenMoreWindow(WindowName name);
    static void CloseWindow(WindowName name);
    static WindowModule* GetWindowByName(WindowName name);

private:
    void Close(engine::GameObject* window, bool resetDuration);
    static void Show(engine::GameObject* window);
};
