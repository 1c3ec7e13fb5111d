/*
 * Finds windows by name and times their changes by their automatic tweens. OpenWindow rewinds the
 * window it opened before, waits for the longest of those tweens, then shows the next.
 * OpenMoreWindow and CloseWindow leave openingWindow alone, so overlays do not affect which window
 * the next switch closes.
 */
#include "games/puzzles/one_line/WindowManager.h"

#include "engine/tween/TweenAnimation.h"

namespace {
std::vector<engine::TweenAnimation*> AutoTweens(engine::GameObject* window) {
    std::vector<engine::TweenAnimation*> tweens;
    for (engine::TweenAnimation* tween : window->GetComponentsInChildren<engine::TweenAnimation>(true))
        if (tween->autoPlay) tweens.push_back(tween);
    return tweens;
}
}  // namespace

WindowModule* WindowManager::GetWindowByName(WindowName name) {
    // Null without an instance too, so callers that got a module can use instance unchecked.
    if (!instance) return nullptr;
    for (WindowModule& module : instance->listWindows)
        if (module.name == name) return &module;
    return nullptr;
}

void WindowManager::Show(engine::GameObject* window) {
    window->SetActive(true);
    for (engine::TweenAnimation* tween : AutoTweens(window)) tween->PlayForward();
}

void WindowManager::Close(engine::GameObject* window, bool resetDuration) {
    if (resetDuration) maxDuration = 0;
    for (engine::TweenAnimation* tween : AutoTweens(window)) {
        // Tweens of 0.2 and 0.5 seconds hide the window after 0.5; without the reset, an earlier
        // 0.8 would still hold.
        maxDuration = std::max(maxDuration, tween->duration);
        tween->SmoothRewind();
    }
    engine::Ref<engine::GameObject> closing = window;
    Invoke(maxDuration, [closing] {
        // The window may be gone by the time the delay ends, so the reference is tested again.
        if (closing) closing->SetActive(false);
    });
}

void WindowManager::OpenWindow(WindowName name) {
    WindowModule* next = GetWindowByName(name);
    if (!next || !next->obj) return;
    float wait = 0;
    // A previous window that is already inactive needs no rewind, so the wait stays 0 and the next
    // one shows at once.
    if (WindowModule* open = instance->openingWindow ? GetWindowByName(*instance->openingWindow) : nullptr;
        open && open->obj && open->obj->activeSelf()) {
        instance->Close(open->obj.get(), true);
        wait = instance->maxDuration;
    }
    instance->openingWindow = name;
    engine::Ref<engine::GameObject> opening = next->obj;
    if (wait <= 0) {
        Show(opening.get());
        return;
    }
    instance->Invoke(wait, [opening] {
        if (opening) Show(opening.get());
    });
}

void WindowManager::OpenMoreWindow(WindowName name) {
    if (WindowModule* window = GetWindowByName(name); window && window->obj) Show(window->obj.get());
}

void WindowManager::CloseWindow(WindowName name) {
    // The wait is at least the last one recorded: maxDuration is not reset here.
    if (WindowModule* window = GetWindowByName(name); window && window->obj)
        instance->Close(window->obj.get(), false);
}
