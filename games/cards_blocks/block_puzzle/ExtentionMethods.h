#pragma once
// Showing and hiding a block puzzle window: with its open or close animation when it has one, and with
// its name kept in the screen stack in step.
#include <string>

namespace engine {
class GameObject;
}

struct ExtentionMethods {
    // Active, drawn on top, its open animation started, its name pushed.
    static void Activate(engine::GameObject* window);
    // Its close animation (which hides it) or hidden at once; its name popped.
    static void Deactivate(engine::GameObject* window);
    // Whether the window has an open or close animation; it is started when it has.
    static bool OnWindowActivateLoad(engine::GameObject* window);
    static bool OnWindowRemove(engine::GameObject* window);
    // The whole text of a file; empty (logged) when it cannot be read.
    static std::string LoadFile(const std::string& path);
};
