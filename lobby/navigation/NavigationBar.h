#pragma once
// The lobby's bottom tab bar. Of its three modes only the mini-game list exists so far, so the list
// tab opens the list (as the lobby always reaches it) and the other tabs stay where they are; the
// badges, the blind-bag lock and the banner layout come with the lobby's meta-game.
#include "engine/core/GameObject.h"

enum class TypeMenu : int { LIST_LEVEL = 0, HOME_DECOR = 1, BLIND_BAG = 2 };

class NavigationBar : public engine::Behaviour {
public:
    TypeMenu currentMenu = TypeMenu::LIST_LEVEL;
    bool isStarted = false;
    int listOpenCount = 0;  // times the list tab opened the list

    // Selects a tab and opens its mode.
    void OnClickBtnNavBar(TypeMenu typeMenu);
    void CheckBtnBlindBag() {}
    void CheckNotiBlindBag() {}
    void CheckNotiStory() {}
    // Shows or hides the whole bar.
    void ToggleNavBar(bool isOn);
};
