#pragma once
// The shell's part of the solitaire scene: the table background and the win's dimming in the table's
// world, the card firework, the HUD's timer and hint badges, the tutorial and decor panels, the
// blind-bag notice and the statistics panel, wired to the shell and the HUD.
#include <memory>

#include "engine/core/GameObject.h"

class DataSolitaire;
class Game;
class SolitaireManager;
struct SolitaireShellData;
class UIGameWin;

struct SolitaireShellParts {
    engine::Transform* holder = nullptr;  // the solitaire's scene object (canvases go under it)
    engine::Transform* world = nullptr;   // the table's world (background, firework)
    SolitaireManager* shell = nullptr;
    Game* game = nullptr;
    std::shared_ptr<DataSolitaire> dataSolitaire;
    UIGameWin* uiWin = nullptr;
    // The engine views' canvases the shell hides at a win and whose buttons it listens to too.
    engine::GameObject* objGameControl = nullptr;  // the control bar (Home, Hint ...)
    engine::GameObject* objGameInfo = nullptr;     // the points and moves bar
    engine::GameObject* homeScreen = nullptr;      // the solitaire home screen (New match, Continue)
};

void BuildSolitaireShell(const SolitaireShellParts& parts);

// The decor's pictures (backgrounds, card backs, face styles) under the names the data lists. The
// lobby's blind bag shows them as prizes, so they are registered when the game is, not only with its
// scene.
void RegisterSolitaireThumbnails(const DataSolitaire& data, const SolitaireShellData& look);
