/*
 * Creates windows from templates and keeps the open screens as a stack of names, so that the
 * Escape key acts on the newest. screenStack, windows_ and tracked_ run in parallel: one index
 * means the same screen in all three, and each push, pop or clean-up has to change them together.
 * Update drops screens whose window is gone and then, on Escape, hands the top name to
 * ProcessBackButton, which shows or hides a window and does not edit the lists itself.
 */
#include "games/cards_blocks/block_puzzle/StackManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"

engine::GameObject* StackManager::Build(const std::string& templateName, const std::string& name) {
    if (!UICanvas) {
        engine::Log::Error("block puzzle: no canvas to put the window '{}' on", name);
        return nullptr;
    }
    if (!engine::Templates::Has(templateName)) {
        engine::Log::Error("block puzzle: no window template '{}'", templateName);
        return nullptr;
    }
    engine::GameObject* window = engine::Templates::Instantiate(templateName, UICanvas.get());
    if (!window) return nullptr;
    window->name = name;
    window->transform()->SetLocalPosition({0, 0, 0});
    window->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = window->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0, 0});
    // Comes last, so the window already has its name, place and size when it is activated.
    ExtentionMethods::Activate(window);
    return window;
}

engine::GameObject* StackManager::SpawnUIScreen(const std::string& name) {
    return Build(kWindowTemplateFolder + name, name);
}

void StackManager::ActivateGamePlay() {
    // A second call keeps the screen that is already there instead of building another over it.
    if (gamePlayScreen) return;
    gamePlayScreen = Build(kGamePlayTemplate, kGamePlay);
}

void StackManager::DeactivateGamePlay() {
    // Its name stays: the back key then finds "GamePlay" with no window behind it and does what it
    // always does, which opens the pause window.
    if (gamePlayScreen) engine::Destroy(gamePlayScreen.get());
    gamePlayScreen = nullptr;
}

void StackManager::SetPlayOpen(bool open) {
    StackManager* stack = Instance();  // none outside the block puzzle's scene
    if (!stack) return;
    if (open)
        stack->Push(kGamePlay);
    else
        stack->Pop(kGamePlay);
}

// A name already on the stack keeps its place and its window; it is not moved to the top. Clearing
// destroyed windows first lets a screen be pushed again after its old window is gone, and also
// brings the three lists to the same length.
void StackManager::Push(const std::string& name, engine::GameObject* window) {
    DropDestroyed();
    if (std::find(screenStack.begin(), screenStack.end(), name) != screenStack.end()) return;
    screenStack.push_back(name);
    windows_.emplace_back(window);
    // Remembers whether there was a window at all, since an empty reference alone cannot tell a
    // destroyed window from a name pushed without one.
    tracked_.push_back(window != nullptr);
}

// Removes the name wherever it stands, not only at the top, and does nothing for a name that is
// not there.
void StackManager::Pop(const std::string& name) {
    const auto at = std::find(screenStack.begin(), screenStack.end(), name);
    if (at == screenStack.end()) return;
    // Worked out before the first erase, which invalidates the iterator.
    const auto index = at - screenStack.begin();
    screenStack.erase(at);
    windows_.erase(windows_.begin() + index);
    tracked_.erase(tracked_.begin() + index);
}

std::string StackManager::Peek() {
    DropDestroyed();
    return screenStack.empty() ? std::string() : screenStack.back();
}

void StackManager::DropDestroyed() {
    // A name pushed by hand (not through a window) can be kept apart from windows_: re-align first.
    windows_.resize(screenStack.size());
    tracked_.resize(screenStack.size(), false);
    // Goes from the back so that an erase shifts only entries already visited. With three entries
    // i is 2, 1, 0; the test comes before the decrement, so the unsigned index ends the loop
    // cleanly after 0.
    for (size_t i = screenStack.size(); i-- > 0;) {
        // Entries pushed without a window stay until Pop; only a tracked one whose reference has
        // become empty is dropped.
        if (!tracked_[i] || windows_[i]) continue;
        screenStack.erase(screenStack.begin() + static_cast<std::ptrdiff_t>(i));
        windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
        tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Only these three names react to the back key; for another name on top the press does nothing.
void StackManager::ProcessBackButton(const std::string& currentScreen) {
    if (currentScreen == kGamePlay) {
        if (pauseSceen) ExtentionMethods::Activate(pauseSceen.get());
    } else if (currentScreen == kPaused) {
        if (pauseSceen) ExtentionMethods::Deactivate(pauseSceen.get());
    } else if (currentScreen == kGameOver) {
        if (gameOverScreen) ExtentionMethods::Deactivate(gameOverScreen.get());
    }
}

void StackManager::Update() {
    DropDestroyed();
    if (!engine::Input::GetKeyDown("Escape")) return;
    const std::string newest = Peek();
    // Peek gives an empty string for an empty stack, so Escape then has no effect.
    if (!newest.empty()) ProcessBackButton(newest);
}

void StackManager::OnDestroy() {
    Singleton<StackManager>::OnDestroy();
}
