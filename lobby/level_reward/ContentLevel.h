#pragma once
// The level road of the profile's LEVEL tab: one node per rewarded level, bottom to top, each with its
// rewards and a mark once received, and a bubble with the player's level on the bar between the two
// nodes around it.
#include <memory>
#include <string>
#include <vector>

#include "core/data/D_Avatars.h"
#include "core/data/FrameworkData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "lobby/level_reward/ItemDisplayReward.h"
#include "lobby/player_level/D_PlayerLevel.h"

class ItemContentLevel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> currentLevel;  // the player's level, in the bubble
    engine::Ref<engine::GameObject> xpBar;   // the bar up to the next node
    engine::Ref<engine::Image> xpFill;
    engine::Ref<engine::GameObject> imgNodeYellow;  // the node is reached
    engine::Ref<engine::Image> imgNodeBorder;
    engine::Ref<engine::RectTransform> currentLevelBubble;
    engine::Ref<engine::RectTransform> barStartPoint, barEndPoint;
    std::vector<std::string> arrSpriteBorder;  // [0] last node, [1] first node, [2] a node between
    engine::Ref<engine::GameObject> newGameHolder, newAvaHolder;
    engine::Ref<engine::GameObject> unlockedObject;  // the rewards were received
    engine::Ref<engine::Image> iconNewGame;
    engine::Ref<engine::Text> txtNameGame;
    std::vector<engine::Ref<ItemDisplayReward>> arrItemsDisplayRewards;
    std::shared_ptr<D_Avatars> dataAvatar;
    std::shared_ptr<DataTexture> dataTexture;
    int level = 0;  // the node's 0-based level

    void DisplayRewards(int level, bool isMoreThanLevel, int typeNodeBorder, bool isReceived,
                        const std::vector<DataLevelReward>& arrRewards);
    // The bar's fill and the bubble. levelDif is the distance to the next node; without one (the last
    // node, or levels alike) the player above this node shows no bubble and no bar.
    void CalculateCurrentLevel(bool isAboveLevel, bool isUnderLevel, int currentLevel, int levelDif);

private:
    void ShowAnnouncement(const std::string& icon, const std::string& text);
};

class ContentLevel : public engine::Behaviour {
public:
    std::shared_ptr<D_PlayerLevel> dataPlayerLevel;  // the level service's asset when not set
    engine::Ref<engine::Scrollbar> scrollbar;
    std::vector<engine::Ref<ItemContentLevel>> arrItems;

    // Rebuilds the road from the player's level and the received marks; changes nothing.
    void Refresh();
    static int GetTypeBorder(int index, int firstIndex, int lastIndex);
};
