#pragma once
// The lobby's star-and-experience award service that the win screens call. The award amounts and the
// panels' animations come with the lobby's meta-game; for now it records what it was asked to pay.
#include <vector>

#include "core/LevelName.h"
#include "engine/core/GameObject.h"

namespace LobbyDecoration {

class CurrencyManager : public engine::Behaviour {
public:
    std::vector<LEVEL_NAME> awardedGames;  // every award request, in order

    void AddStarToRightSide(LEVEL_NAME levelName) { awardedGames.push_back(levelName); }
    void AddStarToRighSideFullAnim(LEVEL_NAME levelName) { awardedGames.push_back(levelName); }
    void CloseRightSide() {}
};

}  // namespace LobbyDecoration
