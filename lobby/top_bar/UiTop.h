#pragma once
// The lobby's top bar (avatar, level badge, star counter) and its award panels. The bar's views and
// the award animations come with the lobby's meta-game; for now it keeps what it was told to show.
#include "engine/core/GameObject.h"

namespace LobbyDecoration {

class UiTop : public engine::Behaviour {
public:
    bool isInit = false;
    bool isTopStarShown = true;
    bool isTopAvatarShown = true;

    void Init() { isInit = true; }
    void ToggleTopStar(bool isOn) { isTopStarShown = isOn; }
    void ToggleTopAvatar(bool isOn) { isTopAvatarShown = isOn; }
};

}  // namespace LobbyDecoration
