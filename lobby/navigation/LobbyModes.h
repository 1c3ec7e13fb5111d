#pragma once
// The lobby's modes beside the mini-game list. The decoration mode and the blind-bag screen plug
// themselves in here when they exist; until one registers, the bar shows its tab disabled, with no
// badge and no tutorial hand, and a tap on it does nothing at all.
#include <functional>
#include <vector>

enum class TypeMenu : int { LIST_LEVEL = 0, HOME_DECOR = 1, BLIND_BAG = 2 };

// One object of a decoration chapter, as the story badge sees it.
struct StoryObject {
    int price = 0;  // stars
    bool isUnlocked = false;
};
struct StoryChapter {
    bool isUnlocked = false;
    std::vector<StoryObject> objects;
};

// What the bar asks of a mode. Every hook may be left empty: an empty action does nothing, an empty
// question answers "no" (no chapters, no price a player can meet, not open).
struct LobbyModeHooks {
    std::function<void()> open;   // its tab was selected
    std::function<void()> close;  // its tab was left
    // Decoration: the list tab opened, so the chapter on show can be let go.
    std::function<void()> onListOpened;
    // Decoration: its chapters in order, for the story badge on the list tab.
    std::function<std::vector<StoryChapter>()> chapters;
    // Blind bag: the star price of one bag, and whether its screen is open.
    std::function<int()> price;
    std::function<bool()> isOpen;
};

class LobbyModes {
public:
    // Replaces any hooks the mode had. The list is built in: registering it is refused with an error.
    static void Register(TypeMenu menu, LobbyModeHooks hooks);
    static void Unregister(TypeMenu menu);
    static void Clear();
    // The list always is; the other modes once registered.
    static bool IsAvailable(TypeMenu menu);
    // The mode's hooks; null while it is not registered (and for the list).
    static const LobbyModeHooks* Hooks(TypeMenu menu);
};
