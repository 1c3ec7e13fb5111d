#pragma once
// The candy game's items as its item strip shows them (here, where the blind bag reaches them too): icons,
// the strip's backgrounds, which items need a rewarded video, and the strip's key prefix
// ("<stringDataVideo><index>" = 1 once unlocked). Authored in data/games/candy_squid/DataChooseItem.json; the
// candy game's strip is filled from it.
#include <memory>
#include <string>
#include <vector>

class DataChooseItem {
public:
    std::vector<std::string> spriteItem;
    std::vector<std::string> spriteBG;
    std::vector<bool> isVideo;
    std::string stringDataVideo;
};

std::shared_ptr<DataChooseItem> LoadDataChooseItemCandy();
