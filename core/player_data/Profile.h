#pragma once
// The framework's gold-and-key wallet over the player data store. There is no lower bound: callers
// check the balance before they spend.
#include <string>

class Profile {
public:
    int GetGold();
    // Signed; `analytic` names the source ("end_game") and is not recorded.
    void AddGold(int goldBonus, const std::string& analytic);
    int GetKey();
    // Signed; the top bar hears only of a single key gained, other changes are silent.
    void AddKey(int amount, const std::string& analytic);
};
