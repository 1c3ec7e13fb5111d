#pragma once
// What a level's rewards give, by the kind of the first entry: a mini-game unlocked, avatars owned;
// cards and features are announcements and give nothing. Granting twice changes nothing, so the reward
// window and the start-up's catch-up may both grant a level.
#include <string>
#include <vector>

#include "lobby/player_level/D_PlayerLevel.h"

class D_Avatars;

namespace LevelRewards {

// The rewards the player can have now: a mini-game whose scene is not in the build is no reward yet, so
// it is neither shown nor granted until the game registers; the level's other rewards stand.
std::vector<DataLevelReward> Available(const std::vector<DataLevelReward>& rewards);
// Nothing of the level waits for a game still to come: it may be marked as received.
bool AllAvailable(const std::vector<DataLevelReward>& rewards);

// The available rewards only. An avatar id outside `avatars` (when given) is no reward and is skipped.
void Grant(const std::vector<DataLevelReward>& rewards, const D_Avatars* avatars = nullptr);
// The kind of a level's rewards, read from its first entry; CARD (nothing to show) for an empty list.
TypeLevelReward KindOf(const std::vector<DataLevelReward>& rewards);
// "NEW GAME" / "NEW FEATURE" over the name in upper case, at the heading's size.
std::string Announcement(const std::string& heading, int headingSize, const std::string& name);
std::string ToUpper(std::string text);

}  // namespace LevelRewards
