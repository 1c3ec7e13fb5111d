#pragma once
// The shell's authored look (data/games/solitaire/shell.json): the colour each table background and
// face style stands for while its picture is missing, which decor items only the blind bag gives,
// and the tutorial's pages.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SolitaireShellData {
    struct Item {
        engine::Color color{1, 1, 1, 1};
        bool blindBag = false;  // no video unlocks it: only the lobby's blind bag
    };
    struct TutorialPage {
        std::string title, text;
        engine::Color color{0.2f, 0.4f, 0.3f, 1};
    };
    std::vector<Item> backgrounds, cardBacks, cardFaces;
    std::vector<TutorialPage> tutorialPages;

    // A missing file gives no items and no pages; a bad record is reported with the file and skipped.
    static SolitaireShellData Load();
    static SolitaireShellData Parse(const std::string& jsonText, const std::string& sourceName);
};
