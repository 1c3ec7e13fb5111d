/*
 * Opens and closes windows while keeping the window stack in step, and reads whole files as text.
 * A window with a PopupAnimation is handed to it on both ways; others are just switched on or off.
 */
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/block_puzzle/PopupAnimation.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"

void ExtentionMethods::Activate(engine::GameObject* window) {
    if (!window) return;
    window->SetActive(true);
    window->transform()->SetAsLastSibling();
    OnWindowActivateLoad(window);
    if (StackManager* stack = StackManager::Instance()) stack->Push(window->name, window);
}

void ExtentionMethods::Deactivate(engine::GameObject* window) {
    if (!window) return;
    // True means an animation has taken over the closing, so the window is not switched off here.
    // The stack entry goes at once either way.
    if (!OnWindowRemove(window)) window->SetActive(false);
    if (StackManager* stack = StackManager::Instance()) stack->Pop(window->name);
}

bool ExtentionMethods::OnWindowActivateLoad(engine::GameObject* window) {
    auto* animation = window ? window->GetComponent<PopupAnimation>() : nullptr;
    if (!animation) return false;
    animation->OnWindowAdded();
    return true;
}

bool ExtentionMethods::OnWindowRemove(engine::GameObject* window) {
    auto* animation = window ? window->GetComponent<PopupAnimation>() : nullptr;
    if (!animation) return false;
    animation->OnWindowRemove();
    return true;
}

std::string ExtentionMethods::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // The caller gets the same empty text as for an empty file; only the log tells them apart.
        engine::Log::Error("block puzzle: cannot read '{}'", path);
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
