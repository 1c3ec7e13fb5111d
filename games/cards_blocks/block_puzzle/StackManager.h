#pragma once
// The block puzzle's own window layer: the names of the open windows (oldest first, none twice), which
// the back key (Escape) consults, and the spawner that builds a window from its registered template.
// A window that is destroyed without being closed takes its name out of the stack with it, so the back
// key never waits on a window that is gone.
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"

class StackManager : public Singleton<StackManager> {
public:
    // Window templates are registered under this folder followed by the window's name.
    static inline const std::string kWindowTemplateFolder = "Prefabs/UIScreens/";
    static inline const std::string kGamePlayTemplate = "Prefabs/UIScreens/GamePlay";
    // The names the back key knows.
    static inline const std::string kGamePlay = "GamePlay";
    static inline const std::string kPaused = "Paused";
    static inline const std::string kGameOver = "GameOver";

    std::vector<std::string> screenStack;
    engine::Ref<engine::Transform> UICanvas;  // parent of every spawned window
    engine::Ref<engine::GameObject> pauseSceen;
    engine::Ref<engine::GameObject> recueScreen;
    engine::Ref<engine::GameObject> gameOverScreen;
    engine::Ref<engine::GameObject> winScreen;
    engine::Ref<engine::GameObject> loseScreen;
    engine::Ref<engine::GameObject> gamePlayScreen;

    // A window from the template `kWindowTemplateFolder` + `name`, named `name`, filling its place under
    // `UICanvas` and activated; none (logged) when there is no such template or no canvas.
    engine::GameObject* SpawnUIScreen(const std::string& name);
    void ActivateGamePlay();
    void DeactivateGamePlay();
    // The play field is the "GamePlay" window while a game is played on it (not while the mode
    // chooser, a win or a game over is in front of it), so that the back key pauses it.
    static void SetPlayOpen(bool open);

    // Adds a name only when absent; `window`, when given, is the object whose destruction removes it.
    void Push(const std::string& name, engine::GameObject* window = nullptr);
    // Removes a name only when present.
    void Pop(const std::string& name);
    // The newest name, or "" when none.
    std::string Peek();
    void ProcessBackButton(const std::string& currentScreen);

    void Update() override;
    void OnDestroy() override;

private:
    // Parallel to screenStack: the window each name came with (empty when pushed by name alone).
    std::vector<engine::Ref<engine::GameObject>> windows_;
    std::vector<bool> tracked_;
    void DropDestroyed();
    engine::GameObject* Build(const std::string& templateName, const std::string& name);
};
